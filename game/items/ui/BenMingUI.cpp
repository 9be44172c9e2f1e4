#include "game/items/ui/BenMingUI.h"

namespace lingtai {

void BenMingUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
