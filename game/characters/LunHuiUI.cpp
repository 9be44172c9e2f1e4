/*
 * Binds the close button, then calls Close as the last step of Init.
 */
#include "game/characters/LunHuiUI.h"

namespace lingtai {

void LunHuiUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
