/*
 * Binds the close button, then calls Close as the last step of Init.
 */
#include "game/characters/JingMaiListUI.h"

namespace lingtai {

void JingMaiListUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
