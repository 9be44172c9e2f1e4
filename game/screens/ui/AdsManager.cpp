/*
 * Carries a reward request from the ad service to the feature that asked. InitAdsSdk starts the
 * service and makes the slots, and LoadAds fills the idle ones. PlayRewardAd stores the action and
 * shows the first loaded video; a rewarded close comes back through OnSlotState, which starts the
 * routine that runs the action and loads again. Only one action is held, so a new request replaces
 * the earlier one.
 */
#include "game/screens/ui/AdsManager.h"

#include "engine/ads/RewardedVideoSdk.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"
#include "game/shell/ui/FloatTips.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/TextTable.h"

#include <utility>

namespace lingtai {

AdsManager* AdsManager::instance = nullptr;

AdsManager::AdsManager() { instance = this; }

AdsManager::~AdsManager() {
    // A newer manager may have taken the pointer over; it must not be cleared by the old one.
    if (instance == this) instance = nullptr;
}

eng::AdsConfig AdsManager::MakeConfig() {
    eng::AdsConfig c;
    c.appId = adsappid;
    c.appName = gamename.empty() ? TextTable::GetText(Txt::GameTitle) : gamename;
    c.useMediation = true;
    c.debug = false;
    c.segment.age = 18;
    c.segment.gender = "unknown";
    c.segment.channel = "lingtai";
    c.segment.subChannel = "desktop";
    c.segment.userId = "lingtai_player";
    c.segment.userValueGroup = "default";
    c.segment.custom = {{"game", "lingtai"}};
    c.privacy.canUsePhoneState = false;
    c.privacy.canUseLocation = false;
    c.privacy.latitude = 39.4;
    c.privacy.longitude = 115.7;
    c.privacy.canUseDeviceId = false;
    c.privacy.limitPersonalAds = false;
    c.privacy.recommendationAds = false;
    c.privacy.restrictDeviceId = false;
    c.ageGroup = 0;
    return c;
}

void AdsManager::InitAdsSdk() {
    auto& sdk = eng::RewardedVideoSdk::Main();
    sdk.Init(node_ptr() ? node().GetCanvas() : nullptr, MakeConfig());
    std::weak_ptr<int> weak = alive;
    sdk.Start([this, weak](bool success, const std::string& message) {
        if (weak.lock()) OnSdkStarted(success, message);
    });
    for (const std::string& id : placementIds) {
        auto slot = std::make_shared<RewardVideoSlot>(id);
        slot->stateCallBack = [this](RewardVideoSlot& s, AdState st) { OnSlotState(s, st); };
        slots.push_back(std::move(slot));
    }
    eng::LogInfo("ads: service initialised with {} placement(s)", slots.size());
}

void AdsManager::LoadAds() {
    // A load may end at once and change the list's states: walk a copy.
    auto current = slots;
    for (auto& s : current)
        if (s->GetState() == AdState::none) s->LoadAd();
}

void AdsManager::PlayRewardAd(std::function<void()> action) {
    palyAdsCallBack = std::move(action);
    for (auto& s : slots) {
        if (s->GetState() == AdState::load_ok) {
            // Holds the slot for the length of ShowAd, even if the list changes during the call.
            auto keep = s;
            keep->ShowAd();
            return;
        }
    }
    // Nothing is ready, so idle slots start loading for a later request while the player gets a
    // notice.
    LoadAds();
    const std::string& text = TextTable::GetText(Txt::AdNoVideo);
    GameManager* gm = GameManager::Instance();
    if (FloatTips* tips = gm ? gm->GetFloatTips() : nullptr)
        tips->ShowFloatTips(text, kNoticeSeconds);
    else
        eng::LogError("ads: no notice layer for \"{}\"", text);
}

void AdsManager::OnSdkStarted(bool success, const std::string& message) {
    eng::LogInfo("ads: service start {}: {}", success ? "succeeded" : "failed", message);
    // The service's own readiness decides, not the success flag, which is only logged.
    if (eng::RewardedVideoSdk::Main().IsReady()) {
        eng::LogInfo("ads: service ready, loading videos");
        LoadAds();
    }
}

void AdsManager::OnSlotState(RewardVideoSlot& slot, AdState state) {
    eng::LogInfo("ads: placement {} reports {}", slot.GetPlacementId(), AdStateName(state));
    // The slot calls this from inside SetAdState and becomes none only afterwards. The routine's
    // one-frame wait lets that finish, so its LoadAds finds the slot idle.
    StartRoutine(AdsRewardRoutine());
}

eng::Routine AdsManager::AdsRewardRoutine() {
    co_await eng::NextFrame();
    eng::LogInfo("ads: reward granted");
    if (palyAdsCallBack) {
        auto action = palyAdsCallBack;  // the action may start a new request
        eng::Canvas::Guard("ads reward", action);
    }
    LoadAds();
}

}  // namespace lingtai
