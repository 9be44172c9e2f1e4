#pragma once
// One rewarded-video placement: loads a video, shows it, and follows its
// state through the SDK's callbacks. A video closed after a valid reward
// invokes the state callback; nothing else does.
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/RewardedVideoSdk.h"

namespace lingtai {

enum class AdState : int { none = 0, load_ing = 1, load_ok = 2, load_fail = 3, play_ing = 4, play_ok = 5, play_fail = 6, close = 7 };

const char* AdStateName(AdState s);

// Made with std::make_shared: the SDK's listeners hold the slot weakly, so a
// callback that comes after the slot is gone does nothing.
class RewardVideoSlot : public std::enable_shared_from_this<RewardVideoSlot> {
public:
    // Fixed texts of the request.
    static constexpr const char* kUserId = "lingtai_player";
    static constexpr int kRewardAmount = 1;
    static constexpr const char* kMediaExtra = "lingtai_reward";
    static constexpr const char* kScenarioId = "lingtai_reward_scene";

    explicit RewardVideoSlot(std::string placementId);

    void LoadAd();
    void ShowAd();
    void SetAdState(AdState s);

    AdState GetState() const { return state; }
    const std::string& GetPlacementId() const { return placementId; }
    const std::shared_ptr<eng::RewardVideoAd>& GetLoadedAd() const { return loadedAd; }
    // The request LoadAd sends.
    eng::RewardVideoRequest MakeRequest() const;

    // Load callbacks (through RewardVideoLoadListener).
    void OnLoadError(int code, const std::string& message);
    void OnVideoLoaded(std::shared_ptr<eng::RewardVideoAd> ad);
    // The closed video's own object is disposed (and forgotten, when it is
    // still the loaded one): a reload that started meanwhile keeps its video.
    void OnVideoClosed(const std::shared_ptr<eng::RewardVideoAd>& ad);

    std::function<void(RewardVideoSlot&, AdState)> stateCallBack;

private:
    void DisposeLoaded();

    std::shared_ptr<eng::RewardVideoAd> loadedAd;
    std::string placementId;
    AdState state = AdState::none;
};

// Load callbacks of one request, bound to its slot.
class RewardVideoLoadListener : public eng::RewardVideoLoadCallbacks {
public:
    explicit RewardVideoLoadListener(std::weak_ptr<RewardVideoSlot> slot) : slot(std::move(slot)) {}
    void OnError(int code, const std::string& message) override;
    void OnRewardVideoAdLoad(std::shared_ptr<eng::RewardVideoAd> ad) override;
    void OnRewardVideoCached() override;
    void OnRewardVideoCached(std::shared_ptr<eng::RewardVideoAd> ad) override;

private:
    std::weak_ptr<RewardVideoSlot> slot;
};

// Callbacks of one shown video, bound to its slot.
class RewardVideoPlayListener : public eng::RewardVideoInteractionCallbacks {
public:
    RewardVideoPlayListener(std::weak_ptr<RewardVideoSlot> slot, std::weak_ptr<eng::RewardVideoAd> ad)
        : slot(std::move(slot)), ad(std::move(ad)) {}
    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    void OnAdClose() override;
    void OnVideoComplete() override;
    void OnVideoSkip() override;
    void OnVideoError() override;
    void OnRewardArrived(bool isValid, int rewardType, const eng::RewardExtraInfo& extra) override;

private:
    std::weak_ptr<RewardVideoSlot> slot;
    std::weak_ptr<eng::RewardVideoAd> ad;  // weak: the video holds this listener
    // A closed video is over: what it still sends must not move the slot
    // (a late reward would leave it out of every reload).
    bool closed = false;
};

}  // namespace lingtai
