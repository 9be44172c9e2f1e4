/*
 * Holds an on/off state and keeps a checkmark node and an optional group in step with it. Clicks
 * and setters meet in Set, which stores the state, shows the mark, tells the group and fires the
 * event last.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

Toggle::~Toggle() {
    // The group is told to drop its entry before this object goes away; after OnDestroy group_ is
    // already null.
    if (group_) group_->Unregister(this);
}

void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_ == g) return;
    if (group_) group_->Unregister(this);
    group_ = g;
    if (group_) {
        group_->Register(this);
        if (isOn_) group_->NotifyOn(this);
    }
}

void Toggle::SetCheckmark(Node* n) {
    checkmark_ = n;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (checkmark_) checkmark_->SetActive(isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    // Stored before the group and listeners are called, so a call back with the same value returns
    // at once.
    isOn_ = on;
    ShowCheckmark();
    if (on && group_) group_->NotifyOn(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!interactable_) return;
    // In a group that must keep one on, tapping the one that is on changes nothing.
    if (isOn_ && group_ && !group_->AllowSwitchOff()) return;
    Set(!isOn_, true);
}

void Toggle::RemapNodes(const NodeRemap& map) {
    Selectable::RemapNodes(map);
    if (checkmark_) checkmark_ = map(checkmark_);
    if (group_) {
        ToggleGroup* old = group_;
        // Cleared by hand so that SetGroup neither unregisters this toggle from the old group nor
        // returns early when the group stays the same.
        group_ = nullptr;
        Node* gn = map(&old->node());
        // A group outside the copied tree is shared with the original.
        SetGroup(gn ? gn->GetComponent<ToggleGroup>() : old);
    }
}

Text* Toggle::MutedLabel() const {
    if (!node_ptr()) return nullptr;
    // Looks at direct children only, whereas DumpText uses GetComponentInChildren.
    for (size_t i = 0; i < node().ChildCount(); ++i)
        if (Text* t = node().Child(i)->GetComponent<Text>()) return t;
    return nullptr;
}

std::optional<std::string> Toggle::DumpText() const {
    if (Text* t = node_ptr() ? node().GetComponentInChildren<Text>(true) : nullptr) return t->GetText();
    return std::nullopt;
}

}  // namespace eng
