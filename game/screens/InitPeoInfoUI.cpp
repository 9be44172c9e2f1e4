/*
 * Init hooks up the close button and leaves the page closed.
 */
#include "game/screens/InitPeoInfoUI.h"

namespace lingtai {

void InitPeoInfoUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
