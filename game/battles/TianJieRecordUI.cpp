/*
 * Wires up the panel's close button and leaves the panel closed.
 */
#include "game/battles/TianJieRecordUI.h"

namespace lingtai {

void TianJieRecordUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
