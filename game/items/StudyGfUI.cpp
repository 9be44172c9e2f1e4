/*
 * Wires the panel's close button and leaves it closed after set-up.
 */
#include "game/items/StudyGfUI.h"

namespace lingtai {

void StudyGfUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
