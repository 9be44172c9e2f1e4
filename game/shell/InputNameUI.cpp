#include "game/shell/InputNameUI.h"

namespace lingtai {

void InputNameUI::Init() {
    SetPausesTick(true);
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
