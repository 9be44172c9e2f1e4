#include "game/items/ui/FangShiListUI.h"

namespace lingtai {

void FangShiListUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
