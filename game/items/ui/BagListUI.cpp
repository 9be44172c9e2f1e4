#include "game/items/ui/BagListUI.h"

namespace lingtai {

void BagListUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
