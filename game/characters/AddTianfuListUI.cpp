/*
 * Wires the close button and starts the panel closed.
 */
#include "game/characters/AddTianfuListUI.h"

namespace lingtai {

void AddTianfuListUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
