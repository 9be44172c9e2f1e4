/*
 * Binds the panel's close button, then leaves the panel closed.
 */
#include "game/items/BagListUI.h"

namespace lingtai {

void BagListUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
