/*
 * Places a node's active children in equal cells, row by row from the top left. Setters and child
 * changes only mark the rectangle dirty; OnRectComputed does the placing once the node's own
 * rectangle is known, while Columns and PreferredHeight repeat its arithmetic for sizing.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Node.h"

namespace eng {

// A component not yet attached has no node, so its setters just store the value.
void GridLayoutGroup::MarkDirty() {
    if (node_ptr()) node().Rect().MarkDirty();
}

void GridLayoutGroup::SetCellSize(Vec2 s) { if (!(s == cell_)) { cell_ = s; MarkDirty(); } }
void GridLayoutGroup::SetSpacing(Vec2 s) { if (!(s == spacing_)) { spacing_ = s; MarkDirty(); } }
void GridLayoutGroup::SetPadding(Padding p) { padding_ = p; MarkDirty(); }
void GridLayoutGroup::SetConstraintCount(int c) { if (c != columns_) { columns_ = std::max(0, c); MarkDirty(); } }
void GridLayoutGroup::SetChildAlignment(TextAlign a) { if (a != align_) { align_ = a; MarkDirty(); } }
void GridLayoutGroup::OnChildrenChanged() { MarkDirty(); }

namespace {
int CountActive(const Node& n) {
    int k = 0;
    for (size_t i = 0; i < n.ChildCount(); ++i) {
        Node* c = n.Child(i);
        if (c->ActiveSelf() && !c->IsDestroyed()) ++k;
    }
    return k;
}
}  // namespace

// The last column needs no trailing gap, so one spacing is added to the width: 320 available,
// cells of 100 and spacing 10 give floor(330 / 110) = 3. The result is at least 1, as
// PreferredHeight divides by it.
int GridLayoutGroup::Columns() const {
    if (columns_ > 0) return columns_;
    float avail = node().Rect().Width() - padding_.left - padding_.right;
    float pitch = cell_.x + spacing_.x;
    int fit = pitch > 0 ? static_cast<int>(std::floor((avail + spacing_.x) / pitch)) : 1;
    return std::max(1, fit);
}

float GridLayoutGroup::PreferredHeight() const {
    int n = CountActive(node());
    int cols = Columns();
    int rows = (n + cols - 1) / cols;
    return padding_.top + padding_.bottom + (rows > 0 ? rows * cell_.y + (rows - 1) * spacing_.y : 0.f);
}

void GridLayoutGroup::OnRectComputed() {
    Node& self = node();
    RectF r = self.Rect().rect();  // fresh: computed just before this hook
    int n = CountActive(self);
    if (n == 0) return;
    int cols = columns_ > 0 ? columns_ : std::max(1, static_cast<int>(std::floor(
        (r.w - padding_.left - padding_.right + spacing_.x) / std::max(1e-3f, cell_.x + spacing_.x))));
    int rows = (n + cols - 1) / cols;
    int usedCols = std::min(cols, n);
    float blockW = usedCols * cell_.x + (usedCols - 1) * spacing_.x;
    float blockH = rows * cell_.y + (rows - 1) * spacing_.y;
    float availW = r.w - padding_.left - padding_.right;
    float availH = r.h - padding_.top - padding_.bottom;
    // The enum is read as a 3 by 3 table, so its order matters: value 5 gives hx 1 and vy 0.5.
    int a = static_cast<int>(align_);
    float hx = (a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    float vy = (a / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
    float startX = padding_.left + (availW - blockW) * hx;
    float startY = padding_.top + (availH - blockH) * vy;
    int i = 0;
    for (size_t k = 0; k < self.ChildCount(); ++k) {
        Node* c = self.Child(k);
        if (!c->ActiveSelf() || c->IsDestroyed()) continue;
        int col = i % cols, row = i / cols;
        ++i;
        float x = startX + col * (cell_.x + spacing_.x);
        float y = startY + row * (cell_.y + spacing_.y);
        RectTransform& cr = c->Rect();
        Vec2 pv = cr.Pivot();
        cr.SetAnchors({0, 1}, {0, 1});
        cr.SetSizeDelta(cell_);
        // Offsets run from the parent's top left with y up, so going down is negative, and they
        // place the pivot: a 100 by 100 cell at x 0, y 110 with a centred pivot gets (50, -160).
        cr.SetAnchoredPosition({x + pv.x * cell_.x, -(y + (1 - pv.y) * cell_.y)});
    }
}

}  // namespace eng
