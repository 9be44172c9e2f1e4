#pragma once
// Scroll view: a content node moving inside a viewport that clips it. The
// content is clamped so it never leaves a gap at either end. Normalized
// position: (0, 0) bottom-left ... (0, 1) at the top. onValueChanged fires
// whenever the content moves (drags, code, a change of content size).
#include "engine/ui/Component.h"

namespace eng {

class Node;

class ScrollRect : public Component {
public:
    Event<Vec2> onValueChanged;

    void SetContent(Node* n);
    Node* Content() const { return content_; }
    // Default: this node. The viewport clips its children.
    void SetViewport(Node* n);
    Node* Viewport() const;
    bool Vertical() const { return vertical_; }
    bool Horizontal() const { return horizontal_; }
    void SetVertical(bool on) { vertical_ = on; }
    void SetHorizontal(bool on) { horizontal_ = on; }

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 p);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    // Moves the content by a world-space delta (screen pixels, y up), clamped.
    void ScrollBy(Vec2 worldDelta);

    bool HandlesDrag() const override { return true; }
    void OnDrag(const PointerEvent& e) override;
    void Awake() override;
    void OnRectComputed() override;
    void Update(double dt) override;
    void RemapNodes(const NodeRemap& map) override;
    const char* Kind() const override { return "ScrollRect"; }

private:
    void Clamp();
    void ReportIfMoved();
    Node* content_ = nullptr;
    Node* viewport_ = nullptr;
    bool vertical_ = true;
    bool horizontal_ = false;
    Vec2 lastReported_{};
    bool reported_ = false;
};

}  // namespace eng
