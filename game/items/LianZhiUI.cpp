/*
 * Binds the close button and starts with the window closed.
 */
#include "game/items/LianZhiUI.h"

namespace lingtai {

void LianZhiUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
