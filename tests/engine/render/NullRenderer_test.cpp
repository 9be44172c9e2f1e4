/*
 * Checks the renderer that draws nothing and keeps a list of draws, each with the clip in force at
 * the time, which lets other tests inspect a frame without pixels. Clips nest by intersection,
 * BeginFrame empties the list, and unbalanced clips are counted, not thrown.
 */
#include "engine/render/NullRenderer.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(NullRendererTest, RecordsDrawsWithTheClipInForce) {
    NullRenderer r;
    r.BeginFrame(540, 960, {1, 2, 3, 255});
    r.DrawSprite({"panel", {0, 0, 10, 10}, {}, 1.f});
    r.PushClip({0, 0, 100, 100});
    r.PushClip({50, 60, 100, 100});
    TextDraw t;
    t.text = "境界 筑基";
    r.DrawText(t);
    r.PopClip();
    r.DrawMesh({{{0, 0}, {}}, {{1, 0}, {}}, {{0, 1}, {}}}, {0, 1, 2});
    r.PopClip();
    r.EndFrame();
    ASSERT_EQ(r.Calls().size(), 3u);
    EXPECT_EQ(r.Calls()[0].kind, DrawCall::Kind::Sprite);
    EXPECT_FALSE(r.Calls()[0].clip.has_value());
    // The inner clip spans 50 to 150 by 60 to 160; cut by the outer one at 100, it leaves 50 wide
    // and 40 high.
    EXPECT_EQ(r.Calls()[1].clip, (RectF{50, 60, 50, 40}));
    EXPECT_EQ(r.Calls()[2].clip, (RectF{0, 0, 100, 100}));
    EXPECT_EQ(r.Calls()[2].indices.size(), 3u);
    EXPECT_EQ(r.TextsContaining("筑基").size(), 1u);
    EXPECT_TRUE(r.TextsContaining("金丹").empty());
    EXPECT_EQ(r.Misuses(), 0);
    EXPECT_FALSE(r.SavePng("/tmp/never.png"));
    // A new frame starts empty; unbalanced clips count as misuse.
    r.BeginFrame(540, 960, {});
    r.PopClip();
    r.PushClip({0, 0, 1, 1});
    r.EndFrame();
    EXPECT_TRUE(r.Calls().empty());
    // One for the pop with nothing pushed, one for the clip still open at EndFrame.
    EXPECT_EQ(r.Misuses(), 2);
}

TEST(NullRendererTest, CountsWithoutRecording) {
    NullRenderer r;
    r.SetRecording(false);
    r.BeginFrame(10, 10, {});
    r.DrawSprite({});
    r.DrawText({});
    r.EndFrame();
    EXPECT_TRUE(r.Calls().empty());
    EXPECT_EQ(r.DrawCount(), 2);
}

TEST(IntersectRectTest, OverlapAndDisjoint) {
    EXPECT_EQ(IntersectRect({0, 0, 10, 10}, {5, 5, 10, 10}), (RectF{5, 5, 5, 5}));
    EXPECT_EQ(IntersectRect({0, 0, 10, 10}, {20, 0, 5, 5}).w, 0.f);
    EXPECT_EQ(IntersectRect({0, 0, 10, 10}, {10, 0, 5, 5}).w, 0.f);  // touching edges
}

}  // namespace
}  // namespace eng
