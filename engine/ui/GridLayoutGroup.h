#pragma once
// Places the active children in a grid of equal cells, row by row from the
// top-left, with spacing and padding. Fixed column count, or as many columns
// as fit the width when the count is 0. The block of cells is aligned in the
// padded area by childAlignment.
#include "engine/render/Renderer.h"
#include "engine/ui/Component.h"

namespace eng {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup : public Component {
public:
    Vec2 CellSize() const { return cell_; }
    void SetCellSize(Vec2 s);
    Vec2 Spacing() const { return spacing_; }
    void SetSpacing(Vec2 s);
    Padding GetPadding() const { return padding_; }
    void SetPadding(Padding p);
    int ConstraintCount() const { return columns_; }
    void SetConstraintCount(int columns);  // 0 = flexible
    TextAlign ChildAlignment() const { return align_; }
    void SetChildAlignment(TextAlign a);
    // Columns used for the current width and child count.
    int Columns() const;
    // Height the cells need (padding included).
    float PreferredHeight() const;

    void OnRectComputed() override;
    void OnChildrenChanged() override;
    const char* Kind() const override { return "Grid"; }

private:
    void MarkDirty();
    Vec2 cell_{100, 100};
    Vec2 spacing_{0, 0};
    Padding padding_{};
    int columns_ = 0;
    TextAlign align_ = TextAlign::UpperLeft;
};

}  // namespace eng
