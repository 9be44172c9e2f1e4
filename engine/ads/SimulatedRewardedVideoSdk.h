#pragma once
// The stand-in ad network of the desktop game: it starts and loads after a
// short delay, and "plays" a video as a dimmed overlay over the whole canvas
// that counts down a few seconds (taps and the back key go nowhere), then
// reports a valid reward and closes.
// Timing runs on the routine clock, so it follows game frames.
#include <memory>

#include "engine/ads/RewardedVideoSdk.h"

namespace eng {

class Node;

class SimulatedRewardedVideoSdk : public RewardedVideoSdk {
public:
    static constexpr double kStartSeconds = 0.2;
    static constexpr double kLoadSeconds = 0.5;
    static constexpr int kVideoSeconds = 3;
    static constexpr const char* kOverlayName = "adsVideo";
    // Load errors.
    static constexpr int kErrorNotStarted = 1001;
    static constexpr int kErrorNoPlacement = 1002;

    SimulatedRewardedVideoSdk();
    ~SimulatedRewardedVideoSdk() override;

    void Init(Canvas* canvas, const AdsConfig& config) override;
    void Start(StartCallback done) override;
    bool IsReady() const override;
    std::unique_ptr<RewardVideoLoader> CreateLoader() override;

    // The overlay of the video on screen, or null.
    Node* Overlay() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace eng
