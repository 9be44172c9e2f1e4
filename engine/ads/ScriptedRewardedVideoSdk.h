#pragma once
// A rewarded-video SDK that does nothing by itself: tests decide when it is
// ready, when the start callback comes, how each load ends and which
// callbacks a shown video sends, in which order. Everything is delivered at
// once, from the test's own call.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/RewardedVideoSdk.h"

namespace eng {

class ScriptedRewardedVideoSdk : public RewardedVideoSdk {
public:
    enum class PlayStep { show, barClick, complete, skip, videoError, rewardValid, rewardInvalid, close };

    class Ad : public RewardVideoAd {
    public:
        explicit Ad(RewardVideoRequest request) : request(std::move(request)) {}
        void SetInteractionListener(std::shared_ptr<RewardVideoInteractionCallbacks> l) override;
        void Show() override { ++showCount; }
        void Dispose() override { disposed = true; }
        bool IsDisposed() const override { return disposed; }
        // Sends one callback to the listener (nothing without one).
        void Fire(PlayStep step);
        void Play(std::initializer_list<PlayStep> steps);

        RewardVideoRequest request;
        std::shared_ptr<RewardVideoInteractionCallbacks> listener;
        int listenerSets = 0;
        int showCount = 0;
        bool disposed = false;
    };

    struct PendingLoad {
        RewardVideoRequest request;
        std::shared_ptr<RewardVideoLoadCallbacks> callbacks;
    };

    void Init(Canvas* canvas, const AdsConfig& config) override;
    void Start(StartCallback done) override;
    bool IsReady() const override { return ready; }
    std::unique_ptr<RewardVideoLoader> CreateLoader() override;

    // Calls the start callback given to Start (false when there is none).
    bool FinishStart(bool success, const std::string& message);
    // The oldest pending load succeeds: loaded, then both cached callbacks.
    // Returns the new video, or null when no load waits.
    std::shared_ptr<Ad> DeliverLoad();
    // The oldest pending load fails; false when none waits.
    bool DeliverLoadError(int code, const std::string& message);
    // The last video shown (null before any).
    std::shared_ptr<Ad> LastShown() const;

    bool ready = false;
    int initCount = 0;
    int startCount = 0;
    int loadRequests = 0;
    Canvas* canvas = nullptr;
    AdsConfig config;
    StartCallback startCallback;
    std::vector<PendingLoad> pending;
    std::vector<std::shared_ptr<Ad>> ads;  // every video loaded, in order
};

}  // namespace eng
