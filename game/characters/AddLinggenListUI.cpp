/*
 * Wires the close button and starts the panel closed.
 */
#include "game/characters/AddLinggenListUI.h"

namespace lingtai {

void AddLinggenListUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
