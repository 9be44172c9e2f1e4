#pragma once
// Base of widgets that take input: the interactable flag. A widget that is
// not interactable drops every click and drag; its graphic is dimmed.
#include "engine/ui/Component.h"

namespace eng {

class Graphic;

class Selectable : public Component {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool IsInteractable() const override { return interactable_; }
    std::optional<bool> DumpInteractable() const override { return interactable_; }
    // The graphic tinted by state (default: the first graphic on the node).
    void SetTargetGraphic(Graphic* g) { target_ = g; }
    Graphic* TargetGraphic() const;
    void RemapNodes(const NodeRemap& map) override;

protected:
    void ApplyTint();
    bool interactable_ = true;
    Graphic* target_ = nullptr;
    bool tinted_ = false;
};

}  // namespace eng
