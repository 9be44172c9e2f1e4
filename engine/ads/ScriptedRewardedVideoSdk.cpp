/*
 * Records what the game asks of the ad service and answers when a test says so. Init and Start
 * store their arguments and count the calls; a loader appends each request to pending. DeliverLoad
 * and DeliverLoadError both take from the front of that list, so loads end in the order they were
 * requested. Delivered videos stay in ads, where a test drives their listeners with Fire or Play.
 */
#include "engine/ads/ScriptedRewardedVideoSdk.h"

#include <utility>

namespace eng {

void ScriptedRewardedVideoSdk::Ad::SetInteractionListener(std::shared_ptr<RewardVideoInteractionCallbacks> l) {
    listener = std::move(l);
    ++listenerSets;
}

void ScriptedRewardedVideoSdk::Ad::Fire(PlayStep step) {
    auto l = listener;  // a callback may replace the listener
    if (!l) return;
    switch (step) {
        case PlayStep::show: l->OnAdShow(); break;
        case PlayStep::barClick: l->OnAdVideoBarClick(); break;
        case PlayStep::complete: l->OnVideoComplete(); break;
        case PlayStep::skip: l->OnVideoSkip(); break;
        case PlayStep::videoError: l->OnVideoError(); break;
        // The reward repeats the name and amount of the request that loaded this video, so a test
        // can check that they made the round trip.
        case PlayStep::rewardValid: l->OnRewardArrived(true, 0, {request.rewardName, request.rewardAmount}); break;
        case PlayStep::rewardInvalid: l->OnRewardArrived(false, 0, {request.rewardName, request.rewardAmount}); break;
        case PlayStep::close: l->OnAdClose(); break;
    }
}

void ScriptedRewardedVideoSdk::Ad::Play(std::initializer_list<PlayStep> steps) {
    for (PlayStep s : steps) Fire(s);
}

namespace {
// Keeps a plain reference, so the SDK must outlive the loaders it creates.
class ScriptedLoader : public RewardVideoLoader {
public:
    explicit ScriptedLoader(ScriptedRewardedVideoSdk& sdk) : sdk_(sdk) {}
    void LoadRewardVideoAd(const RewardVideoRequest& request,
                           std::shared_ptr<RewardVideoLoadCallbacks> callbacks) override {
        ++sdk_.loadRequests;
        sdk_.pending.push_back({request, std::move(callbacks)});
    }

private:
    ScriptedRewardedVideoSdk& sdk_;
};
}  // namespace

void ScriptedRewardedVideoSdk::Init(Canvas* c, const AdsConfig& cfg) {
    ++initCount;
    canvas = c;
    config = cfg;
}

void ScriptedRewardedVideoSdk::Start(StartCallback done) {
    ++startCount;
    startCallback = std::move(done);
}

std::unique_ptr<RewardVideoLoader> ScriptedRewardedVideoSdk::CreateLoader() {
    return std::make_unique<ScriptedLoader>(*this);
}

bool ScriptedRewardedVideoSdk::FinishStart(bool success, const std::string& message) {
    if (!startCallback) return false;
    // Runs a copy, because the callback may call Start again and so replace startCallback while it
    // is executing. The stored one is not cleared: a second FinishStart calls it again.
    auto cb = startCallback;
    cb(success, message);
    return true;
}

std::shared_ptr<ScriptedRewardedVideoSdk::Ad> ScriptedRewardedVideoSdk::DeliverLoad() {
    if (pending.empty()) return nullptr;
    // Moved out and erased before any callback runs: a callback may request another load, and the
    // push_back could reallocate the vector under a reference into it.
    PendingLoad p = std::move(pending.front());
    pending.erase(pending.begin());
    auto ad = std::make_shared<Ad>(p.request);
    // Listed before the callbacks, so a test finds the video in ads even if a callback shows it at
    // once.
    ads.push_back(ad);
    if (p.callbacks) {
        p.callbacks->OnRewardVideoAdLoad(ad);
        p.callbacks->OnRewardVideoCached();
        p.callbacks->OnRewardVideoCached(ad);
    }
    return ad;
}

bool ScriptedRewardedVideoSdk::DeliverLoadError(int code, const std::string& message) {
    if (pending.empty()) return false;
    PendingLoad p = std::move(pending.front());
    pending.erase(pending.begin());
    if (p.callbacks) p.callbacks->OnError(code, message);
    return true;
}

std::shared_ptr<ScriptedRewardedVideoSdk::Ad> ScriptedRewardedVideoSdk::LastShown() const {
    for (auto it = ads.rbegin(); it != ads.rend(); ++it)
        if ((*it)->showCount > 0) return *it;
    return nullptr;
}

}  // namespace eng
