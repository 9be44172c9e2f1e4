/*
 * Drives one ad placement through load, show and close. LoadAd drops the held video and sends a
 * request; the load listener answers through OnVideoLoaded or OnLoadError. ShowAd attaches a play
 * listener, whose events move the state through SetAdState. The owner's callback depends on event
 * order: play_ok must be the current state when close arrives.
 */
#include "game/screens/RewardVideoSlot.h"

#include "engine/core/Log.h"
#include "game/shell/TextTable.h"

#include <utility>

namespace lingtai {

const char* AdStateName(AdState s) {
    switch (s) {
        case AdState::none: return "none";
        case AdState::load_ing: return "load_ing";
        case AdState::load_ok: return "load_ok";
        case AdState::load_fail: return "load_fail";
        case AdState::play_ing: return "play_ing";
        case AdState::play_ok: return "play_ok";
        case AdState::play_fail: return "play_fail";
        case AdState::close: return "close";
    }
    return "?";
}

RewardVideoSlot::RewardVideoSlot(std::string id) : placementId(std::move(id)) {}

eng::RewardVideoRequest RewardVideoSlot::MakeRequest() const {
    eng::RewardVideoRequest r;
    r.codeId = placementId;
    r.userId = kUserId;
    r.orientation = eng::AdOrientation::vertical;
    r.rewardName = TextTable::GetText(Txt::AdRewardName);
    r.rewardAmount = kRewardAmount;
    r.mediaExtra = kMediaExtra;
    r.mediationExtras = {{"game", "lingtai"}, {"placement", "reward"}};
    r.scenarioId = kScenarioId;
    r.bidNotify = true;
    r.useSurfaceView = false;
    return r;
}

void RewardVideoSlot::DisposeLoaded() {
    if (loadedAd) loadedAd->Dispose();
    loadedAd.reset();
}

void RewardVideoSlot::LoadAd() {
    auto& sdk = eng::RewardedVideoSdk::Main();
    // Leaves before touching the state, so an idle slot stays none and a later load pass can still
    // pick it up.
    if (!sdk.IsReady()) {
        eng::LogInfo("ads: service not ready, placement {} not loaded", placementId);
        return;
    }
    // Set before the request goes out: a loader that answers at once would otherwise have its
    // result overwritten by load_ing.
    state = AdState::load_ing;
    DisposeLoaded();
    auto loader = sdk.CreateLoader();
    if (!loader) {
        eng::LogError("ads: no loader for placement {}", placementId);
        // Back to none, since AdsManager::LoadAds only retries slots in that state.
        state = AdState::none;
        return;
    }
    // weak_from_this gives an empty pointer if no shared_ptr owns the slot, and the listener would
    // then drop its results.
    loader->LoadRewardVideoAd(MakeRequest(), std::make_shared<RewardVideoLoadListener>(weak_from_this()));
}

void RewardVideoSlot::ShowAd() {
    if (loadedAd) {
        loadedAd->SetInteractionListener(std::make_shared<RewardVideoPlayListener>(weak_from_this(), loadedAd));
        loadedAd->Show();
    } else {
        eng::LogError("ads: placement {} has no video to show", placementId);
    }
    // Reached with or without a video, so a slot that had nothing to show also becomes eligible
    // for loading again.
    state = AdState::none;
    eng::LogInfo("ads: placement {} shown, state none", placementId);
}

// Failures and close are passing states that end in none; the others stay as set. For example,
// play_ing, play_ok, close calls the owner once, while play_ing, close calls nobody.
void RewardVideoSlot::SetAdState(AdState s) {
    AdState previous = state;
    state = s;
    switch (s) {
        case AdState::load_fail:
        case AdState::play_fail:
            state = AdState::none;
            break;
        case AdState::close:
            // The owner is called while the state is still close, and none is written after it
            // returns. A load started inside the callback would have its load_ing overwritten, so
            // reloading has to wait until this call is over.
            if (previous == AdState::play_ok && stateCallBack) stateCallBack(*this, AdState::close);
            state = AdState::none;
            eng::LogInfo("ads: placement {} closed after {}, state none", placementId, AdStateName(previous));
            break;
        default:
            break;
    }
}

void RewardVideoSlot::OnLoadError(int code, const std::string& message) {
    eng::LogError("ads: placement {} failed to load ({}): {}", placementId, code, message);
    state = AdState::none;
}

void RewardVideoSlot::OnVideoLoaded(std::shared_ptr<eng::RewardVideoAd> ad) {
    eng::LogInfo("ads: placement {} loaded", placementId);
    loadedAd = std::move(ad);
    state = AdState::load_ok;
}

void RewardVideoSlot::OnVideoClosed(const std::shared_ptr<eng::RewardVideoAd>& ad) {
    // Null when the video object was already freed before its close event was handled.
    if (!ad) return;
    ad->Dispose();
    if (loadedAd == ad) loadedAd.reset();
}

// ---- load listener ----

void RewardVideoLoadListener::OnError(int code, const std::string& message) {
    if (auto s = slot.lock()) s->OnLoadError(code, message);
}

void RewardVideoLoadListener::OnRewardVideoAdLoad(std::shared_ptr<eng::RewardVideoAd> ad) {
    if (auto s = slot.lock()) s->OnVideoLoaded(std::move(ad));
}

void RewardVideoLoadListener::OnRewardVideoCached() { eng::LogInfo("ads: video cached"); }

void RewardVideoLoadListener::OnRewardVideoCached(std::shared_ptr<eng::RewardVideoAd>) {
    if (auto s = slot.lock()) eng::LogInfo("ads: placement {} video cached", s->GetPlacementId());
}

// ---- play listener ----

void RewardVideoPlayListener::OnAdShow() {
    eng::LogInfo("ads: video shown");
    if (closed) return;
    if (auto s = slot.lock()) s->SetAdState(AdState::play_ing);
}

void RewardVideoPlayListener::OnAdVideoBarClick() {}

void RewardVideoPlayListener::OnAdClose() {
    eng::LogInfo("ads: video closed");
    if (closed) return;
    // Set before the slot is told, so events raised during the calls below are ignored, as is a
    // second close.
    closed = true;
    auto s = slot.lock();
    if (!s) return;
    // The state moves first, so the owner hears of the close before the video is disposed.
    s->SetAdState(AdState::close);
    s->OnVideoClosed(ad.lock());
}

void RewardVideoPlayListener::OnVideoComplete() { eng::LogInfo("ads: video completed"); }

void RewardVideoPlayListener::OnVideoSkip() { eng::LogInfo("ads: video skipped"); }

void RewardVideoPlayListener::OnVideoError() {
    eng::LogError("ads: video error");
    if (closed) return;
    // A close that follows directly finds none instead of play_ok, so it brings no reward.
    if (auto s = slot.lock()) s->SetAdState(AdState::none);
}

void RewardVideoPlayListener::OnRewardArrived(bool isValid, int rewardType, const eng::RewardExtraInfo& extra) {
    eng::LogInfo("ads: reward arrived, valid {}, type {}, {} x{}", isValid, rewardType, extra.rewardName,
                 extra.rewardAmount);
    // An invalid reward leaves the state alone, so the later close does not reach the owner.
    if (!isValid || closed) return;
    if (auto s = slot.lock()) s->SetAdState(AdState::play_ok);
}

}  // namespace lingtai
