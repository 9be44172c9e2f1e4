/*
 * Turns anchors, pivot, offsets and scale into local and world rectangles on demand. Setters store
 * a value and call MarkDirty; getters of computed values call EnsureUpToDate, which starts
 * LayoutEngine::Run at the root when this node or an ancestor is dirty. LayoutNode then walks down
 * the flagged branches, and Compute derives each node from its parent's stored results, so parents
 * must come first. Component hooks run inside that walk.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/LayoutEngine.h"
#include "engine/ui/Node.h"

namespace eng {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

// dirty_ goes on this node alone, childDirty_ also on ancestors, as the trail LayoutNode follows
// from the root. Descendants stay unmarked: they are recomputed when Compute reports a change in
// their parent.
void RectTransform::MarkDirty() {
    dirty_ = true;
    for (Node* n = node_; n; n = n->parent_) {
        RectTransform& r = n->rect_;
        if (n != node_ && r.childDirty_) break;
        r.childDirty_ = true;
        if (n == LayoutEngine::current_) break;  // its children are visited next
    }
}

void RectTransform::SetAnchorMin(Vec2 v) { if (!(v == anchorMin_)) { anchorMin_ = v; MarkDirty(); } }
void RectTransform::SetAnchorMax(Vec2 v) { if (!(v == anchorMax_)) { anchorMax_ = v; MarkDirty(); } }
void RectTransform::SetAnchors(Vec2 min, Vec2 max) { SetAnchorMin(min); SetAnchorMax(max); }
void RectTransform::SetPivot(Vec2 v) { if (!(v == pivot_)) { pivot_ = v; MarkDirty(); } }
void RectTransform::SetAnchoredPosition(Vec2 v) { if (!(v == anchoredPosition_)) { anchoredPosition_ = v; MarkDirty(); } }
void RectTransform::SetSizeDelta(Vec2 v) { if (!(v == sizeDelta_)) { sizeDelta_ = v; MarkDirty(); } }
void RectTransform::SetLocalScale(Vec2 v) { if (!(v == localScale_)) { localScale_ = v; MarkDirty(); } }

Vec2 RectTransform::OffsetMin() const { return anchoredPosition_ - Mul(sizeDelta_, pivot_); }
Vec2 RectTransform::OffsetMax() const { return anchoredPosition_ + Mul(sizeDelta_, Vec2{1 - pivot_.x, 1 - pivot_.y}); }

// Moves the min corner and keeps the max one. With pivot 0.5, position 10 and sizeDelta 100 the
// offsets are -40 and 60; setting min to -20 gives d = 20, sizeDelta 80 and position 20, so max
// stays 20 + 40 = 60.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 d = v - OffsetMin();
    SetSizeDelta(sizeDelta_ - d);
    SetAnchoredPosition(anchoredPosition_ + Mul(d, Vec2{1 - pivot_.x, 1 - pivot_.y}));
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 d = v - OffsetMax();
    SetSizeDelta(sizeDelta_ + d);
    SetAnchoredPosition(anchoredPosition_ + Mul(d, pivot_));
}

void RectTransform::CopyFrom(const RectTransform& o) {
    anchorMin_ = o.anchorMin_;
    anchorMax_ = o.anchorMax_;
    pivot_ = o.pivot_;
    anchoredPosition_ = o.anchoredPosition_;
    sizeDelta_ = o.sizeDelta_;
    localScale_ = o.localScale_;
    MarkDirty();
}

void RectTransform::EnsureUpToDate() const {
    // A getter called from a hook reads stored values, which are still the previous ones for nodes
    // the walk has not reached.
    if (LayoutEngine::Running()) return;
    bool stale = false;
    for (Node* n = node_; n; n = n->parent_)
        if (n->rect_.dirty_) {
            stale = true;
            break;
        }
    if (stale) LayoutEngine::Run(*node_->Root());
}

RectF RectTransform::rect() const {
    EnsureUpToDate();
    return rect_;
}
Vec2 RectTransform::Size() const {
    EnsureUpToDate();
    return {rect_.w, rect_.h};
}
Vec2 RectTransform::WorldPosition() const {
    EnsureUpToDate();
    return worldPos_;
}
Vec2 RectTransform::WorldScale() const {
    EnsureUpToDate();
    return worldScale_;
}
RectF RectTransform::WorldRect() const {
    EnsureUpToDate();
    Vec2 p = worldPos_ + Mul(Vec2{rect_.x, rect_.y}, worldScale_);
    return RectF{p.x, p.y, rect_.w * worldScale_.x, rect_.h * worldScale_.y};
}
Vec2 RectTransform::LocalToWorld(Vec2 local) const {
    EnsureUpToDate();
    return worldPos_ + Mul(local, worldScale_);
}

void RectTransform::SetWorldPosition(Vec2 px) {
    EnsureUpToDate();
    Vec2 parentScale{1, 1};
    Vec2 parentPos{};
    if (Node* p = node_->parent_) {
        parentScale = p->rect_.worldScale_;
        parentPos = p->rect_.worldPos_;
    }
    if (parentScale.x == 0 || parentScale.y == 0) return;
    Vec2 wantLocal{(px.x - parentPos.x) / parentScale.x, (px.y - parentPos.y) / parentScale.y};
    // The position and localPivot_ shift one for one. With the parent at 100 and scale 2, a target
    // of 300 is local 100; a pivot now at 80 needs +20.
    SetAnchoredPosition(anchoredPosition_ + (wantLocal - localPivot_));
}

// Solves size = parentSize * anchor span + sizeDelta: parent 800, anchors 0.25 to 0.75 and size
// 500 give 500 - 400 = 100. With such stretched anchors the size still follows a later resize of
// the parent.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 parentSize{};
    if (Node* p = node_->parent_) parentSize = p->rect_.Size();
    Vec2 sd = sizeDelta_;
    if (axis == Axis::Horizontal)
        sd.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool atEnd = edge == Edge::Right || edge == Edge::Top;
    float a = atEnd ? 1.f : 0.f;
    Vec2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_, pos = anchoredPosition_;
    if (horizontal) {
        amin.x = amax.x = a;
        sd.x = size;
        // Right edge, inset 10, size 100, pivot 0.5: -10 - 50 = -60, which puts the right side at
        // -10.
        pos.x = atEnd ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    } else {
        amin.y = amax.y = a;
        sd.y = size;
        pos.y = atEnd ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    }
    SetAnchors(amin, amax);
    SetSizeDelta(sd);
    SetAnchoredPosition(pos);
}

void RectTransform::ForceRebuild() {
    if (LayoutEngine::Running()) return;
    LayoutEngine::Run(*node_->Root());
}

// ---- layout pass -------------------------------------------------------

bool LayoutEngine::Compute(Node& n) {
    RectTransform& r = n.rect_;
    RectF pr{};
    Vec2 pPos{}, pScale{1, 1};
    if (Node* p = n.parent_) {
        pr = p->rect_.rect_;
        pPos = p->rect_.worldPos_;
        pScale = p->rect_.worldScale_;
    }
    // The parent's rectangle is relative to its own pivot: 200 wide with pivot 0.5 starts at -100,
    // so anchors 0 to 1 span -100 to 100 and a sizeDelta of -20 leaves 180. Without a parent the
    // span is zero and the size is sizeDelta alone.
    Vec2 aMin{pr.x + r.anchorMin_.x * pr.w, pr.y + r.anchorMin_.y * pr.h};
    Vec2 aMax{pr.x + r.anchorMax_.x * pr.w, pr.y + r.anchorMax_.y * pr.h};
    Vec2 size = (aMax - aMin) + r.sizeDelta_;
    Vec2 ref{aMin.x + (aMax.x - aMin.x) * r.pivot_.x, aMin.y + (aMax.y - aMin.y) * r.pivot_.y};
    Vec2 localPivot = ref + r.anchoredPosition_;
    RectF rect{-r.pivot_.x * size.x, -r.pivot_.y * size.y, size.x, size.y};
    Vec2 worldScale = Mul(pScale, r.localScale_);
    Vec2 worldPos = pPos + Mul(pScale, localPivot);
    // Children read just these three results, so an unchanged outcome spares the subtree.
    // computed_ makes the first computation count even when it equals the defaults.
    bool changed = !r.computed_ || !(rect == r.rect_) || !(worldPos == r.worldPos_) || !(worldScale == r.worldScale_);
    r.rect_ = rect;
    r.localPivot_ = localPivot;
    r.worldPos_ = worldPos;
    r.worldScale_ = worldScale;
    r.computed_ = true;
    return changed;
}

void LayoutEngine::LayoutNode(Node& n, bool parentChanged) {
    RectTransform& r = n.rect_;
    // Cleared before hooks and children run, so that a mark made during the visit survives for the
    // next pass.
    r.childDirty_ = false;
    bool changed = false;
    Node* saved = current_;
    current_ = &n;  // restored below; Run resets it if a hook throws
    if (r.dirty_ || parentChanged) {
        for (size_t i = 0; i < n.components_.size(); ++i) n.components_[i]->OnBeforeLayout();
        // Cleared after the hooks, since a fitted Text resizes this node there and marks it again;
        // Compute reads the new size next.
        r.dirty_ = false;
        changed = Compute(n);
        for (size_t i = 0; i < n.components_.size(); ++i) n.components_[i]->OnRectComputed();
        r.dirty_ = false;
    }
    for (size_t i = 0; i < n.children_.size(); ++i) {
        Node& c = *n.children_[i];
        if (changed || c.rect_.childDirty_ || c.rect_.dirty_) LayoutNode(c, changed);
    }
    current_ = saved;
}

void LayoutEngine::Run(Node& root) {
    if (running_) return;
    running_ = true;
    struct Reset {
        ~Reset() {
            running_ = false;
            current_ = nullptr;
        }
    } reset;
    // A hook may mark a node the walk has already passed, which takes another pass. The cap ends
    // the loop when hooks keep marking nodes.
    for (int pass = 0; pass < 4 && (root.rect_.childDirty_ || root.rect_.dirty_); ++pass) LayoutNode(root, false);
    running_ = false;
}

}  // namespace eng
