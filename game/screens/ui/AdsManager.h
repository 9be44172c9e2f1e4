#pragma once
// The game's one door to rewarded videos. It starts the ad service during
// the start-up loading, keeps one slot per placement, and runs a feature's
// reward one frame after a video closed having granted it; then the idle
// slots load again. Nothing of it is saved.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Component.h"
#include "game/screens/RewardVideoSlot.h"

namespace eng {
struct AdsConfig;
}

namespace lingtai {

class AdsManager : public eng::Component {
public:
    static constexpr const char* kPlacementId = "lingtai_reward_video";
    // How long the notice that no video is ready stays.
    static constexpr float kNoticeSeconds = 2.6f;

    // Configuration of the ad service.
    static inline std::string adsappid = "lingtai-desktop";
    // The app's name for the service; empty: the game's title.
    static inline std::string gamename;

    AdsManager();
    ~AdsManager() override;

    // The live service, or null.
    static AdsManager* Instance() { return instance; }

    void InitAdsSdk();
    void LoadAds();
    void PlayRewardAd(std::function<void()> action);
    void OnSdkStarted(bool success, const std::string& message);
    void OnSlotState(RewardVideoSlot& slot, AdState state);
    eng::Routine AdsRewardRoutine();

    // The configuration InitAdsSdk hands to the service.
    static eng::AdsConfig MakeConfig();

    const std::vector<std::shared_ptr<RewardVideoSlot>>& GetSlots() const { return slots; }

    std::vector<std::string> placementIds{kPlacementId};
    std::function<void()> palyAdsCallBack;

    const char* Kind() const override { return "AdsManager"; }

private:
    static AdsManager* instance;

    std::vector<std::shared_ptr<RewardVideoSlot>> slots;
    // Lets a late start callback find out that this service is gone.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace lingtai
