#include "game/battles/ui/ShaoDangUI.h"

namespace lingtai {

void ShaoDangUI::Init() {
    SetPausesTick(true);
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
