/*
 * Connects the close button, then closes the page during set-up.
 */
#include "game/screens/MainUI.h"

namespace lingtai {

void MainUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
