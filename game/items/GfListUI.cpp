/*
 * Binds the panel's close button and leaves the panel closed after Init.
 */
#include "game/items/GfListUI.h"

namespace lingtai {

void GfListUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
