#pragma once
// On/off widget; its check mark node is shown while on.
#include "engine/ui/Selectable.h"

namespace eng {

class ToggleGroup;
class Node;

class Toggle : public Selectable {
public:
    ~Toggle() override;
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Fires onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGroup(ToggleGroup* g);
    ToggleGroup* Group() const { return group_; }
    void SetCheckmark(Node* n);
    Node* Checkmark() const { return checkmark_; }

    bool HandlesClick() const override { return true; }
    void OnPointerClick(const PointerEvent&) override;
    void OnDestroy() override;
    void RemapNodes(const NodeRemap& map) override;
    // The first text among the toggle's own children.
    Text* MutedLabel() const override;
    const char* Kind() const override { return "Toggle"; }
    std::optional<std::string> DumpText() const override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowCheckmark();
    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
    Node* checkmark_ = nullptr;
};

}  // namespace eng
