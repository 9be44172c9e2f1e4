/*
 * Keeps a value within a range and shows it through the anchors of the fill and handle nodes.
 * Value changes from code, range changes and the pointer all go through Set, which clamps, redraws
 * and then fires the event, so listeners see the visuals already updated.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Node.h"

namespace eng {

void Slider::SetRange(float min, float max) {
    if (min > max) std::swap(min, max);
    min_ = min;
    max_ = max;
    Set(value_, true);
    // Needed even when Set returns early: value 5 moves from 0.5 to 0.25 of the bar when the range
    // grows from 0-10 to 0-20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}

void Slider::Set(float v, bool notify) {
    // NaN would pass through the clamp and never equal the stored value, so it becomes the
    // minimum.
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    if (whole_) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f; }

void Slider::SetNormalizedValue(float t) { Set(min_ + (max_ - min_) * std::clamp(t, 0.f, 1.f), true); }

void Slider::SetFillRect(Node* n) {
    fill_ = n;
    UpdateVisuals();
}

void Slider::SetHandleRect(Node* n) {
    handle_ = n;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    if (fill_) {
        // With zero size and position offsets the anchors alone shape the fill: t = 0.25 covers
        // the left quarter of its parent.
        fill_->Rect().SetAnchors({0, 0}, {t, 1});
        fill_->Rect().SetSizeDelta({0, 0});
        fill_->Rect().SetAnchoredPosition({0, 0});
    }
    if (handle_) {
        handle_->Rect().SetAnchors({t, 0}, {t, 1});
        handle_->Rect().SetAnchoredPosition({0, 0});
    }
}

void Slider::SetFromPointer(Vec2 world) {
    if (!interactable_) return;
    RectF r = node().Rect().WorldRect();
    if (r.w <= 0) return;
    // On a bar starting at 100 and 200 wide, a pointer at 150 gives 0.25.
    SetNormalizedValue((world.x - r.x) / r.w);
}

void Slider::OnPointerDown(const PointerEvent& e) { SetFromPointer(e.world); }
void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e.world); }

void Slider::RemapNodes(const NodeRemap& map) {
    Selectable::RemapNodes(map);
    if (fill_) fill_ = map(fill_);
    if (handle_) handle_ = map(handle_);
}

std::optional<std::string> Slider::DumpText() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value_));
    return std::string(buf);
}

}  // namespace eng
