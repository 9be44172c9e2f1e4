/*
 * Records a frame over the previous one. Each draw method gets the slot at the current position
 * from Next, leaves it alone if it already holds the same call, and otherwise overwrites it and
 * sets changed_. BeginFrame rewinds the position and EndFrame trims the list, so Changed and
 * Replay describe a whole frame only after EndFrame.
 */
#include "engine/render/FrameRecorder.h"

#include "engine/core/Log.h"

namespace eng {

namespace {

// A field added to SpriteDraw has to be compared here as well, or a change in it alone would go
// unnoticed; the same holds for the two functions below.
bool SameSprite(const SpriteDraw& a, const SpriteDraw& b) {
    return a.rect == b.rect && a.color == b.color && a.fillAmount == b.fillAmount && a.sprite == b.sprite;
}

bool SameText(const TextDraw& a, const TextDraw& b) {
    return a.rect == b.rect && a.pixelSize == b.pixelSize && a.color == b.color && a.align == b.align &&
           a.wrap == b.wrap && a.text == b.text;
}

bool SameVertices(const std::vector<MeshVertex>& a, const std::vector<MeshVertex>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i].pos == b[i].pos) || !(a[i].color == b[i].color)) return false;
    return true;
}

}  // namespace

void FrameRecorder::BeginFrame(int width, int height, Color clear) {
    // A frame that never ended (its drawing threw) left its calls half
    // recorded and was not drawn: the next one is drawn whatever it holds.
    if (recording_) invalid_ = true;
    recording_ = true;
    changed_ = invalid_ || width != width_ || height != height_ || !(clear == clear_);
    // An Invalidate counts for one frame: it went into changed_ above and is used up here.
    invalid_ = false;
    width_ = width;
    height_ = height;
    clear_ = clear;
    // Only the position is reset. The old calls stay in calls_, as they are what the new ones are
    // compared with.
    count_ = 0;
}

FrameRecorder::Call& FrameRecorder::Next(Kind kind, bool& same) {
    if (count_ == calls_.size()) {
        calls_.emplace_back();
        calls_.back().kind = kind;
        same = false;
    } else {
        // A slot that changes kind still holds old data in its other fields, so `same` must come
        // out false to make the caller fill it.
        same = calls_[count_].kind == kind;
        calls_[count_].kind = kind;
    }
    return calls_[count_++];
}

void FrameRecorder::DrawSprite(const SpriteDraw& d) {
    bool same;
    Call& c = Next(Kind::Sprite, same);
    if (same && SameSprite(c.sprite, d)) return;
    changed_ = true;
    c.sprite = d;
}

void FrameRecorder::DrawText(const TextDraw& d) {
    bool same;
    Call& c = Next(Kind::Text, same);
    if (same && SameText(c.text, d)) return;
    changed_ = true;
    c.text = d;
}

void FrameRecorder::DrawMesh(const std::vector<MeshVertex>& vertices, const std::vector<int>& indices) {
    bool same;
    Call& c = Next(Kind::Mesh, same);
    if (same && c.indices == indices && SameVertices(c.vertices, vertices)) return;
    changed_ = true;
    c.vertices = vertices;
    c.indices = indices;
}

void FrameRecorder::PushClip(const RectF& r) {
    bool same;
    Call& c = Next(Kind::Push, same);
    if (same && c.clip == r) return;
    changed_ = true;
    c.clip = r;
}

void FrameRecorder::PopClip() {
    bool same;
    Next(Kind::Pop, same);
    if (!same) changed_ = true;
}

void FrameRecorder::EndFrame() {
    recording_ = false;
    // Catches a frame that stops early: if the last one had 5 calls and this one repeats the first
    // 3, no draw method saw a difference.
    if (count_ != calls_.size()) {
        changed_ = true;
        calls_.resize(count_);
    }
}

bool FrameRecorder::SavePng(const std::string& path) {
    LogError("screenshot {}: a recorded frame has no pixels", path);
    return false;
}

void FrameRecorder::Replay(Renderer& r) const {
    r.BeginFrame(width_, height_, clear_);
    for (size_t i = 0; i < count_; ++i) {
        const Call& c = calls_[i];
        switch (c.kind) {
            case Kind::Sprite: r.DrawSprite(c.sprite); break;
            case Kind::Text: r.DrawText(c.text); break;
            case Kind::Mesh: r.DrawMesh(c.vertices, c.indices); break;
            case Kind::Push: r.PushClip(c.clip); break;
            case Kind::Pop: r.PopClip(); break;
        }
    }
    r.EndFrame();
}

}  // namespace eng
