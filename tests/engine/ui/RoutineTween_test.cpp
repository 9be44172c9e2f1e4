/*
 * Drives coroutines and tweens by hand through Canvas::Update, so time passes only in the amounts
 * a test gives. Routines are started on a component and are tied to its node; tweens are played on
 * a node and advance on the same update. The tests check when steps run, what ends them early, and
 * that the shared runners hold nothing afterwards.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

using namespace eng;

namespace {

// Has no behaviour of its own; it is there to start routines from.
struct Host : Component {};

// The order of the members matters: node needs the canvas and host needs node, while clean comes
// first so that its final reset runs last.
struct RoutineTest : ::testing::Test {
    uitest::CleanRunners clean;
    Canvas canvas;
    Node* node = canvas.Root().AddChild("host");
    Host& host = node->AddComponent<Host>();
};

// Takes the log by reference, so the vector has to outlive the routine.
Routine Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame();
    log.push_back("frame");
    co_await WaitSeconds(0.5);
    log.push_back("waited");
}

TEST_F(RoutineTest, WaitsForFramesAndSeconds) {
    std::vector<std::string> log;
    int id = host.StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));  // runs at once up to its first wait
    // This frame only ends the NextFrame wait. Its 0.1 s does not count towards the half second,
    // which starts when the routine reaches WaitSeconds.
    canvas.Update(0.1);
    EXPECT_EQ(log.back(), "frame");
    canvas.Update(0.3);
    canvas.Update(0.1);
    EXPECT_EQ(log.back(), "frame");  // 0.4 s of 0.5
    canvas.Update(0.1);
    EXPECT_EQ(log.back(), "waited");
    EXPECT_FALSE(RoutineScheduler::IsRunning(id));
}

Routine Inner(int& n) {
    ++n;
    co_await NextFrame();
    ++n;
}

// The completion is passed by value, yet the test completes its own copy, so copies have to share
// one state.
Routine Outer(int& n, Completion<int> done, int& got) {
    co_await Inner(n);
    got = co_await done;
}

TEST_F(RoutineTest, NestedRoutinesAndCompletions) {
    int n = 0, got = 0;
    Completion<int> done;
    host.StartRoutine(Outer(n, done, got));
    // Starting the outer routine runs the inner one up to its first wait within the same call.
    EXPECT_EQ(n, 1);
    canvas.Update(0.03);
    EXPECT_EQ(n, 2);
    canvas.Update(0.03);
    EXPECT_EQ(got, 0);  // still waiting for the operation
    done.Complete(42);
    canvas.Update(0.03);
    EXPECT_EQ(got, 42);
    EXPECT_EQ(RoutineScheduler::Count(), 0);
}

// Has no end of its own, so it stays scheduled until something stops it; ticks tells how often it
// was resumed.
Routine Forever(int& ticks) {
    for (;;) {
        co_await NextFrame();
        ++ticks;
    }
}

TEST_F(RoutineTest, StopsWhenTheNodeGoesInactiveOrIsDestroyed) {
    int ticks = 0;
    host.StartRoutine(Forever(ticks));
    canvas.Update(0.03);
    EXPECT_EQ(ticks, 1);
    node->SetActive(false);
    canvas.Update(0.03);
    node->SetActive(true);
    canvas.Update(0.03);
    EXPECT_EQ(ticks, 1);  // stopped, not paused
    EXPECT_GT(host.StartRoutine(Forever(ticks)), 0);
    Node::Destroy(node);
    canvas.Update(0.03);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(RoutineScheduler::Count(), 0);
    // An inactive node starts nothing.
    Node* off = canvas.Root().AddChild("off");
    auto& h = off->AddComponent<Host>();
    off->SetActive(false);
    // An id of 0 means that nothing was started.
    EXPECT_EQ(h.StartRoutine(Forever(ticks)), 0);
}

// Waits a frame first, so the exception comes out during Update and not inside StartRoutine.
Routine Fails() {
    co_await NextFrame();
    throw std::runtime_error("routine broke");
}

TEST_F(RoutineTest, ThrowingRoutineIsLogged) {
    std::vector<std::string> captured;
    Log::SetCapture(&captured);
    host.StartRoutine(Fails());
    canvas.Update(0.03);
    // Detached before the assertions: a failed ASSERT returns at once and would leave the log
    // pointing at a dead local vector.
    Log::SetCapture(nullptr);
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_NE(captured[0].find("routine broke"), std::string::npos);
    EXPECT_EQ(RoutineScheduler::Count(), 0);
}

struct TweenTest : ::testing::Test {
    uitest::CleanRunners clean;
    Canvas canvas;
    Node* n = uitest::Box(canvas.Root(), "n", {0, 0, 100, 100});
};

TEST_F(TweenTest, SequenceRunsStepsThenCompletes) {
    int done = 0;
    Tween::Sequence()
        .Append(Tween::MoveX(*n, 100, 1.0).SetEase(Ease::Linear))
        .Append(Tween::ScaleTo(*n, 2.f, 1.0).SetEase(Ease::Linear))
        .OnComplete([&] { ++done; })
        .Play();
    canvas.Update(0.5);
    EXPECT_FLOAT_EQ(n->Rect().AnchoredPosition().x, 50);
    // Half a second finishes the move at 100, the other half takes the scale from 1 to 1.5.
    canvas.Update(1.0);  // the leftover half second goes into the next step
    EXPECT_FLOAT_EQ(n->Rect().AnchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(n->Rect().LocalScale().x, 1.5f);
    EXPECT_EQ(done, 0);
    canvas.Update(0.6);
    EXPECT_FLOAT_EQ(n->Rect().LocalScale().y, 2.f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, WorldMoveFadeLoopsAndKillById) {
    Tween::MoveWorldY(*n, 1920, 2.0).SetEase(Ease::Flash).Play();
    Tween::Fade(*n, 0.f, 1.0).SetEase(Ease::Linear).Play();
    canvas.Update(2.0);
    EXPECT_FLOAT_EQ(n->Rect().WorldPosition().y, 1920);
    EXPECT_EQ(n->GetComponent<Image>()->GetColor().a, 0);

    Node* badge = uitest::Box(canvas.Root(), "badge", {0, 0, 10, 10});
    Tween::Sequence()
        .Append(Tween::ScaleTo(*badge, 0.8f, 1.0).SetEase(Ease::Linear))
        .Append(Tween::ScaleTo(*badge, 1.f, 1.0).SetEase(Ease::Linear))
        .SetLoops(999999999)
        .SetId("badge")
        .Play();
    // One loop lasts 2 s, so this single update crosses both steps and the restart, then spends
    // 0.5 s on the way from 1 to 0.8.
    canvas.Update(2.5);
    EXPECT_NEAR(badge->Rect().LocalScale().x, 0.9f, 1e-5);  // half way down in the second loop
    EXPECT_EQ(Tweens::Kill("badge"), 1);
    // The move and the fade left the runner when they finished, and the kill removed the last one.
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, StopsQuietlyWhenItsNodeIsDestroyed) {
    int done = 0;
    Tween::MoveY(*n, 500, 1.0).OnComplete([&] { ++done; }).Play();
    canvas.Update(0.2);
    Node::Destroy(n);
    // Long enough to finish the one second move, so a zero count shows that the callback was
    // dropped with the node.
    canvas.Update(2.0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // The list is written by hand, so a new ease is covered only once it is added here.
    for (Ease e : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                   Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::OutBack, Ease::Flash}) {
        EXPECT_NEAR(EaseValue(e, 0, 1, 0), 0, 1e-6) << static_cast<int>(e);
        EXPECT_NEAR(EaseValue(e, 1, 1, 0), 1, 1e-6) << static_cast<int>(e);
    }
    // The flash runs ahead of linear motion, and damping it fully makes it linear.
    EXPECT_GT(EaseValue(Ease::Flash, 0.5f, 1, 0), 0.5f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::Flash, 0.5f, 1, 1), 0.5f);
}

}  // namespace
