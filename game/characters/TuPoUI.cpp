/*
 * Binds the close button and leaves the breakthrough panel closed.
 */
#include "game/characters/TuPoUI.h"

namespace lingtai {

void TuPoUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
