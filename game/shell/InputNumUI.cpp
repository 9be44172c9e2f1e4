/*
 * Wires the close button and leaves the quantity dialog closed.
 */
#include "game/shell/InputNumUI.h"

namespace lingtai {

void InputNumUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
