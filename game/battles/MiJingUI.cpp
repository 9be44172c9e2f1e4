/*
 * Sets up a closable panel that pauses the tick and starts closed.
 */
#include "game/battles/MiJingUI.h"

namespace lingtai {

void MiJingUI::Init() {
    SetPausesTick(true);
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
