/*
 * Passes the interactable flag on as a muted look: changing the flag or the look runs ApplyLook,
 * which updates the target graphic and the label.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace eng {

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    ApplyLook();
}

void Selectable::SetMutedLook(MutedLook look) {
    look_ = look;
    ApplyLook();
}

Graphic* Selectable::TargetGraphic() const {
    if (target_) return target_;
    return node_ptr() ? node().GetComponent<Graphic>() : nullptr;
}

void Selectable::ApplyLook() {
    const bool muted = !interactable_ && MutesWhenNotInteractable();
    if (Graphic* g = TargetGraphic()) g->SetMuted(muted, look_);
    if (Text* t = MutedLabel()) t->SetMuted(muted, look_);
}

void Selectable::RemapNodes(const NodeRemap& map) {
    if (target_ && target_->node_ptr()) {
        // The map knows nodes, not components, so the target becomes the first Graphic on the
        // mapped node.
        Node* n = map(&target_->node());
        target_ = n ? n->GetComponent<Graphic>() : nullptr;
    }
}

}  // namespace eng
