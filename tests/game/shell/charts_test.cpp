// The chart widgets: radar axes, normals and line quads, the grid and data
// mesh with its colours, the aptitude labels, and the spirit-root bar.
#include "engine/core/Assets.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/shell/ui/AptitudeRadar.h"
#include "game/shell/ui/LinggenBar.h"
#include "game/shell/ui/RadarMap.h"
#include "game/shell/TextTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace lingtai {
namespace {

constexpr float kPi = 3.14159265358979f;

// The default tolerance of 0.001 absorbs float error from the sines and cosines; callers pass 0
// where the result must be exact, such as the zero vector for a degenerate line.
void ExpectNear(eng::Vec2 got, eng::Vec2 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

// Clockwise from straight up, in [0, 360).
float BearingDegrees(eng::Vec2 p) {
    // The arguments are swapped from the usual atan2(y, x), which measures from up and turns
    // clockwise: (1, 0) gives 90, while (-1, 0) gives -90 and is lifted to 270 by the next line.
    float d = std::atan2(p.x, p.y) * 180.f / kPi;
    return d < 0 ? d + 360.f : d;
}

// Inverse of BearingDegrees: sine goes to x and cosine to y, so 0 degrees is (0, r) and 90 degrees
// is (r, 0).
eng::Vec2 Polar(float degreesClockwiseFromUp, float r) {
    float rad = degreesClockwiseFromUp * kPi / 180.f;
    return {std::sin(rad) * r, std::cos(rad) * r};
}

TEST(RadarGeometry, AxesTurnClockwiseFromOneStepPastUp) {
    struct Case {
        int n, k;
        float degrees;
    };
    // Axis k of n stands at (k + 1) * 360 / n degrees. With n = 5, k = 0 gives 72 and k = 4 gives
    // 360, which is straight up again; k = 5 lands on 72 like k = 0.
    for (Case c : {Case{5, 0, 72}, Case{5, 1, 144}, Case{5, 3, 288}, Case{5, 4, 0}, Case{4, 0, 90}, Case{4, 1, 180},
                   Case{3, 0, 120}, Case{5, 5, 72} /* past the last axis: wraps */}) {
        RadarMap r;
        r.attrPoint = c.n;
        // The length 100 is the default radius, which this case leaves untouched.
        ExpectNear(r.GetAxisPoint(c.k), Polar(c.degrees, 100));
    }
    // Default radar: labels 106 units out at 72, 144, 216, 288 and 360 degrees.
    RadarMap r;
    for (int i = 0; i < 5; ++i) {
        eng::Vec2 p = r.GetLabelPoint(i, 6);
        EXPECT_NEAR(std::hypot(p.x, p.y), 106.f, 1e-3f);
        // The last label lies on the seam between 360 and 0, where rounding may yield 359.9999 or
        // 0. Adding 0.01 before the fmod pushes both readings past the seam, so they compare as
        // about 0.01 instead of differing by a full turn.
        EXPECT_NEAR(std::fmod(BearingDegrees(p) + 0.01f, 360.f), std::fmod(72.f * (i + 1), 360.f) + 0.01f, 1e-2f);
    }
}

TEST(RadarGeometry, NormalsAndLineCorners) {
    // The normal is the direction turned a quarter clockwise and scaled to length one: (3, 4)
    // becomes (4, -3) / 5. Vectors too short to normalise, the next two cases, give exactly zero
    // rather than a huge or undefined result.
    ExpectNear(RadarMap::GetNormal({3, 4}), {0.8f, -0.6f}, 1e-6f);
    ExpectNear(RadarMap::GetNormal({1e-6f, 0}), {0, 0}, 0);
    ExpectNear(RadarMap::GetNormal({0, 0}), {0, 0}, 0);

    // The width is the offset to either side of the line, so a width of 2 makes a strip 4 units
    // across. The corners come in pairs, two at the start and then two at the end.
    auto c = RadarMap::GetLineCorners({0, 0}, {0, 10}, 2);
    ExpectNear(c[0], {2, 0});
    ExpectNear(c[1], {-2, 0});
    ExpectNear(c[2], {2, 10});
    ExpectNear(c[3], {-2, 10});
    // The quad goes round: a + m, a - m, b - m, b + m.
    RadarMap::Quad q;
    // The last two corners swap places compared with GetLineCorners, because a quad needs its
    // corners in outline order; in pair order its sides would cross.
    RadarMap::SetLineQuad({0, 0}, {0, 10}, 2, q);
    ExpectNear(q.v[0].pos, {2, 0});
    ExpectNear(q.v[1].pos, {-2, 0});
    ExpectNear(q.v[2].pos, {-2, 10});
    ExpectNear(q.v[3].pos, {2, 10});
}

TEST(RadarColor, ChannelsClampAndRoundHalvesToEven) {
    // Scaled by 255, 0.5 is 127.5 and goes up to 128, while 0.3 is 76.5 and goes down to 76: a
    // half moves to the even neighbour. The inner parentheses keep the commas in the braces from
    // splitting the macro's arguments.
    EXPECT_EQ((RadarColor{-0.5f, 1.5f, 0.5f, 0.3f}.ToColor32()), (eng::Color{0, 255, 128, 76}));
    EXPECT_EQ((RadarColor{0.4f, 0.75f, 0.9f, 1}.ToColor32()), (eng::Color{102, 191, 230, 255}));
}

TEST(RadarMesh, GridIsAxesThenFourRingsWithTheirWidthsAndAlphas) {
    RadarMap r;
    r.bglineColor = {1, 0, 0, 1};
    const auto& mesh = r.Mesh();
    // Five axes and four rings of five sides make 25 lines, with four vertices and two triangles
    // per line.
    ASSERT_EQ(mesh.Vertices().size(), 5u * 5u * 4u);
    ASSERT_EQ(mesh.Indices().size(), 5u * 5u * 6u);
    ASSERT_EQ(r.lineQuads.size(), 25u);
    auto P = [&](int k) { return r.GetAxisPoint(k); };
    struct Line {
        int quad;
        eng::Vec2 a, b;
        float width;
        uint8_t alphaA, alphaB;
    };
    // Quads 0 to 4 are the axes, and then come five per ring from the innermost outward, so ring j
    // starts at quad 5 * (j + 1). The alphas are 0.4, 0.3, 0.5, 0.75 and 1 times 255; the axes and
    // the outer ring have width 2, the inner rings width 1.
    const Line lines[] = {
        {0, {0, 0}, P(0), 2, 102, 255},          // axis 0: faint at the centre
        {4, {0, 0}, P(4), 2, 102, 255},          // the last axis points up
        {5, P(0) * 0.25f, P(1) * 0.25f, 1, 76, 76},
        {10, P(0) * 0.5f, P(1) * 0.5f, 1, 128, 128},
        {15, P(0) * 0.75f, P(1) * 0.75f, 1, 191, 191},
        {20, P(0), P(1), 2, 255, 255},
        {24, P(4), P(0), 2, 255, 255},           // the outer ring closes
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(l.quad);
        RadarMap::Quad want;
        RadarMap::SetLineQuad(l.a, l.b, l.width, want);
        const RadarMap::Quad& got = r.lineQuads[l.quad];
        for (int i = 0; i < 4; ++i) {
            ExpectNear(got.v[i].pos, want.v[i].pos);
            // SetLineQuad puts the two corners of end a first, so vertices 0 and 1 take the alpha
            // of a and vertices 2 and 3 that of b. This is what makes an axis fade toward the
            // centre.
            EXPECT_EQ(got.v[i].color, (eng::Color{255, 0, 0, i < 2 ? l.alphaA : l.alphaB}));
            // The index works because no data has been added; a data polygon would put its own
            // vertices ahead of the lines.
            ExpectNear(mesh.Vertices()[l.quad * 4 + i].pos, want.v[i].pos);
        }
    }

    RadarMap none;
    // A chart without axes yields an empty mesh even when it holds data, so no angle is derived
    // from a division by zero.
    none.attrPoint = 0;
    none.AddData({{10, 0}});
    EXPECT_TRUE(none.Mesh().Vertices().empty());
    RadarMap three;
    three.attrPoint = 3;
    EXPECT_EQ(three.Mesh().Vertices().size(), 3u * 5u * 4u);
}

TEST(RadarMesh, DataIsAFanUnderTheLinesClampedToTheRings) {
    RadarMap r;
    r.maxValue = 40;
    EXPECT_EQ(r.Mesh().Vertices().size(), 100u);
    // Mesh() rebuilds when the vertices are dirty and clears the mark; AddData sets it again. Code
    // that changes the chart has to leave it marked, or the old mesh stays.
    EXPECT_FALSE(r.VerticesDirty()) << "built once until marked again";
    // The x of a point is its value and the y is ignored. Against a maximum of 40, 20 reaches half
    // the axis, -5 is held at the centre and 100 at the outer ring.
    r.AddData({{20, 100}, {-5, 0}, {100, 0}, {40, 0}, {0, 0}});
    EXPECT_TRUE(r.VerticesDirty());
    const auto& v = r.Mesh().Vertices();
    ASSERT_EQ(v.size(), 15u + 100u);
    const eng::Vec2 Q[5] = {r.GetAxisPoint(0) * 0.5f, {0, 0}, r.GetAxisPoint(2), r.GetAxisPoint(3), {0, 0}};
    // Triangle m is centre, point m + 1, point m, so the last one wraps to point 0 and closes the
    // polygon. The centre is slightly more transparent, with alpha 230 against 255 at the rim.
    for (int m = 0; m < 5; ++m) {
        SCOPED_TRACE(m);
        ExpectNear(v[m * 3].pos, {0, 0});
        EXPECT_EQ(v[m * 3].color, (eng::Color{0, 0, 255, 230}));
        ExpectNear(v[m * 3 + 1].pos, Q[(m + 1) % 5]);
        ExpectNear(v[m * 3 + 2].pos, Q[m]);
        EXPECT_EQ(v[m * 3 + 1].color, (eng::Color{0, 0, 255, 255}));
    }
    // The lines follow the data.
    ExpectNear(v[15].pos, r.lineQuads[0].v[0].pos);

    // More points than axes wrap round; two polygons both draw.
    r.ClearData();
    r.AddData(std::vector<eng::Vec2>(7, eng::Vec2{40, 0}));
    r.AddData(std::vector<eng::Vec2>(5, eng::Vec2{20, 0}));
    ASSERT_EQ(r.Mesh().Vertices().size(), (7u + 5u) * 3u + 100u);
    // Point 5 of the seven-point polygon is the third vertex of triangle 5, at index 17. With five
    // axes it falls on axis 0, and 40 of 40 puts it at the full radius.
    ExpectNear(r.Mesh().Vertices()[5 * 3 + 2].pos, r.GetAxisPoint(0));
    r.ClearData();
    EXPECT_EQ(r.Mesh().Vertices().size(), 100u);
}

TEST(RadarMesh, LayoutSetsTheFieldsAndKeepsDefaultsElsewhere) {
    // The layout names the component by a string, so the type is registered before the loader
    // reads it.
    RadarMap::RegisterLayoutType();
    eng::LayoutLoader loader;
    ASSERT_EQ(loader.AddLayout("Radars", R"(<Layout>
  <Node name="a"><Component type="RadarMap" bglineWidth="3" bglineColor="#ff000080" attrPoint="6" radius="150"/></Node>
  <Node name="b"><Component type="RadarMap"/></Node>
</Layout>)"),
              "");
    std::string error;
    auto tree = loader.Build("Radars", &error);
    ASSERT_TRUE(tree) << error;
    auto* a = tree->Find("a")->GetComponent<RadarMap>();
    auto* b = tree->Find("b")->GetComponent<RadarMap>();
    ASSERT_TRUE(a && b);
    EXPECT_FLOAT_EQ(a->bglineWidth, 3);
    // The eight-digit colour ends in its alpha: 80 in hexadecimal is 128.
    EXPECT_EQ(a->bglineColor.ToColor32(), (eng::Color{255, 0, 0, 128}));
    EXPECT_EQ(a->attrPoint, 6);
    EXPECT_EQ(a->radius, 150);
    EXPECT_FLOAT_EQ(b->bglineWidth, 2);
    EXPECT_EQ(b->bglineColor.ToColor32(), (eng::Color{0, 0, 0, 255}));
    EXPECT_EQ(b->datelineColor.ToColor32(), (eng::Color{0, 0, 255, 255}));
    EXPECT_EQ(b->attrPoint, 5);
    EXPECT_EQ(b->radius, 100);
}

// Loads the label texts for the widget tests. The work is in the constructor rather than in SetUp
// because the constructors of derived fixtures run after it and can already rely on the texts.
class TextsLoaded : public ::testing::Test {
protected:
    TextsLoaded() {
        eng::Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
        TextTable::LoadLanguage(LanguageId::cn);
    }
    // The text table is static, so it is emptied here to keep one test's language from reaching
    // the next.
    ~TextsLoaded() override { TextTable::Clear(); }
    // Builds the expected label through the table's own format, so the tests hold whatever wording
    // or punctuation that format uses.
    static std::string Label(const std::string& name, long v) {
        return TextTable::FormatWith(TextTable::GetLabelFormat(), name, v);
    }
};

// A radar node with five text labels under the child name the chart expects. The chart component
// comes last, when the radar and labels are in place, and each test calls Setup itself.
class AptitudeChart : public TextsLoaded {
protected:
    AptitudeChart() {
        radar = &root.AddComponent<RadarMap>();
        eng::Node* labels = root.AddChild(AptitudeRadar::kLabelRootName);
        for (int i = 0; i < 5; ++i)
            texts.push_back(&labels->AddChild("label_" + std::to_string(i))->AddComponent<eng::Text>());
        chart = &root.AddComponent<AptitudeRadar>();
    }
    eng::Node root{"radar"};
    RadarMap* radar = nullptr;
    AptitudeRadar* chart = nullptr;
    std::vector<eng::Text*> texts;
};

TEST_F(AptitudeChart, SetupPlacesLabelsBeyondTheAxesOnce) {
    chart->Setup();
    for (int i = 0; i < 5; ++i) ExpectNear(texts[i]->node().Rect().AnchoredPosition(), radar->GetLabelPoint(i, 6));
    radar->radius = 200;
    chart->Setup();
    // The labels stay at 100 + 6 although the radius is now 200: a second Setup does not place
    // them again, which would have put them at 206.
    EXPECT_NEAR(std::hypot(texts[0]->node().Rect().AnchoredPosition().x, texts[0]->node().Rect().AnchoredPosition().y),
                106.f, 1e-3f);
}

TEST_F(AptitudeChart, ShowsFiveAptitudesAgainstTheTalentCap) {
    chart->Setup();
    PeoInfo peo;
    const int values[5] = {20, 0, 40, 55, 7};
    for (int k = 0; k < 5; ++k) peo.SetAptitude(static_cast<AptitudeType>(k), values[k]);
    // Showing twice must replace the polygon, not stack a second one on top, as repeated
    // RadarMap::AddData calls would.
    for (int round = 0; round < 2; ++round) chart->ShowAptitudes(peo, 0);
    EXPECT_EQ(radar->maxValue, 40);
    ASSERT_EQ(radar->dataList.size(), 1u) << "exactly one polygon";
    for (int k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(radar->dataList[0][k].x, static_cast<float>(values[k]));
        EXPECT_EQ(texts[k]->GetText(), Label(JingjieInfo::GetAptitudeName(static_cast<AptitudeType>(k)), values[k]));
    }
    // The comparison above uses the same formatter on both sides, so this checks separately that
    // the number really appears in the text.
    EXPECT_NE(texts[0]->GetText().find("20"), std::string::npos);
    // Talent level 0 caps at 40: an aptitude of 20 reaches the 50 % ring, 55 the outer one.
    const auto& v = radar->Mesh().Vertices();
    // Index 2 is point 0 of the fan, at 20 / 40 of its axis; index 11 below is point 3, where 55
    // is held at 40.
    ExpectNear(v[2].pos, radar->GetAxisPoint(0) * 0.5f);
    ExpectNear(v[3 * 3 + 2].pos, radar->GetAxisPoint(3));

    chart->ShowAptitudes(peo, 2);
    EXPECT_EQ(radar->maxValue, 120);

    // Label values are cut toward zero.
    chart->ShowData({eng::Vec2{12.9f, 0}, {-3.7f, 0}, {0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(texts[0]->GetText(), Label(JingjieInfo::GetAptitudeName(AptitudeType::qg), 12));
    // Rounding down would give -4 here; cutting the fraction gives -3.
    EXPECT_EQ(texts[1]->GetText(), Label(JingjieInfo::GetAptitudeName(AptitudeType::ss), -3));
}

TEST_F(TextsLoaded, AptitudeRadarWithoutLabelsStillDraws) {
    eng::Node root("bare");
    auto& radar = root.AddComponent<RadarMap>();
    auto& chart = root.AddComponent<AptitudeRadar>();
    // With no label node present, Setup and ShowData skip the texts, and the polygon still reaches
    // the radar.
    chart.Setup();
    chart.ShowData({eng::Vec2{10, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 0}});
    EXPECT_EQ(radar.dataList.size(), 1u);
}

// A 400-unit bar with eight segments, and eight labels of the same names under a separate label
// node. Setup runs once the tree is complete, since it is what connects the bar to these children.
class SpiritRootBar : public TextsLoaded {
protected:
    SpiritRootBar() {
        root.Rect().SetSizeDelta({400, 40});
        eng::Node* labels = root.AddChild(LinggenBar::kLabelRootName);
        for (int m = 0; m < 8; ++m) {
            std::string name = "lg_" + std::to_string(m);
            segs.push_back(&root.AddChild(name)->AddComponent<eng::Image>());
            eng::Node* label = labels->AddChild(name);
            labelImgs.push_back(&label->AddComponent<eng::Image>());
            labelTexts.push_back(&label->AddChild(LinggenBar::kLabelTextName)->AddComponent<eng::Text>());
        }
        total = &root.AddChild(LinggenBar::kTotalName)->AddComponent<eng::Text>();
        bar = &root.AddComponent<LinggenBar>();
        bar->Setup();
    }
    // (inset from the left edge, width) of segment i.
    std::pair<float, float> Segment(int i) {
        const auto& r = segs[i]->node().Rect();
        EXPECT_EQ(r.AnchorMin().x, 0.f);
        EXPECT_EQ(r.AnchorMax().x, 0.f);
        // Both anchors sit on the left edge, so the anchored position is the pivot's distance from
        // it. Taking off the pivot's share of the width gives the left side: at x = 25 with width
        // 50 and pivot 0.5, the inset is 0.
        return {r.AnchoredPosition().x - r.SizeDelta().x * r.Pivot().x, r.SizeDelta().x};
    }
    eng::Node root{"bar"};
    LinggenBar* bar = nullptr;
    std::vector<eng::Image*> segs, labelImgs;
    std::vector<eng::Text*> labelTexts;
    eng::Text* total = nullptr;
};

TEST_F(SpiritRootBar, SetupColoursSegmentsAndLabelsByElement) {
    EXPECT_EQ(segs[0]->GetColor(), (eng::Color{255, 215, 0, 255}));
    EXPECT_EQ(labelImgs[0]->GetColor(), (eng::Color{255, 215, 0, 255}));
    EXPECT_EQ(segs[2]->GetColor(), (eng::Color{0, 128, 255, 255}));
    EXPECT_EQ(segs[6]->GetColor(), (eng::Color{138, 43, 226, 255}));
    EXPECT_EQ(labelImgs[7]->GetColor(), (eng::Color{210, 180, 140, 255}));
    EXPECT_EQ(bar->totalText, total);
}

TEST_F(SpiritRootBar, SegmentsStandSideBySideTruncatedToTheirShare) {
    // Cap 800 on a 400-wide bar: half a unit per point.
    bar->ShowPoints({100, 0, 51, 25, 3, 0, 0, 1}, 800);
    // Widths are cut to whole units: 51 points give 25.5 and so 25, and 1 point gives 0. Insets
    // add up the cut widths, not the exact shares, so the segments touch without gaps: 50 + 25 =
    // 75, then 75 + 12 = 87.
    const std::pair<float, float> want[8] = {{0, 50}, {50, 0}, {50, 25}, {75, 12}, {87, 1}, {88, 0}, {88, 0}, {88, 0}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        auto [inset, width] = Segment(i);
        EXPECT_FLOAT_EQ(inset, want[i].first);
        EXPECT_FLOAT_EQ(width, want[i].second);
    }
    // Labels follow the points and not the drawn width: the last element has a segment of width 0
    // but keeps its label because it holds 1 point.
    const bool shown[8] = {true, false, true, true, true, false, false, true};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(labelImgs[i]->node().ActiveSelf(), shown[i]) << i;
    EXPECT_EQ(labelTexts[2]->GetText(), Label(JingjieInfo::GetElementName(ElementType::shui), 51));
    EXPECT_EQ(total->GetText(), "180/800");

    // Every element at its own cap fills the bar; a hidden label comes back.
    bar->ShowPoints(std::vector<int32_t>(8, 25), JingjieInfo::GetLinggenTotalCap(0));
    auto [inset, width] = Segment(7);
    // Eight times 25 equals the cap of 200, so the segments are 50 wide and the last one ends
    // exactly at the bar's right edge.
    EXPECT_FLOAT_EQ(inset + width, 400);
    EXPECT_TRUE(labelImgs[1]->node().ActiveSelf());
    EXPECT_EQ(total->GetText(), "200/200");
}

}  // namespace
}  // namespace lingtai
