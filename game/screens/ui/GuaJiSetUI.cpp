#include "game/screens/ui/GuaJiSetUI.h"

namespace lingtai {

void GuaJiSetUI::Init() {
    SetPausesTick(true);
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
