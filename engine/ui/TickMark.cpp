#include "engine/ui/TickMark.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Node.h"

namespace eng {

namespace {

// A stroke from a to b of the given width, as a quad.
void Stroke(MeshBuilder& mb, Vec2 a, Vec2 b, float width, Color c) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::hypot(dx, dy);
    if (!(len > 0)) return;
    const Vec2 n{-dy / len * width * 0.5f, dx / len * width * 0.5f};
    const MeshBuilder::Vertex quad[4] = {
        {{a.x + n.x, a.y + n.y}, c}, {{b.x + n.x, b.y + n.y}, c}, {{b.x - n.x, b.y - n.y}, c}, {{a.x - n.x, a.y - n.y}, c}};
    mb.AddQuad(quad);
}

}  // namespace

void TickMark::BuildMesh(MeshBuilder& mb) {
    const RectF r = node().Rect().rect();  // local, y up, relative to the pivot
    if (!(r.w > 0) || !(r.h > 0)) return;
    const float side = std::min(r.w, r.h);
    const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    auto at = [&](float u, float v) { return Vec2{centre.x + (u - 0.5f) * side, centre.y + (v - 0.5f) * side}; };
    const float width = side * 0.16f;
    const Color white{255, 255, 255, 255};  // the graphic's colour tints it
    const Vec2 start = at(0.14f, 0.52f), bottom = at(0.40f, 0.24f), end = at(0.88f, 0.80f);
    // The short stroke runs a little past the corner so the two meet without a notch.
    const float dx = bottom.x - start.x, dy = bottom.y - start.y, len = std::hypot(dx, dy);
    const Vec2 past{bottom.x + dx / len * width * 0.35f, bottom.y + dy / len * width * 0.35f};
    Stroke(mb, start, past, width, white);
    Stroke(mb, bottom, end, width, white);
}

}  // namespace eng
