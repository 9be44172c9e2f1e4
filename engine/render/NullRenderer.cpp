/*
 * Keeps draw calls in a list instead of drawing them, and counts calls made out of order. The draw
 * methods build a DrawCall and pass it to Record, which adds the clip in force; BeginFrame empties
 * the list, so the calls stay readable after EndFrame until the next frame.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

RectF IntersectRect(const RectF& a, const RectF& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    // Edges that only touch count as empty: 0 to 10 and 10 to 20 give x0 = x1 = 10. Written as
    // negations so that a NaN edge ends here too.
    if (!(x1 > x0) || !(y1 > y0)) return {x0, y0, 0.f, 0.f};
    return {x0, y0, x1 - x0, y1 - y0};
}

void NullRenderer::BeginFrame(int width, int height, Color clear) {
    if (inFrame_) ++misuses_;
    inFrame_ = true;
    width_ = width;
    height_ = height;
    clear_ = clear;
    calls_.clear();
    clips_.clear();
    drawCount_ = 0;
    ++framesBegun_;
}

void NullRenderer::Record(DrawCall&& call) {
    ++drawCount_;
    if (!inFrame_) ++misuses_;
    if (!recording_) return;
    if (!clips_.empty()) call.clip = clips_.back();
    calls_.push_back(std::move(call));
}

void NullRenderer::DrawSprite(const SpriteDraw& d) {
    // With recording off an empty call is enough for Record to count, and the text or vertices are
    // not copied.
    if (!recording_) return Record({});
    DrawCall c;
    c.kind = DrawCall::Kind::Sprite;
    c.sprite = d;
    Record(std::move(c));
}

void NullRenderer::DrawText(const TextDraw& d) {
    if (!recording_) return Record({});
    DrawCall c;
    c.kind = DrawCall::Kind::Text;
    c.text = d;
    Record(std::move(c));
}

void NullRenderer::DrawMesh(const std::vector<MeshVertex>& vertices, const std::vector<int>& indices) {
    if (!recording_) return Record({});
    DrawCall c;
    c.kind = DrawCall::Kind::Mesh;
    c.vertices = vertices;
    c.indices = indices;
    Record(std::move(c));
}

void NullRenderer::PushClip(const RectF& r) {
    // Entries are stored already intersected, so the top one is the whole clip and popping it
    // brings back the outer one.
    clips_.push_back(clips_.empty() ? r : IntersectRect(clips_.back(), r));
}

void NullRenderer::PopClip() {
    if (clips_.empty()) {
        ++misuses_;
        return;
    }
    clips_.pop_back();
}

void NullRenderer::EndFrame() {
    if (!inFrame_ || !clips_.empty()) ++misuses_;
    inFrame_ = false;
    ++framesEnded_;
}

bool NullRenderer::SavePng(const std::string& path) {
    LogError("screenshot {}: this renderer keeps no pixels", path);
    return false;
}

// The pointers lead into calls_ and hold only until the next recorded draw or BeginFrame.
std::vector<const TextDraw*> NullRenderer::TextsContaining(std::string_view part) const {
    std::vector<const TextDraw*> out;
    for (const auto& c : calls_) {
        if (c.kind == DrawCall::Kind::Text && c.text.text.find(part) != std::string::npos) out.push_back(&c.text);
    }
    return out;
}

}  // namespace eng
