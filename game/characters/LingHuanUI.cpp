/*
 * Binds the close button, then calls Close as the last step of Init.
 */
#include "game/characters/LingHuanUI.h"

namespace lingtai {

void LingHuanUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
