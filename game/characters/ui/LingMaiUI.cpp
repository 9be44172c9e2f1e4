#include "game/characters/ui/LingMaiUI.h"

namespace lingtai {

void LingMaiUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
