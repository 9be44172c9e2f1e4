#include "game/screens/ui/GameSetUI.h"

namespace lingtai {

void GameSetUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
