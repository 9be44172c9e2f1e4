#pragma once
// Horizontal value bar, left to right. The fill node's right anchor follows
// the normalized value; pressing or dragging sets the value when interactable.
#include "engine/ui/Selectable.h"

namespace eng {

class Node;

class Slider : public Selectable {
public:
    Event<float> onValueChanged;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // Swapped when given in reverse; the value is clamped again.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);
    float Value() const { return value_; }
    // Clamped into the range (and rounded with whole numbers); fires
    // onValueChanged only when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    void SetFillRect(Node* n);
    Node* FillRect() const { return fill_; }
    void SetHandleRect(Node* n);
    Node* HandleRect() const { return handle_; }

    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void RemapNodes(const NodeRemap& map) override;
    bool MutesWhenNotInteractable() const override { return false; }
    const char* Kind() const override { return "Slider"; }
    std::optional<std::string> DumpText() const override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 world);
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    Node* fill_ = nullptr;
    Node* handle_ = nullptr;
};

}  // namespace eng
