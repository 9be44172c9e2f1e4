/*
 * Wires up the panel's close button and leaves the panel closed.
 */
#include "game/battles/SectWuZiUI.h"

namespace lingtai {

void SectWuZiUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
