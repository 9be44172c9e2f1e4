#include "game/items/ui/BagListUI.h"

namespace lingtai {

void BagListUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
