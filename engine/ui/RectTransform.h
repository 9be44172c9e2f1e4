#pragma once
// Placement of a node inside its parent's rectangle. Layout units are those
// of the reference canvas; world positions are screen pixels with y up.
//
// The rectangle's corners: min = parentMin + anchorMin * parentSize + offsetMin,
// max = parentMin + anchorMax * parentSize + offsetMax; sizeDelta = offsetMax -
// offsetMin; anchoredPosition is the pivot's offset from the anchors' point at
// the pivot. Values are recomputed lazily: changed nodes and their subtrees only.
#include "engine/core/Geometry.h"

namespace eng {

class Node;

enum class Axis { Horizontal, Vertical };
enum class Edge { Left, Right, Top, Bottom };

class RectTransform {
public:
    explicit RectTransform(Node& node) : node_(&node) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 LocalScale() const { return localScale_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetLocalScale(Vec2 v);
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Copies anchors, pivot, position, size and scale.
    void CopyFrom(const RectTransform& o);

    // Computed rectangle in local units relative to the pivot (x, y = lower-left).
    RectF rect() const;
    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }

    // Pivot in world space (screen pixels, y up) and the product of scales.
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 px);
    Vec2 WorldScale() const;
    // The rectangle in world space (screen pixels, y up; x, y = lower-left).
    RectF WorldRect() const;
    // Maps a local point (relative to the pivot) to world space.
    Vec2 LocalToWorld(Vec2 local) const;

    // Keeps the anchors and sets the size along one axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, inset from it, with a fixed size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Recomputes every changed rectangle of this node's tree now (sizes of
    // fitted texts and grids included).
    void ForceRebuild();

    void MarkDirty();
    bool IsDirty() const { return dirty_; }

private:
    friend class LayoutEngine;
    void EnsureUpToDate() const;

    Node* node_;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100.f, 100.f};
    Vec2 localScale_{1.f, 1.f};

    // Computed.
    RectF rect_{};          // local, relative to pivot
    Vec2 localPivot_{};     // pivot position in the parent's local space
    Vec2 worldPos_{};
    Vec2 worldScale_{1.f, 1.f};
    bool dirty_ = true;
    bool childDirty_ = true;
    bool computed_ = false;
};

}  // namespace eng
