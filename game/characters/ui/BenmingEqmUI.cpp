#include "game/characters/ui/BenmingEqmUI.h"

namespace lingtai {

void BenmingEqmUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
