/*
 * Plays the part of an ad network with timed routines and an overlay on the game's own canvas.
 * Start makes the SDK ready after a delay, a loader then hands out a SimAd, and its Show runs
 * PlayVideo, which draws the countdown and sends the callbacks. The SDK owns the shared State;
 * ads, loaders and routines hold it weakly. Once the SDK is destroyed, waiting routines therefore
 * end without calling anybody.
 */
#include "engine/ads/SimulatedRewardedVideoSdk.h"

#include <fmt/format.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace eng {

// What the SDK, its loaders and its videos share. Code that waits must not keep a strong pointer
// across the wait, or the state would outlive the SDK and the check for its end would fail.
struct SimulatedRewardedVideoSdk::State {
    bool initialised = false;
    bool ready = false;
    AdsConfig config;
    NodeRef root;     // the canvas root the overlay goes under
    NodeRef overlay;  // the video on screen
    // Zero means that no handler is registered.
    int backHandler = 0;
};

namespace {

using State = SimulatedRewardedVideoSdk::State;

// Runs fn on a later frame, unless the SDK is gone by then.
Routine After(double seconds, std::weak_ptr<State> weak, std::function<void(State&)> fn) {
    // Even a delay of zero waits for the next frame, which keeps callbacks out of the call that
    // asked for them.
    if (seconds > 0)
        co_await WaitSeconds(seconds);
    else
        co_await NextFrame();
    // The locked pointer keeps the state alive while fn runs, even if fn replaces the SDK.
    if (auto s = weak.lock()) fn(*s);
}

void Later(double seconds, const std::weak_ptr<State>& weak, std::function<void(State&)> fn) {
    RoutineScheduler::Start(After(seconds, weak, std::move(fn)), nullptr);
}

// May be called with nothing on screen: each part is checked first, and the handles are cleared so
// that a second call does nothing.
void RemoveOverlay(State& s) {
    if (Node* n = s.overlay.get()) Node::Destroy(n);
    s.overlay = NodeRef();
    Node* root = s.root.get();
    if (Canvas* c = root ? root->GetCanvas() : nullptr; c && s.backHandler) c->RemoveBackHandler(s.backHandler);
    s.backHandler = 0;
}

// Shared ownership lets the playing routine keep its video alive until the close callback, even if
// the game drops its own pointer meanwhile.
class SimAd : public RewardVideoAd, public std::enable_shared_from_this<SimAd> {
public:
    SimAd(std::weak_ptr<State> state, RewardVideoRequest request)
        : state_(std::move(state)), request_(std::move(request)) {}
    void SetInteractionListener(std::shared_ptr<RewardVideoInteractionCallbacks> l) override {
        listener_ = std::move(l);
    }
    void Show() override;
    void Dispose() override { disposed_ = true; }
    bool IsDisposed() const override { return disposed_; }

    // Calls the listener; a listener that throws must not leave the overlay up.
    void Notify(const char* what, const std::function<void(RewardVideoInteractionCallbacks&)>& fn) {
        // The local copy keeps the listener alive if its own callback sets another one.
        auto l = listener_;
        if (l) Canvas::Guard(what, [&] { fn(*l); });
    }
    const RewardVideoRequest& Request() const { return request_; }

private:
    std::weak_ptr<State> state_;
    RewardVideoRequest request_;
    std::shared_ptr<RewardVideoInteractionCallbacks> listener_;
    bool disposed_ = false;
    bool shown_ = false;
};

// Puts up a fresh overlay, taking down an earlier one first so that State tracks a single overlay
// and back handler. Returns null when Init was given no canvas.
Node* MakeOverlay(State& s) {
    Node* root = s.root.get();
    if (!root) return nullptr;
    RemoveOverlay(s);
    Node* ov = root->AddChild(SimulatedRewardedVideoSdk::kOverlayName);
    // Anchors at opposite corners with no extra size stretch the overlay over the whole root, also
    // after a resize.
    ov->Rect().SetAnchors({0, 0}, {1, 1});
    ov->Rect().SetSizeDelta({0, 0});
    auto& dim = ov->AddComponent<Image>();
    dim.SetColor(Color{0, 0, 0, 230});  // a raycast target: swallows every tap while it plays
    Node* label = ov->AddChild("text");
    label->Rect().SetAnchors({0, 0.5f}, {1, 0.5f});
    label->Rect().SetSizeDelta({0, 120});
    auto& t = label->AddComponent<Text>();
    t.SetFontSize(48);
    t.SetAlignment(TextAlign::MiddleCenter);
    t.SetColor(Color{240, 240, 240, 255});
    ov->SetAsLastSibling();
    s.overlay = ov->Ref();
    // The back key belongs to the video while it plays.
    if (Canvas* c = root->GetCanvas()) s.backHandler = c->AddBackHandler([] { return true; }, ov);
    return ov;
}

// Does nothing without an overlay, so the countdown runs on when there is no canvas.
void SetCountdown(State& s, int secondsLeft) {
    Node* ov = s.overlay.get();
    Node* label = ov ? ov->Find("text") : nullptr;
    if (auto* t = label ? label->GetComponent<Text>() : nullptr)
        t->SetText(fmt::format("视频播放中……{}", secondsLeft));
}

// Takes its arguments by value because the routine outlives the Show call that started it. The
// state is locked anew after each wait, so an SDK destroyed mid-video ends the routine with no
// further callbacks.
Routine PlayVideo(std::weak_ptr<State> weak, std::shared_ptr<SimAd> ad) {
    if (auto s = weak.lock()) MakeOverlay(*s);
    co_await NextFrame();
    if (!weak.lock()) co_return;
    ad->Notify("ad shown", [](auto& l) { l.OnAdShow(); });
    // With kVideoSeconds at 3 the label reads 3, 2, 1, each for one second, and the loop ends
    // before it would show 0.
    for (int left = SimulatedRewardedVideoSdk::kVideoSeconds; left > 0; --left) {
        if (auto s = weak.lock())
            SetCountdown(*s, left);
        else
            co_return;
        co_await WaitSeconds(1.0);
    }
    // Held to the end: a callback below may replace the SDK, and RemoveOverlay still needs the
    // state.
    auto s = weak.lock();
    if (!s) co_return;
    RewardExtraInfo extra{ad->Request().rewardName, ad->Request().rewardAmount};
    ad->Notify("video completed", [](auto& l) { l.OnVideoComplete(); });
    ad->Notify("reward", [&](auto& l) { l.OnRewardArrived(true, 0, extra); });
    // The overlay goes before OnAdClose, so a listener that shows the next video from there does
    // not have its new overlay removed by this routine.
    RemoveOverlay(*s);
    ad->Notify("ad closed", [](auto& l) { l.OnAdClose(); });
}

void SimAd::Show() {
    // A video plays once: shown_ is not reset, so a second Show reports OnVideoError on a later
    // frame instead of playing.
    if (disposed_ || shown_) {
        LogError("simulated ads: video {} cannot be shown ({})", request_.codeId, disposed_ ? "disposed" : "shown already");
        // The capture keeps the video alive until the delayed error is delivered.
        auto self = shared_from_this();
        Later(0, state_, [self](State&) { self->Notify("video error", [](auto& l) { l.OnVideoError(); }); });
        return;
    }
    shown_ = true;
    RoutineScheduler::Start(PlayVideo(state_, shared_from_this()), nullptr);
}

class SimLoader : public RewardVideoLoader {
public:
    explicit SimLoader(std::weak_ptr<State> state) : state_(std::move(state)) {}
    void LoadRewardVideoAd(const RewardVideoRequest& request,
                           std::shared_ptr<RewardVideoLoadCallbacks> cb) override {
        auto s = state_.lock();
        if (!cb) return;
        // Readiness is tested before the placement, so an empty codeId before the start gives
        // kErrorNotStarted. If the SDK is already gone, After drops this error too.
        if (!s || !s->ready) {
            Later(0, state_, [cb](State&) {
                cb->OnError(SimulatedRewardedVideoSdk::kErrorNotStarted, "the ad service has not started");
            });
            return;
        }
        if (request.codeId.empty()) {
            Later(0, state_, [cb](State&) {
                cb->OnError(SimulatedRewardedVideoSdk::kErrorNoPlacement, "no placement given");
            });
            return;
        }
        // Captured weakly, since a strong pointer inside the waiting routine would keep the state
        // alive after the SDK.
        std::weak_ptr<State> weak = state_;
        // The request and callbacks are copied into the lambda and the loader is not captured, so
        // the loader may be released while the load waits.
        Later(SimulatedRewardedVideoSdk::kLoadSeconds, state_, [weak, request, cb](State&) {
            auto ad = std::make_shared<SimAd>(weak, request);
            cb->OnRewardVideoAdLoad(ad);
            cb->OnRewardVideoCached();
            cb->OnRewardVideoCached(ad);
        });
    }

private:
    std::weak_ptr<State> state_;
};

}  // namespace

SimulatedRewardedVideoSdk::SimulatedRewardedVideoSdk() : state_(std::make_shared<State>()) {}

// Takes a playing video off the screen; as state_ is then released, the weak pointers in waiting
// routines expire.
SimulatedRewardedVideoSdk::~SimulatedRewardedVideoSdk() { RemoveOverlay(*state_); }

void SimulatedRewardedVideoSdk::Init(Canvas* canvas, const AdsConfig& config) {
    state_->config = config;
    // Without a canvas the root stays empty: nothing is drawn, but videos still run their time and
    // send their callbacks.
    state_->root = canvas ? canvas->Root().Ref() : NodeRef();
    state_->initialised = true;
    LogInfo("simulated ads: initialised for {} ({})", config.appName, config.appId);
}

void SimulatedRewardedVideoSdk::Start(StartCallback done) {
    // Calling an empty std::function throws, so a do-nothing one stands in and the delayed step
    // needs no check.
    if (!done) done = [](bool, const std::string&) {};
    if (!state_->initialised) {
        Later(0, state_, [done](State&) { done(false, "the ad service was not initialised"); });
        return;
    }
    // ready is set before done runs, so the callback can request a load straight away.
    Later(kStartSeconds, state_, [done](State& s) {
        s.ready = true;
        done(true, "the ad service is ready");
    });
}

bool SimulatedRewardedVideoSdk::IsReady() const { return state_->ready; }

std::unique_ptr<RewardVideoLoader> SimulatedRewardedVideoSdk::CreateLoader() {
    return std::make_unique<SimLoader>(state_);
}

Node* SimulatedRewardedVideoSdk::Overlay() const { return state_->overlay.get(); }

}  // namespace eng
