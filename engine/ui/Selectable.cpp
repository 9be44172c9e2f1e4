#include "engine/ui/Selectable.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Node.h"

namespace eng {

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    ApplyTint();
}

Graphic* Selectable::TargetGraphic() const {
    if (target_) return target_;
    return node_ptr() ? node().GetComponent<Graphic>() : nullptr;
}

void Selectable::ApplyTint() {
    if (Graphic* g = TargetGraphic()) g->SetTint(interactable_ ? Color{255, 255, 255, 255} : Color{150, 150, 150, 255});
}

void Selectable::RemapNodes(const NodeRemap& map) {
    if (target_ && target_->node_ptr()) {
        Node* n = map(&target_->node());
        target_ = n ? n->GetComponent<Graphic>() : nullptr;
    }
}

}  // namespace eng
