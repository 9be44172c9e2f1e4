#include "game/battles/ui/BossUI.h"

namespace lingtai {

void BossUI::Init() {
    SetPausesTick(true);
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
