#include "game/battles/ui/ShaoDangUI.h"

namespace lingtai {

void ShaoDangUI::Init() {
    SetPausesTick(true);
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
