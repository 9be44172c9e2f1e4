#include "game/battles/ui/MiJingUI.h"

namespace lingtai {

void MiJingUI::Init() {
    SetPausesTick(true);
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
