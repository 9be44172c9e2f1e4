/*
 * Binds the close button and leaves the log page closed.
 */
#include "game/characters/TuPoRecordListUI.h"

namespace lingtai {

void TuPoRecordListUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
