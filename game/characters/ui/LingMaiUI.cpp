#include "game/characters/ui/LingMaiUI.h"

namespace lingtai {

void LingMaiUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
