/*
 * Scrolls by changing the content's anchoredPosition, while limits and normalized values are
 * worked out from the world rectangles of content and viewport. ScrollBy and Update move or check
 * the content, then call Clamp and ReportIfMoved in that order, so listeners get the corrected
 * position. SetNormalizedPosition computes a position within the limits itself and then reports.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/ui/Node.h"

namespace eng {

void ScrollRect::Awake() { Viewport()->SetClipsChildren(true); }

void ScrollRect::SetContent(Node* n) {
    content_ = n;
    // The current position counts as reported, so attaching content fires no event by itself.
    reported_ = n != nullptr;
    if (n) lastReported_ = n->Rect().AnchoredPosition();
}

void ScrollRect::SetViewport(Node* n) {
    viewport_ = n;
    // Without an own viewport the fallback is this component's node, which must exist first; Awake
    // sets the clipping in any case.
    if (node_ptr()) Viewport()->SetClipsChildren(true);
}

Node* ScrollRect::Viewport() const { return viewport_ ? viewport_ : &node(); }

Vec2 ScrollRect::NormalizedPosition() const {
    if (!content_) return {0, 1};
    RectF v = Viewport()->Rect().WorldRect();
    RectF c = content_->Rect().WorldRect();
    // An axis where the content fits has no travel to divide by and reads as left or top. For a
    // view from 0 to 100 and content 300 high, c.y = -200 (tops level) gives 200 / 200 = 1 and c.y
    // = 0 gives 0.
    Vec2 out{0, 1};
    if (c.w > v.w) out.x = std::clamp((v.x - c.x) / (c.w - v.w), 0.f, 1.f);
    if (c.h > v.h) out.y = std::clamp((v.y - c.y) / (c.h - v.h), 0.f, 1.f);
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    if (!content_) return;
    RectF v = Viewport()->Rect().WorldRect();
    RectF c = content_->Rect().WorldRect();
    p.x = std::clamp(p.x, 0.f, 1.f);
    p.y = std::clamp(p.y, 0.f, 1.f);
    float wantX = c.w > v.w ? v.x - p.x * (c.w - v.w) : v.x;
    float wantY = c.h > v.h ? v.y - p.y * (c.h - v.h) : v.y + v.h - c.h;
    Vec2 d{horizontal_ ? wantX - c.x : 0.f, vertical_ ? wantY - c.y : 0.f};
    RectTransform& r = content_->Rect();
    Vec2 ws = content_->Parent() ? content_->Parent()->Rect().WorldScale() : Vec2{1, 1};
    // World pixels become the parent's layout units: 30 pixels at scale 1.5 are 20 units. A zero
    // scale has no such conversion, so the content stays put.
    if (ws.x != 0 && ws.y != 0) r.SetAnchoredPosition(r.AnchoredPosition() + Vec2{d.x / ws.x, d.y / ws.y});
    ReportIfMoved();
}

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }

void ScrollRect::ScrollBy(Vec2 d) {
    if (!content_) return;
    RectTransform& r = content_->Rect();
    Vec2 ws = content_->Parent() ? content_->Parent()->Rect().WorldScale() : Vec2{1, 1};
    if (ws.x == 0 || ws.y == 0) return;
    Vec2 local{horizontal_ ? d.x / ws.x : 0.f, vertical_ ? d.y / ws.y : 0.f};
    r.SetAnchoredPosition(r.AnchoredPosition() + local);
    Clamp();
    ReportIfMoved();
}

// Keeps the content covering the viewport; content smaller than the view
// sits at its top (left).
void ScrollRect::Clamp() {
    if (!content_) return;
    RectF v = Viewport()->Rect().WorldRect();
    RectF c = content_->Rect().WorldRect();
    Vec2 d{};
    // With a view from 0 to 100 and content 300 high, c.y = 20 leaves a gap below and moves by
    // -20; c.y = -250 puts the top at 50 and moves by +50.
    if (vertical_) {
        if (c.h <= v.h)
            d.y = (v.y + v.h) - (c.y + c.h);
        else if (c.y > v.y)
            d.y = v.y - c.y;
        else if (c.y + c.h < v.y + v.h)
            d.y = (v.y + v.h) - (c.y + c.h);
    }
    if (horizontal_) {
        if (c.w <= v.w)
            d.x = v.x - c.x;
        else if (c.x > v.x)
            d.x = v.x - c.x;
        else if (c.x + c.w < v.x + v.w)
            d.x = (v.x + v.w) - (c.x + c.w);
    }
    if (d.x == 0 && d.y == 0) return;
    RectTransform& r = content_->Rect();
    Vec2 ws = content_->Parent() ? content_->Parent()->Rect().WorldScale() : Vec2{1, 1};
    if (ws.x != 0 && ws.y != 0) r.SetAnchoredPosition(r.AnchoredPosition() + Vec2{d.x / ws.x, d.y / ws.y});
}

void ScrollRect::ReportIfMoved() {
    if (!content_) return;
    Vec2 pos = content_->Rect().AnchoredPosition();
    if (reported_ && pos == lastReported_) return;
    // Stored before the event, so a listener that scrolls again compares against this position and
    // not an older one.
    reported_ = true;
    lastReported_ = pos;
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnDrag(const PointerEvent& e) { ScrollBy(e.delta); }

void ScrollRect::OnRectComputed() {}

// Polling here also catches content that other code has moved or resized.
void ScrollRect::Update(double) {
    if (!content_) return;
    Clamp();  // the content may have shrunk
    ReportIfMoved();
}

void ScrollRect::RemapNodes(const NodeRemap& map) {
    if (content_) content_ = map(content_);
    if (viewport_) viewport_ = map(viewport_);
    // A remapped component starts with its content's position as already reported, as in
    // SetContent.
    reported_ = content_ != nullptr;
    if (content_) lastReported_ = content_->Rect().AnchoredPosition();
}

}  // namespace eng
