/*
 * Renders small canvases into a recorder and checks the draw calls: their order, their pixel
 * rectangles with y pointing down, and what is clipped, meshed or measured as text. The fixture's
 * canvas runs at half scale, so layout figures are halved before they are compared, and y is
 * flipped against the 960 pixel height. The recorder drops its old calls when a frame begins, so
 * the indices count from the start of the latest render.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

// Members are destroyed in reverse order, so clean resets the shared runners once before the
// canvas exists and again after it is gone.
struct RenderTest : ::testing::Test {
    uitest::CleanRunners clean;
    Canvas canvas{540, 960};  // half scale: layout units are two screen pixels
    uitest::RecordingRenderer r;
};

TEST_F(RenderTest, DrawsActiveNodesInOrderInScreenPixelsYDown) {
    Node* bg = uitest::Box(canvas.Root(), "bg", {0, 0, 1080, 1920});
    bg->GetComponent<Image>()->SetColor({10, 20, 30, 255});
    Node* top = uitest::Box(canvas.Root(), "top", {100, 1720, 200, 100});  // near the top edge
    // The fill leaves the recorded rectangle at its full size of 100x50 pixels.
    top->GetComponent<Image>()->SetFillAmount(0.25f);
    Node* label = top->AddChild("label");
    label->Rect().SetAnchors({0, 0}, {1, 1});
    label->Rect().SetSizeDelta({0, 0});
    label->AddComponent<Text>().SetText("灵台");
    uitest::Box(canvas.Root(), "hidden", {0, 0, 10, 10})->SetActive(false);

    canvas.Render(r);
    ASSERT_EQ(r.calls.size(), 3u);
    EXPECT_EQ(r.calls[0].kind, "sprite");
    EXPECT_EQ(r.calls[0].rect, (RectF{0, 0, 540, 960}));
    EXPECT_EQ(r.calls[0].color, (Color{10, 20, 30, 255}));
    EXPECT_EQ(r.calls[1].rect, (RectF{50, 50, 100, 50}));  // y down: 960 - (860 + 50)
    EXPECT_EQ(r.calls[2].kind, "text");
    EXPECT_EQ(r.calls[2].text, "灵台");
    EXPECT_FLOAT_EQ(r.calls[2].pixelSize, 20);  // 40 layout units at half scale
    EXPECT_EQ(r.frames, 1);
}

TEST_F(RenderTest, ScrollViewportClipsItsContent) {
    Node* view = uitest::Box(canvas.Root(), "view", {0, 0, 500, 500});
    auto& sr = view->AddComponent<ScrollRect>();
    Node* content = uitest::Box(*view, "content", {0, 0, 500, 1000});
    sr.SetContent(content);
    canvas.Render(r);
    // The expected order is the view's own sprite, push, the content's sprite, pop. The view's
    // image is drawn before the clip starts.
    ASSERT_EQ(r.calls.size(), 4u);
    EXPECT_EQ(r.calls[1].kind, "push");
    // The 500 unit square is 250 pixels wide and sits at the bottom, so its top edge is 960 - 250
    // = 710.
    EXPECT_EQ(r.calls[1].rect, (RectF{0, 710, 250, 250}));
    EXPECT_EQ(r.calls[2].kind, "sprite");
    EXPECT_EQ(r.calls[3].kind, "pop");
}

// The pivot is at pixel (270, 480). A vertex 100 units to the right lands 50 pixels further at x
// 320, and one 100 units up lands at y 430.
TEST_F(RenderTest, MeshVerticesAreRelativeToThePivot) {
    struct Tri : MeshGraphic {
        int builds = 0;
        void BuildMesh(MeshBuilder& mb) override {
            ++builds;
            int a = mb.AddVert({0, 0}, {255, 0, 0, 255});
            int b = mb.AddVert({100, 0}, {0, 255, 0, 255});
            int c = mb.AddVert({0, 100}, {0, 0, 255, 128});
            mb.AddTriangle(a, b, c);
            mb.AddTriangle(a, b, 7);  // out of range: dropped
        }
    };
    Node* n = canvas.Root().AddChild("chart");  // centred pivot in the middle of the screen
    auto& tri = n->AddComponent<Tri>();
    canvas.Render(r);
    canvas.Render(r);
    EXPECT_EQ(tri.builds, 1);  // rebuilt only when marked
    // The second render draws the mesh again from the vertices already built.
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& m = r.calls[0];
    EXPECT_EQ(m.indices, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m.verts[0].pos, (Vec2{270, 480}));
    EXPECT_EQ(m.verts[1].pos, (Vec2{320, 480}));
    EXPECT_EQ(m.verts[2].pos, (Vec2{270, 430}));  // up in layout is up on screen
    EXPECT_EQ(m.verts[2].color.a, 128);
    tri.SetVerticesDirty();
    canvas.Render(r);
    EXPECT_EQ(tri.builds, 2);
}

TEST_F(RenderTest, TextMeasuresItsPreferredSizeAndFits) {
    if (!Fonts::EnsureLoaded()) GTEST_SKIP() << "no font on this machine";
    Node* n = canvas.Root().AddChild("tip");
    n->Rect().SetSizeDelta({0, 0});
    auto& t = n->AddComponent<Text>();
    t.SetFit(true, true);
    t.SetText("");
    // Layout is forced here because the size is read without rendering a frame.
    n->Rect().ForceRebuild();
    EXPECT_FLOAT_EQ(n->Rect().Width(), 0);
    t.SetText("道友请留步，天劫将至");
    n->Rect().ForceRebuild();
    float w = n->Rect().Width();
    EXPECT_GT(w, 0);
    EXPECT_NEAR(w, t.PreferredWidth(), 1e-3);
    EXPECT_NEAR(n->Rect().Height(), t.PreferredHeight(), 1e-3);
    // Measured at the drawn pixel size and scaled back to layout units.
    Vec2 px = MeasureText(t.GetText(), 20, 0);
    // The text is 40 layout units high, hence 20 pixels, and doubling undoes the half scale.
    EXPECT_NEAR(w, px.x * 2, 1e-3);
    t.SetText("道友请留步，天劫将至，道友请留步");
    n->Rect().ForceRebuild();
    EXPECT_GT(n->Rect().Width(), w);

    // Wrapping at a fixed width makes the text taller.
    Node* box = canvas.Root().AddChild("box");
    box->Rect().SetSizeDelta({200, 0});
    auto& b = box->AddComponent<Text>();
    b.SetText(t.GetText());
    // Only the height follows the text; the width stays at 200 and forces the line breaks.
    b.SetFit(false, true);
    box->Rect().ForceRebuild();
    // The tip is as wide as its text needs, so 1.5 times its height can only be passed by wrapped
    // lines.
    EXPECT_GT(box->Rect().Height(), n->Rect().Height() * 1.5f);
}

}  // namespace
