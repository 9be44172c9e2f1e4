/*
 * Binds the page's close button, then closes the page.
 */
#include "game/screens/ArchieveListUI.h"

namespace lingtai {

void ArchieveListUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
