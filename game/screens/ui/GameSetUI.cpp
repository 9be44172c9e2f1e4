#include "game/screens/ui/GameSetUI.h"

namespace lingtai {

void GameSetUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
