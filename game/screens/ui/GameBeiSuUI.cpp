#include "game/screens/ui/GameBeiSuUI.h"

namespace lingtai {

void GameBeiSuUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
