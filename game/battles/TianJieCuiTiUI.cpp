/*
 * Wires up the panel's close button and leaves the panel closed.
 */
#include "game/battles/TianJieCuiTiUI.h"

namespace lingtai {

void TianJieCuiTiUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
