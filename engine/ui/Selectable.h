#pragma once
// Base of widgets that take input: the interactable flag. A widget that is
// not interactable drops every click and drag; its graphic and its label are
// drawn muted.
#include "engine/ui/Component.h"
#include "engine/ui/Graphic.h"

namespace eng {

class Text;

class Selectable : public Component {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool IsInteractable() const override { return interactable_; }
    std::optional<bool> DumpInteractable() const override { return interactable_; }
    // The graphic tinted by state (default: the first graphic on the node).
    void SetTargetGraphic(Graphic* g) {
        target_ = g;
        ApplyLook();
    }
    Graphic* TargetGraphic() const;
    // How the widget looks while it takes no input (the theme's).
    void SetMutedLook(MutedLook look);
    MutedLook GetMutedLook() const { return look_; }
    // The text muted with the graphic: the widget's own label, if any.
    virtual Text* MutedLabel() const { return nullptr; }
    // Whether taking no input shows (a slider that takes none is a plain bar).
    virtual bool MutesWhenNotInteractable() const { return true; }
    void RemapNodes(const NodeRemap& map) override;

protected:
    void ApplyLook();
    bool interactable_ = true;
    Graphic* target_ = nullptr;
    MutedLook look_{};
};

}  // namespace eng
