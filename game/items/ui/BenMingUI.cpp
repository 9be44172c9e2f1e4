#include "game/items/ui/BenMingUI.h"

namespace lingtai {

void BenMingUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
