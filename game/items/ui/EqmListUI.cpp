#include "game/items/ui/EqmListUI.h"

namespace lingtai {

void EqmListUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
