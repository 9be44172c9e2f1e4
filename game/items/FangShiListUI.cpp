/*
 * Wires the close button and starts with the panel closed.
 */
#include "game/items/FangShiListUI.h"

namespace lingtai {

void FangShiListUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
