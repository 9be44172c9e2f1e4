// The stand-in ad service of the desktop game: start, load and play delays on
// the frame clock, the overlay that covers the canvas while a video plays,
// and the callback order of a played video.
#include "engine/ads/SimulatedRewardedVideoSdk.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using eng::SimulatedRewardedVideoSdk;

// Listens to both the load and the play of a video and writes each callback as one short entry
// into a single log, so a test can compare the order across both stages as one vector. The log
// belongs to the fixture and has to outlive the recorder.
struct Recorder : eng::RewardVideoLoadCallbacks, eng::RewardVideoInteractionCallbacks {
    std::vector<std::string>* log;
    std::shared_ptr<eng::RewardVideoAd> ad;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void OnError(int code, const std::string&) override { log->push_back("error " + std::to_string(code)); }
    void OnRewardVideoAdLoad(std::shared_ptr<eng::RewardVideoAd> a) override {
        ad = std::move(a);
        log->push_back("loaded");
    }
    void OnRewardVideoCached() override { log->push_back("cached"); }
    // Compares by identity with the video handed over on load: a different object, or this
    // callback arriving before the load's, gives "cached other".
    void OnRewardVideoCached(std::shared_ptr<eng::RewardVideoAd> a) override {
        log->push_back(a == ad ? "cached ad" : "cached other");
    }
    void OnAdShow() override { log->push_back("show"); }
    void OnAdVideoBarClick() override { log->push_back("bar"); }
    void OnAdClose() override { log->push_back("close"); }
    void OnVideoComplete() override { log->push_back("complete"); }
    void OnVideoSkip() override { log->push_back("skip"); }
    void OnVideoError() override { log->push_back("video error"); }
    void OnRewardArrived(bool valid, int, const eng::RewardExtraInfo& extra) override {
        log->push_back(std::string(valid ? "reward " : "no reward ") + extra.rewardName + " " +
                       std::to_string(extra.rewardAmount));
    }
};

eng::RewardVideoRequest Request(const char* codeId) {
    eng::RewardVideoRequest r;
    r.codeId = codeId;
    return r;
}

// Holds one canvas, one service and one log per test. The routine scheduler is shared by the whole
// process, so it is reset at both ends to keep a routine of one test from running in the next.
class SimulatedSdk : public ::testing::Test {
protected:
    SimulatedSdk() { eng::RoutineScheduler::Reset(); }
    ~SimulatedSdk() override {
        for (auto& r : recorders) r->ad.reset();  // a recorder listens to the video it holds
        sdk.reset();
        eng::RoutineScheduler::Reset();
        // Comes after the service is gone, so nodes destroyed on its way out are flushed while the
        // canvas still exists.
        eng::Node::FlushDestroyed();
    }
    // Steps of a thirtieth of a second turn delays into frame counts: 3 seconds are 90 frames.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) canvas.Update(1.0 / 30.0);
    }
    // Frames until the log grows (at most limit frames); returns how many ran.
    int FramesUntilLogged(size_t size, int limit = 300) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (log.size() >= size) return i;
        }
        return -1;
    }
    void StartReady() {
        sdk->Init(&canvas, eng::AdsConfig{});
        bool started = false;
        sdk->Start([&](bool ok, const std::string&) { started = ok; });
        Frames(10);
        ASSERT_TRUE(started);
    }
    // Leaves the log empty, so a test sees only what playing adds. Returns null when the load
    // brought no video.
    std::shared_ptr<eng::RewardVideoAd> LoadOne() {
        rec = std::make_shared<Recorder>(&log);
        recorders.push_back(rec);
        eng::RewardVideoRequest req;
        req.codeId = "slot";
        req.rewardName = "jade";
        req.rewardAmount = 3;
        sdk->CreateLoader()->LoadRewardVideoAd(req, rec);  // the loader goes away at once
        FramesUntilLogged(3);
        log.clear();
        return rec->ad;
    }

    eng::Canvas canvas{1080, 1920};
    std::unique_ptr<SimulatedRewardedVideoSdk> sdk = std::make_unique<SimulatedRewardedVideoSdk>();
    std::vector<std::string> log;
    std::shared_ptr<Recorder> rec;
    // Keeps the earlier recorders too, as `rec` is replaced by each load; the destructor needs
    // them to release their videos.
    std::vector<std::shared_ptr<Recorder>> recorders;
};

TEST_F(SimulatedSdk, StartsAndLoadsOnLaterFramesOnly) {
    // Without Init the start fails, on a later frame.
    std::vector<bool> results;
    sdk->Start([&](bool ok, const std::string&) { results.push_back(ok); });
    EXPECT_TRUE(results.empty());
    Frames(1);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(sdk->IsReady());

    // A load before the service is ready fails with its own code.
    auto early = std::make_shared<Recorder>(&log);
    sdk->CreateLoader()->LoadRewardVideoAd(Request("slot"), early);
    // Still empty right after the call: even an immediate failure is reported from a later frame,
    // never from inside the call.
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"error " + std::to_string(SimulatedRewardedVideoSdk::kErrorNotStarted)});

    sdk->Init(&canvas, eng::AdsConfig{});
    sdk->Start([&](bool ok, const std::string&) { results.push_back(ok); });
    Frames(1);
    EXPECT_FALSE(sdk->IsReady());
    Frames(10);
    EXPECT_TRUE(sdk->IsReady());
    EXPECT_EQ(results, (std::vector<bool>{false, true}));

    log.clear();
    auto r = std::make_shared<Recorder>(&log);
    sdk->CreateLoader()->LoadRewardVideoAd(eng::RewardVideoRequest{}, r);
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"error " + std::to_string(SimulatedRewardedVideoSdk::kErrorNoPlacement)});

    log.clear();
    sdk->CreateLoader()->LoadRewardVideoAd(Request("slot"), r);
    Frames(1);
    EXPECT_TRUE(log.empty()) << "a load takes a moment";
    // One frame has already run, so the load takes at least seven in all. A timeout returns −1 and
    // fails here as well.
    EXPECT_GT(FramesUntilLogged(3), 5);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded", "cached", "cached ad"}));
    EXPECT_TRUE(r->ad);
}

TEST_F(SimulatedSdk, PlaysAnOverlayThatSwallowsTapsThenRewardsAndCloses) {
    StartReady();
    auto ad = LoadOne();
    ASSERT_TRUE(ad);
    ad->SetInteractionListener(rec);
    bool backBelow = false;  // a panel's back handler
    // The assignment is also the return value, so this handler claims the key whenever it is
    // asked.
    canvas.AddBackHandler([&] { return backBelow = true; });
    ad->Show();
    eng::Node* overlay = sdk->Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Parent(), &canvas.Root());
    // No frame has run since Show, so the overlay is laid out by hand before the hit test at the
    // centre of the 1080 x 1920 canvas.
    canvas.Layout();
    EXPECT_EQ(canvas.HitTest({540, 960}), overlay);
    EXPECT_TRUE(canvas.BackKey());
    EXPECT_FALSE(backBelow) << "the video takes the back key";
    EXPECT_TRUE(log.empty());

    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"show"});
    int frames = FramesUntilLogged(4);
    // Three seconds of video at 30 frames a second.
    EXPECT_GE(frames, SimulatedRewardedVideoSdk::kVideoSeconds * 30 - 1);
    EXPECT_LE(frames, SimulatedRewardedVideoSdk::kVideoSeconds * 30 + 2);
    EXPECT_EQ(log, (std::vector<std::string>{"show", "complete", "reward jade 3", "close"}));
    EXPECT_EQ(sdk->Overlay(), nullptr);
    // The service has let go of its overlay by the time "close" is logged, but the node is looked
    // for only after one more frame.
    Frames(1);
    EXPECT_EQ(canvas.Root().Find(SimulatedRewardedVideoSdk::kOverlayName), nullptr);
    canvas.BackKey();
    EXPECT_TRUE(backBelow);

    // A video plays once; a disposed one never.
    log.clear();
    ad->Show();
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"video error"});
    auto second = LoadOne();
    second->SetInteractionListener(rec);
    second->Dispose();
    EXPECT_TRUE(second->IsDisposed());
    second->Show();
    Frames(1);
    // LoadOne cleared the log, so this entry comes from showing the disposed video and is not the
    // one left by the replay above.
    EXPECT_EQ(log, std::vector<std::string>{"video error"});
    EXPECT_EQ(sdk->Overlay(), nullptr);
}

TEST_F(SimulatedSdk, ServiceGoneMidVideoTakesItsOverlayAndSendsNothingMore) {
    StartReady();
    auto ad = LoadOne();
    ad->SetInteractionListener(rec);
    ad->Show();
    Frames(5);
    ASSERT_NE(sdk->Overlay(), nullptr);
    sdk.reset();
    // Four seconds, longer than the video: had playback survived the service, "complete" and
    // "close" would be in the log by now. The test still holds the video itself.
    Frames(120);
    EXPECT_EQ(log, std::vector<std::string>{"show"});
    EXPECT_EQ(canvas.Root().Find(SimulatedRewardedVideoSdk::kOverlayName), nullptr);
}

}  // namespace
