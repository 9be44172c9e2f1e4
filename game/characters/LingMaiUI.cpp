/*
 * Binds the close button, then calls Close as the last step of Init.
 */
#include "game/characters/LingMaiUI.h"

namespace lingtai {

void LingMaiUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
