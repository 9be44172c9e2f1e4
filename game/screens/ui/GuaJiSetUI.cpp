#include "game/screens/ui/GuaJiSetUI.h"

namespace lingtai {

void GuaJiSetUI::Init() {
    SetPausesTick(true);
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
