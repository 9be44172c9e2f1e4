/*
 * Checks that a recorder fed a frame's draw calls can tell whether the picture differs from the
 * last completed frame, and can play those calls back on another renderer. Frame issues its calls
 * through the Renderer interface, and a NullRenderer receives the replay so that its record can be
 * inspected. Changed is read after EndFrame and speaks of the frame just ended against the one
 * before, so the order of draws in a test gives each check its meaning.
 */
#include "engine/render/FrameRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/NullRenderer.h"

namespace eng {
namespace {

// One frame of a small screen; `tweak` changes one thing about it.
struct Frame {
    SpriteDraw box{"", {10, 10, 200, 100}, {40, 150, 120, 255}, 1.f};
    TextDraw label{"灵台", {10, 10, 200, 100}, 40.f, {240, 230, 210, 255}, TextAlign::MiddleCenter, true};
    std::vector<MeshVertex> verts{{{0, 0}, {255, 0, 0, 255}}, {{10, 0}, {255, 0, 0, 255}}, {{0, 10}, {255, 0, 0, 255}}};
    std::vector<int> indices{0, 1, 2};
    RectF clip{0, 0, 300, 300};
    bool withMesh = true;
    Color clear{16, 18, 24, 255};
    int width = 540;

    // Between BeginFrame and EndFrame this makes five calls: sprite, clip push, text, mesh, clip
    // pop. The replay test relies on that count.
    void Draw(Renderer& r) const {
        r.BeginFrame(width, 960, clear);
        r.DrawSprite(box);
        r.PushClip(clip);
        r.DrawText(label);
        if (withMesh) r.DrawMesh(verts, indices);
        r.PopClip();
        r.EndFrame();
    }
};

TEST(FrameRecorderTest, AFrameLikeTheLastIsUnchangedAnythingElseChangesIt) {
    const std::vector<std::pair<const char*, std::function<void(Frame&)>>> tweaks = {
        {"text", [](Frame& f) { f.label.text = "修仙"; }},
        {"text colour", [](Frame& f) { f.label.color.a = 128; }},
        {"text size", [](Frame& f) { f.label.pixelSize = 41; }},
        {"text alignment", [](Frame& f) { f.label.align = TextAlign::UpperLeft; }},
        {"box moved a little", [](Frame& f) { f.box.rect.y += 0.25f; }},
        {"bar fill", [](Frame& f) { f.box.fillAmount = 0.5f; }},
        {"sprite", [](Frame& f) { f.box.sprite = "frame"; }},
        {"mesh vertex", [](Frame& f) { f.verts[1].pos.x = 11; }},
        {"mesh gone", [](Frame& f) { f.withMesh = false; }},
        {"clip (a scroll)", [](Frame& f) { f.clip.y = -40; }},
        {"clear colour", [](Frame& f) { f.clear.r = 0; }},
        {"screen size", [](Frame& f) { f.width = 600; }},
    };
    for (const auto& [what, tweak] : tweaks) {
        // A new recorder and frame for every tweak, so one change cannot hide or cause another;
        // with no earlier frame to match, the first must count as changed.
        FrameRecorder rec;
        Frame f;
        f.Draw(rec);
        EXPECT_TRUE(rec.Changed()) << "the first frame";
        f.Draw(rec);
        EXPECT_FALSE(rec.Changed()) << what << ": the same frame again";
        tweak(f);
        f.Draw(rec);
        EXPECT_TRUE(rec.Changed()) << what;
        f.Draw(rec);
        EXPECT_FALSE(rec.Changed()) << what << ": then the same again";
        // The frame before was unchanged and f stays as it is, so the next Changed can come from
        // Invalidate alone.
        rec.Invalidate();
        f.Draw(rec);
        EXPECT_TRUE(rec.Changed()) << what << ": after losing the picture";
    }
}

// A frame whose drawing threw half way was not drawn; the next is, even if
// it asks for what the half-recorded one had.
TEST(FrameRecorderTest, AFrameThatNeverEndedIsDrawnAgain) {
    FrameRecorder rec;
    Frame f;
    f.Draw(rec);
    f.label.text = "修仙";
    rec.BeginFrame(f.width, 960, f.clear);
    rec.DrawSprite(f.box);
    rec.PushClip(f.clip);
    rec.DrawText(f.label);  // ... and the drawing stops here
    f.Draw(rec);
    EXPECT_TRUE(rec.Changed());
    // Had the three calls of the broken-off frame stayed in front of the five that followed, this
    // frame would differ from the last one and the check would fail.
    f.Draw(rec);
    EXPECT_FALSE(rec.Changed());
}

TEST(FrameRecorderTest, ReplayDrawsTheRecordedCallsInOrder) {
    FrameRecorder rec;
    Frame f;
    f.Draw(rec);
    NullRenderer out;
    rec.Replay(out);
    // Clip pushes and pops are not draws: five recorded calls become three here, and the clip
    // shows up as a property of the text draw.
    ASSERT_EQ(out.Calls().size(), 3u);
    EXPECT_EQ(out.Calls()[0].kind, DrawCall::Kind::Sprite);
    EXPECT_EQ(out.Calls()[0].sprite.rect, f.box.rect);
    EXPECT_EQ(out.Calls()[1].kind, DrawCall::Kind::Text);
    EXPECT_EQ(out.Calls()[1].text.text, "灵台");
    ASSERT_TRUE(out.Calls()[1].clip.has_value());
    EXPECT_EQ(*out.Calls()[1].clip, f.clip);
    EXPECT_EQ(out.Calls()[2].kind, DrawCall::Kind::Mesh);
    EXPECT_EQ(out.Calls()[2].indices, f.indices);
    EXPECT_EQ(out.Width(), 540);
    EXPECT_EQ(out.ClearColor(), f.clear);
    EXPECT_EQ(out.FramesEnded(), 1);
    EXPECT_EQ(out.ClipDepth(), 0);
    EXPECT_EQ(rec.CallCount(), 5u);
}

}  // namespace
}  // namespace eng
