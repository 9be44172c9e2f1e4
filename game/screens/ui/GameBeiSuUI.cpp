#include "game/screens/ui/GameBeiSuUI.h"

namespace lingtai {

void GameBeiSuUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
