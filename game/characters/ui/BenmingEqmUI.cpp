#include "game/characters/ui/BenmingEqmUI.h"

namespace lingtai {

void BenmingEqmUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
