/*
 * Forwards a click to onClick while the button is interactable and active in the hierarchy, and
 * reports its label's text for dumps.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace eng {

Text* Button::Label() const { return node_ptr() ? node().GetComponentInChildren<Text>(true) : nullptr; }

void Button::Click() {
    if (!interactable_ || !node_ptr() || !node().ActiveInHierarchy()) return;
    onClick.Invoke();
}

std::optional<std::string> Button::DumpText() const {
    if (Text* t = Label()) return t->GetText();
    return std::nullopt;
}

}  // namespace eng
