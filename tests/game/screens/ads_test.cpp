// Rewarded videos: the service's start and loads, the reward rule (a valid
// reward before the close pays once, one frame after the close), the notice
// when nothing is loaded, teardown, and a whole run on the simulated service.
#include "engine/ads/ScriptedRewardedVideoSdk.h"
#include "engine/ads/SimulatedRewardedVideoSdk.h"
#include "engine/core/Log.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/screens/ui/AdsManager.h"
#include "game/screens/RewardVideoSlot.h"
#include "game/shell/ui/FloatTips.h"
#include "game/shell/TextTable.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lingtai {
namespace {

using Step = eng::ScriptedRewardedVideoSdk::PlayStep;
using ScriptedAd = eng::ScriptedRewardedVideoSdk::Ad;

// A whole game with the scripted ad service and the rewarded-video service on its root.
struct AdsWorld {
    AdsWorld() {
        // The scripted service is set as the main one before the manager is looked up or added.
        // The harness may already have made a manager, and a second one is added only if there is
        // none.
        eng::RewardedVideoSdk::SetMain(sdk);
        ads = AdsManager::Instance();
        if (!ads) ads = &h.game->Root().AddComponent<AdsManager>();
    }
    ~AdsWorld() {
        // The game goes first, so the manager is torn down while the scripted service is still the
        // main one.
        h.game.reset();
        eng::RewardedVideoSdk::SetMain(nullptr);
    }
    // Initialised, started and ready, with the first video loaded.
    std::shared_ptr<ScriptedAd> ReadyWithVideo() {
        // The order matters: the slot is made by the init, and the end of a successful start
        // requests a load only if the service reports ready by then. DeliverLoad answers that
        // request and returns the ad.
        ads->InitAdsSdk();
        sdk->ready = true;
        sdk->FinishStart(true, "ok");
        return sdk->DeliverLoad();
    }
    // There is a slot only after InitAdsSdk; before that, at() throws.
    RewardVideoSlot& slot() { return *ads->GetSlots().at(0); }
    std::function<void()> Counter(int* n) {
        // The action keeps a pointer to the caller's counter, so the counter must outlive the
        // frames in which a reward can be paid.
        return [n] { ++*n; };
    }
    // Texts of the floating notices on screen.
    std::vector<std::string> Notices() {
        std::vector<std::string> out;
        eng::Node& layer = h.gm().GetFloatTips()->node();
        for (size_t i = 0; i < layer.ChildCount(); ++i) {
            // A child of the layer without a text node is passed over, so the result holds only
            // notices that show a text.
            eng::Node* n = layer.Child(i)->Find(FloatTips::kTextChild);
            if (auto* t = n ? n->GetComponent<eng::Text>() : nullptr) out.push_back(t->GetText());
        }
        return out;
    }

    test::GameHarness h;
    std::shared_ptr<eng::ScriptedRewardedVideoSdk> sdk = std::make_shared<eng::ScriptedRewardedVideoSdk>();
    AdsManager* ads = nullptr;
};

TEST(AdsService, RequestBeforeInitShowsTheNoticeAndPaysNothing) {
    AdsWorld w;
    int paid = 0;
    // There is no slot yet, so the request can neither show a video nor start a load. The player
    // still gets the notice, and the action is not kept for a later payment.
    w.ads->PlayRewardAd(w.Counter(&paid));
    EXPECT_EQ(w.Notices(), std::vector<std::string>{TextTable::GetText(Txt::AdNoVideo)});
    w.h.Frames(5);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(w.sdk->loadRequests, 0);
}

TEST(AdsService, InitConfiguresTheServiceAndLoadsOnceItIsReady) {
    AdsWorld w;
    w.ads->InitAdsSdk();
    EXPECT_EQ(w.sdk->initCount, 1);
    EXPECT_EQ(w.sdk->startCount, 1);
    EXPECT_EQ(w.sdk->canvas, w.h.canvas.get());
    const eng::AdsConfig& c = w.sdk->config;
    EXPECT_EQ(c.appId, AdsManager::adsappid);
    EXPECT_EQ(c.appName, TextTable::GetText(Txt::GameTitle));
    EXPECT_TRUE(c.useMediation);
    EXPECT_FALSE(c.debug);
    EXPECT_EQ(c.segment.age, 18);
    EXPECT_EQ(c.segment.custom.size(), 1u);
    // Access to phone state, location and device id is refused, and the three flags for personal
    // ads, recommendations and device id limits are off as well.
    EXPECT_FALSE(c.privacy.canUsePhoneState || c.privacy.canUseLocation || c.privacy.canUseDeviceId ||
                 c.privacy.limitPersonalAds || c.privacy.recommendationAds || c.privacy.restrictDeviceId);
    EXPECT_DOUBLE_EQ(c.privacy.latitude, 39.4);
    EXPECT_DOUBLE_EQ(c.privacy.longitude, 115.7);
    EXPECT_EQ(c.ageGroup, 0);
    ASSERT_EQ(w.ads->GetSlots().size(), 1u);
    EXPECT_EQ(w.slot().GetPlacementId(), AdsManager::kPlacementId);
    EXPECT_EQ(w.slot().GetState(), AdState::none);

    // A start that does not leave the service ready loads nothing.
    w.sdk->FinishStart(false, "no network");
    w.ads->LoadAds();
    EXPECT_EQ(w.sdk->loadRequests, 0);
    EXPECT_EQ(w.slot().GetState(), AdState::none);

    w.sdk->ready = true;
    // The successful start loads by itself, with no call to LoadAds. The slot stays in load_ing
    // until the service answers.
    w.sdk->FinishStart(true, "ok");
    ASSERT_EQ(w.sdk->pending.size(), 1u);
    const eng::RewardVideoRequest& r = w.sdk->pending[0].request;
    EXPECT_EQ(r.codeId, AdsManager::kPlacementId);
    EXPECT_EQ(r.orientation, eng::AdOrientation::vertical);
    EXPECT_EQ(r.rewardAmount, 1);
    EXPECT_TRUE(r.bidNotify);
    EXPECT_FALSE(r.useSurfaceView);
    EXPECT_EQ(w.slot().GetState(), AdState::load_ing);
    // Only idle slots load.
    w.ads->LoadAds();
    EXPECT_EQ(w.sdk->loadRequests, 1);

    // A failed load leaves the slot idle; the next load tries again.
    w.sdk->DeliverLoadError(20001, "no fill");
    EXPECT_EQ(w.slot().GetState(), AdState::none);
    w.ads->LoadAds();
    // loadRequests counts all requests so far, while pending holds only the unanswered ones; the
    // failed request has left pending but still counts here.
    EXPECT_EQ(w.sdk->loadRequests, 2);
    auto ad = w.sdk->DeliverLoad();
    EXPECT_EQ(w.slot().GetState(), AdState::load_ok);
    EXPECT_EQ(w.slot().GetLoadedAd(), ad);
}

TEST(AdsService, PaysOnceOneFrameAfterACloseThatFollowsAValidReward) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int paid;
    };
    // Payment needs a valid reward before the close and no error between them. The shown,
    // complete, skip and bar click callbacks do not decide it. An error cancels a reward already
    // received, and a reward after the close comes too late.
    const Case cases[] = {
        {"reward then close", {Step::show, Step::rewardValid, Step::close}, 1},
        {"every callback", {Step::show, Step::barClick, Step::complete, Step::skip, Step::rewardValid, Step::close}, 1},
        {"reward without a shown callback", {Step::rewardValid, Step::close}, 1},
        {"closed early", {Step::show, Step::close}, 0},
        {"invalid reward", {Step::show, Step::rewardInvalid, Step::close}, 0},
        {"error after the reward", {Step::show, Step::rewardValid, Step::videoError, Step::close}, 0},
        {"reward after the close", {Step::show, Step::close, Step::rewardValid, Step::close}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld w;
        auto ad = w.ReadyWithVideo();
        ASSERT_TRUE(ad);
        int paid = 0;
        w.ads->PlayRewardAd(w.Counter(&paid));
        EXPECT_EQ(ad->showCount, 1);
        EXPECT_EQ(ad->listenerSets, 1);
        // Showing the video empties the slot at once, so the same ad cannot be shown twice.
        EXPECT_EQ(w.slot().GetState(), AdState::none);
        EXPECT_TRUE(w.Notices().empty());
        for (Step s : c.steps) ad->Fire(s);
        // Even after the close nothing is paid inside the callback. The ad is already disposed at
        // this point, whether or not a reward follows.
        EXPECT_EQ(paid, 0) << "the reward waits for the next frame";
        EXPECT_TRUE(ad->disposed);
        w.h.Frame();
        EXPECT_EQ(paid, c.paid);
        // The extra frames show that the action runs once and is not repeated in later frames.
        w.h.Frames(5);
        EXPECT_EQ(paid, c.paid);
        // A reward reloads the idle slots; a view without one does not.
        EXPECT_EQ(w.sdk->pending.size(), c.paid ? 1u : 0u);
        EXPECT_EQ(w.slot().GetState(), c.paid ? AdState::load_ing : AdState::none);
        if (!c.paid) {
            // So the next request finds nothing, reloads and shows the notice.
            w.ads->PlayRewardAd(w.Counter(&paid));
            EXPECT_EQ(w.Notices().size(), 1u);
            EXPECT_EQ(w.sdk->pending.size(), 1u);
        }
    }
}

TEST(AdsService, ASecondRequestFindsNoVideoAndItsActionReplacesTheFirst) {
    AdsWorld w;
    auto ad = w.ReadyWithVideo();
    int first = 0, second = 0;
    w.ads->PlayRewardAd(w.Counter(&first));
    // The slot is empty while the first video plays, so this request shows the notice and starts a
    // reload. It also replaces the stored action, which is why the first video's close pays second
    // and not first.
    w.ads->PlayRewardAd(w.Counter(&second));
    EXPECT_EQ(ad->showCount, 1);
    EXPECT_EQ(w.Notices(), std::vector<std::string>{TextTable::GetText(Txt::AdNoVideo)});
    EXPECT_EQ(w.sdk->loadRequests, 2) << "the second request reloads";
    // The reload is in before the first video closes; the close keeps it.
    auto next = w.sdk->DeliverLoad();
    ad->Play({Step::show, Step::rewardValid, Step::close});
    // The close may dispose only its own ad; the video loaded in the meantime belongs to the slot.
    EXPECT_FALSE(next->disposed);
    w.h.Frames(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(AdsService, AThrowingRewardIsLoggedAndTheVideosStillReload) {
    AdsWorld w;
    auto ad = w.ReadyWithVideo();
    // The action throws when the frame after the close runs it. The exception must not leave the
    // frame, and the reload has to happen all the same.
    w.ads->PlayRewardAd([] { throw std::runtime_error("reward broke"); });
    ad->Play({Step::show, Step::rewardValid, Step::close});
    std::vector<std::string> lines;
    eng::Log::SetCapture(&lines);
    w.h.Frame();
    eng::Log::SetCapture(nullptr);
    bool logged = false;
    // One line must be both an error and carry the exception's text; two separate lines would not
    // count.
    for (const auto& l : lines) logged |= l.rfind("E ", 0) == 0 && l.find("reward broke") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(w.sdk->pending.size(), 1u);
}

TEST(AdsService, TornDownServiceIgnoresLateCallbacksAndCanBeMadeAgain) {
    AdsWorld w;
    auto ad = w.ReadyWithVideo();
    int paid = 0;
    w.ads->PlayRewardAd(w.Counter(&paid));
    // This leaves a request unanswered, so that the service still has a load to deliver after the
    // manager is gone.
    w.ads->LoadAds();
    ad->Play({Step::show, Step::rewardValid, Step::close});  // reward scheduled, then the game goes
    // From here on the world's ads pointer no longer points to a manager, so the test asks
    // Instance() instead. The scheduled reward must be dropped with the game.
    w.h.game.reset();
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    w.h.Frames(3);
    // The start, the load and the old ad all call back after the teardown. None of them may reach
    // the destroyed manager or pay the waiting action.
    w.sdk->FinishStart(true, "late");
    w.sdk->DeliverLoad();
    ad->Play({Step::show, Step::rewardValid, Step::close});
    w.h.Frames(3);
    EXPECT_EQ(paid, 0);

    // The new manager sits on a node of its own, outside any game. It becomes the instance, gets
    // its slot, and passes the service a null canvas.
    eng::Node root("again");
    auto& again = root.AddComponent<AdsManager>();
    EXPECT_EQ(AdsManager::Instance(), &again);
    again.InitAdsSdk();
    EXPECT_EQ(again.GetSlots().size(), 1u);
    EXPECT_EQ(w.sdk->canvas, nullptr);
}

TEST(AdsService, SimulatedServicePaysOnceAfterItsVideoCloses) {
    AdsWorld w;
    // The service is exchanged before InitAdsSdk, so the manager has to use the main service of
    // that moment and not the one set when it was created.
    eng::RewardedVideoSdk::SetMain(std::make_shared<eng::SimulatedRewardedVideoSdk>());
    w.ads->InitAdsSdk();
    int frames = 0;
    // The load takes some frames here, and the limit of 90 ends the loop if it never finishes.
    while (w.slot().GetState() != AdState::load_ok && frames < 90) {
        w.h.Frame();
        ++frames;
    }
    ASSERT_EQ(w.slot().GetState(), AdState::load_ok);
    int paid = 0;
    w.ads->PlayRewardAd(w.Counter(&paid));
    EXPECT_NE(w.h.canvas->Root().Find(eng::SimulatedRewardedVideoSdk::kOverlayName), nullptr);
    // The video runs for kVideoSeconds at 30 frames a second. The 5 extra frames leave room for
    // the close and for the payment one frame later.
    w.h.Frames(eng::SimulatedRewardedVideoSdk::kVideoSeconds * 30 + 5);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(w.h.canvas->Root().Find(eng::SimulatedRewardedVideoSdk::kOverlayName), nullptr);
    // Another 30 frames let the reload that follows a reward finish, and confirm that the action
    // is not paid again.
    w.h.Frames(30);
    EXPECT_EQ(w.slot().GetState(), AdState::load_ok) << "the slot loaded again";
    EXPECT_EQ(paid, 1);
}

}  // namespace
}  // namespace lingtai
