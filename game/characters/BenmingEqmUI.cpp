/*
 * Wires the close button and starts the panel closed.
 */
#include "game/characters/BenmingEqmUI.h"

namespace lingtai {

void BenmingEqmUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
