#include "game/battles/ui/BattleUI.h"

namespace lingtai {

void BattleUI::Init() {
    SetPausesTick(true);
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
