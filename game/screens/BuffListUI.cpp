/*
 * Set-up wires the close button before closing the page.
 */
#include "game/screens/BuffListUI.h"

namespace lingtai {

void BuffListUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
