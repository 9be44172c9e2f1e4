#include "game/battles/ui/ShiJianTaUI.h"

namespace lingtai {

void ShiJianTaUI::Init() {
    SetPausesTick(true);
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
