/*
 * Draws the chart in coordinates around the node's pivot. BuildMesh empties two scratch lists,
 * lets BuildGrid fill one with line quads and BuildData the other with filled triangles, then
 * hands both to the mesh builder. Grid, data corners and label points all take their direction
 * from AxisDirection, which keeps them aligned. AddData and ClearData mark the vertices dirty
 * themselves; SetMaxValue does not, so set the scale before adding the data it belongs to.
 */
#include "game/shell/ui/RadarMap.h"

#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace lingtai {

eng::Color RadarColor::ToColor32() const {
    auto ch = [](float v) {
        float c = std::clamp(v, 0.f, 1.f) * 255.f;
        return static_cast<uint8_t>(std::nearbyint(c));  // default rounding: halves to even
    };
    return eng::Color{ch(r), ch(g), ch(b), ch(a)};
}

RadarColor RadarColor::FromColor32(eng::Color c) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

void RadarMap::AddData(std::vector<eng::Vec2> points) {
    dataList.push_back(std::move(points));
    SetVerticesDirty();
}

void RadarMap::ClearData() {
    dataList.clear();
    SetVerticesDirty();
}

// Needs attrPoint to be at least 1, since it divides by it; BuildGrid and BuildData check that
// first. With 5 axes, k = 0 gives -72 degrees and the direction (0.95, 0.31), right and slightly
// up, while k = 4 gives a full turn, straight up.
eng::Vec2 RadarMap::AxisDirection(int32_t k) const {
    // The up vector turned clockwise by 360/n degrees per axis, axis 0 one step past up.
    float degrees = -360.f / static_cast<float>(attrPoint) * static_cast<float>(k + 1);
    float rad = degrees * (std::numbers::pi_v<float> / 180.f);
    return {-std::sin(rad), std::cos(rad)};
}

eng::Vec2 RadarMap::GetAxisPoint(int32_t k) const { return AxisDirection(k) * static_cast<float>(radius); }

eng::Vec2 RadarMap::GetLabelPoint(int32_t k, int32_t extra) const {
    return AxisDirection(k) * static_cast<float>(radius + extra);
}

eng::Vec2 RadarMap::GetNormal(eng::Vec2 d) {
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // The unit vector a quarter turn clockwise from d: (0, 1) gives (1, 0). Points that nearly
    // coincide give zero instead of a division by a tiny length, and their line shrinks to
    // nothing.
    if (len > 1e-5f) return eng::Vec2{d.y, -d.x} * (1.f / len);
    return {0, 0};
}

std::array<eng::Vec2, 4> RadarMap::GetLineCorners(eng::Vec2 a, eng::Vec2 b, float width) {
    eng::Vec2 m = GetNormal(b - a) * width;
    return {a + m, a - m, b + m, b - m};
}

void RadarMap::SetLineQuad(eng::Vec2 a, eng::Vec2 b, float width, Quad& quad) {
    eng::Vec2 m = GetNormal(b - a) * width;
    quad.v[0].pos = a + m;
    quad.v[1].pos = a - m;
    quad.v[2].pos = b - m;
    quad.v[3].pos = b + m;
}

void RadarMap::AddLine(eng::Vec2 a, eng::Vec2 b, float width, eng::Color ca, eng::Color cb) {
    Quad q;
    SetLineQuad(a, b, width, q);
    q.v[0].color = q.v[1].color = ca;
    q.v[2].color = q.v[3].color = cb;
    lineQuads.push_back(q);
}

void RadarMap::BuildGrid() {
    const int32_t n = attrPoint;
    if (n < 1) return;
    const float w = bglineWidth;
    const eng::Color full = bglineColor.ToColor32();
    for (int32_t k = 0; k < n; ++k)
        AddLine({0, 0}, GetAxisPoint(k), w, bglineColor.WithAlpha(0.4f).ToColor32(), full);
    struct Ring {
        float at, width, alpha;
    };
    // A negative alpha marks the outer ring, which keeps the line colour's own alpha and the full
    // width.
    const Ring rings[] = {{0.25f, w * 0.5f, 0.3f}, {0.5f, w * 0.5f, 0.5f}, {0.75f, w * 0.5f, 0.75f}, {1.f, w, -1.f}};
    for (const Ring& ring : rings) {
        eng::Color c = ring.alpha < 0 ? full : bglineColor.WithAlpha(ring.alpha).ToColor32();
        for (int32_t k = 0; k < n; ++k) {
            // The modulo closes the ring: with 5 axes the last segment joins axis 4 to axis 0.
            AddLine(GetAxisPoint(k) * ring.at, GetAxisPoint((k + 1) % n) * ring.at, ring.width, c, c);
        }
    }
}

void RadarMap::BuildData() {
    // Without axes or a scale there is nothing to plot.
    if (attrPoint < 1 || maxValue <= 0) return;
    const eng::Color rim = datelineColor.ToColor32();
    const eng::Color centre = datelineColor.WithAlpha(0.9f).ToColor32();
    const float maxV = static_cast<float>(maxValue);
    for (const auto& poly : dataList) {
        const size_t count = poly.size();
        corners.clear();
        for (size_t m = 0; m < count; ++m) {
            // Just x carries the value; y is not read. At radius 100 and maxValue 100, an x of 50
            // lands halfway along axis m, and an x of 130 is held at the rim.
            float v = std::clamp(poly[m].x, 0.f, maxV);
            corners.push_back(GetAxisPoint(static_cast<int32_t>(m)) * (v / maxV));
        }
        for (size_t m = 0; m < count; ++m) {
            dataVerts.push_back({{0, 0}, centre});
            dataVerts.push_back({corners[(m + 1) % count], rim});
            dataVerts.push_back({corners[m], rim});
        }
    }
}

void RadarMap::BuildMesh(eng::MeshBuilder& mb) {
    mb.Clear();
    dataVerts.clear();
    lineQuads.clear();
    BuildGrid();
    BuildData();
    mb.AddTriangleStream(dataVerts);
    for (const Quad& q : lineQuads) mb.AddQuad(q.v);
}

void RadarMap::RegisterLayoutType() {
    eng::LayoutLoader::RegisterComponent("RadarMap", [](eng::Node& n, eng::LayoutAttrs& a) {
        auto& r = n.AddComponent<RadarMap>();
        // The field's present value is passed as the fallback, so an attribute the layout omits
        // keeps its default. The colours ask Has first for the same reason.
        r.bglineWidth = a.Float("bglineWidth", r.bglineWidth);
        if (a.Has("bglineColor")) r.bglineColor = RadarColor::FromColor32(a.ColorOf("bglineColor", eng::Color{}));
        if (a.Has("datelineColor"))
            r.datelineColor = RadarColor::FromColor32(a.ColorOf("datelineColor", eng::Color{}));
        r.attrPoint = a.Int("attrPoint", r.attrPoint);
        r.radius = a.Int("radius", r.radius);
    });
}

}  // namespace lingtai
