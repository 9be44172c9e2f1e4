/*
 * Checks how anchors, pivot, anchored position and size delta combine into a world rectangle, and
 * how the canvas scale turns layout units into screen pixels. The tests build a small node tree,
 * set its transforms and read the result back; the subtree test counts recompute callbacks through
 * a component instead. World rectangles here have y pointing up, with the lower-left corner as
 * origin.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

using namespace eng;

namespace {

// Counts how often layout recomputes the rectangle of the node it is attached to.
struct Counter : Component {
    int computed = 0;
    void OnRectComputed() override { ++computed; }
};

// A side is the anchor span times the parent's side plus the size delta, and the pivot lands on
// the anchor point plus the anchored position. Third case: full-span anchors with a delta of -40
// give 960x1960, and the centred pivot leaves 20 on each side.
TEST(RectTransform, AnchorsPivotAndSizeGiveTheRect) {
    struct Case {
        Vec2 amin, amax, pivot, pos, size;
        RectF world;  // in the 1000x2000 parent whose lower-left is at (0,0)
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 975, 100, 50}},
        {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 1930, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 960, 1960}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 300}, {0, 1700, 1000, 300}},
        {{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {10, 10}, {985, 5, 10, 10}},
    };
    for (const Case& c : cases) {
        Node root("root");
        // Collapsed anchors make the size delta the whole size, so the parent is exactly 1000x2000
        // with its corner at the origin.
        root.Rect().SetAnchors({0, 0}, {0, 0});
        root.Rect().SetPivot({0, 0});
        root.Rect().SetSizeDelta({1000, 2000});
        Node* n = root.AddChild("n");
        n->Rect().SetAnchors(c.amin, c.amax);
        n->Rect().SetPivot(c.pivot);
        n->Rect().SetAnchoredPosition(c.pos);
        n->Rect().SetSizeDelta(c.size);
        EXPECT_EQ(n->Rect().WorldRect(), c.world) << c.world.x << "," << c.world.y;
    }
}

TEST(RectTransform, EdgeInsetsAndSizeWithAnchors) {
    Node root("root");
    root.Rect().SetAnchors({0, 0}, {0, 0});
    root.Rect().SetPivot({0, 0});
    root.Rect().SetSizeDelta({400, 200});
    Node* n = root.AddChild("n");
    n->Rect().SetAnchors({0, 0}, {1, 1});
    n->Rect().SetSizeDelta({0, 0});
    // The anchors span all 400 units, so a width of 100 means a size delta of -300; the height
    // must stay untouched.
    n->Rect().SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(n->Rect().Width(), 100);
    EXPECT_FLOAT_EQ(n->Rect().Height(), 200);

    n->Rect().SetPivot({0.5f, 0.5f});
    n->Rect().SetInsetAndSizeFromParentEdge(Edge::Left, 30, 80);
    EXPECT_EQ(n->Rect().WorldRect().x, 30);
    EXPECT_EQ(n->Rect().WorldRect().w, 80);
    n->Rect().SetInsetAndSizeFromParentEdge(Edge::Top, 10, 50);
    EXPECT_EQ(n->Rect().WorldRect().y, 200 - 10 - 50);
    EXPECT_EQ(n->Rect().WorldRect().h, 50);
}

TEST(RectTransform, WorldPositionFollowsCanvasScaleAndCanBeSet) {
    Canvas canvas(540, 960);  // half the reference: scale 0.5
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    Node* n = canvas.Root().AddChild("n");
    n->Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    n->Rect().SetSizeDelta({200, 100});
    n->Rect().SetAnchoredPosition({100, 0});
    EXPECT_EQ(n->Rect().WorldPosition(), (Vec2{270 + 50, 480}));
    // The pivot sits at x 320 and the 200x100 box covers 100x50 pixels, so its left edge is 320 -
    // 50 = 270.
    EXPECT_EQ(n->Rect().WorldRect(), (RectF{270, 455, 100, 50}));
    // The anchor is at pixel (270, 480). The target lies 480 pixels above it, which is 960 layout
    // units at scale 0.5.
    n->Rect().SetWorldPosition({270, 960});
    EXPECT_EQ(n->Rect().AnchoredPosition(), (Vec2{0, 960}));
}

TEST(RectTransform, LayoutRecomputesOnlyChangedSubtrees) {
    Canvas canvas;
    Node* a = canvas.Root().AddChild("a");
    Node* b = canvas.Root().AddChild("b");
    Node* a1 = a->AddChild("a1");
    auto& ca = a->AddComponent<Counter>();
    auto& cb = b->AddComponent<Counter>();
    auto& ca1 = a1->AddComponent<Counter>();
    canvas.Layout();
    // The first layout only supplies baselines; the checks compare differences from here on.
    int ra = ca.computed, rb = cb.computed, ra1 = ca1.computed;
    canvas.Layout();  // nothing changed
    EXPECT_EQ(ca.computed, ra);
    EXPECT_EQ(cb.computed, rb);
    a->Rect().SetAnchoredPosition({5, 5});
    canvas.Layout();
    EXPECT_EQ(ca.computed, ra + 1);
    EXPECT_EQ(ca1.computed, ra1 + 1);  // moved with its parent
    EXPECT_EQ(cb.computed, rb);        // untouched sibling
}

// The width and height ratios to 1080x1920 are blended as powers, not linearly: 1080x3840 has
// ratios 1 and 2, so a match of 0.5 gives the square root of 2 rather than 1.5.
TEST(CanvasScaler, MatchFactorIsClampedWhenBlended) {
    struct Case {
        float w, h, match, scale;
    } cases[] = {
        {1080, 1920, 0, 1}, {540, 960, 0.5f, 0.5f}, {2160, 1920, 0, 2}, {2160, 1920, 1, 1},
        {2160, 1920, 7, 1},  // above 1 blends as 1
        {2160, 1920, -3, 2}, // below 0 blends as 0
        {1080, 3840, 0.5f, std::sqrt(2.f)},
    };
    for (const Case& c : cases) {
        Canvas canvas(static_cast<int>(c.w), static_cast<int>(c.h));
        canvas.Scaler().SetMatchWidthOrHeight(c.match);
        EXPECT_EQ(canvas.Scaler().MatchWidthOrHeight(), c.match);  // kept as given
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5) << c.w << "x" << c.h << " match " << c.match;
        canvas.Layout();
        EXPECT_NEAR(canvas.Root().Rect().Width(), c.w / c.scale, 1e-2);
    }
}

TEST(Canvas, SafeAreaDefaultsToTheScreenAndCanBeSet) {
    Canvas canvas(1080, 2400);
    EXPECT_EQ(canvas.SafeArea(), (RectF{0, 0, 1080, 2400}));
    canvas.SetSafeArea({0, 80, 1080, 2250});
    EXPECT_EQ(canvas.SafeArea(), (RectF{0, 80, 1080, 2250}));
}

}  // namespace
