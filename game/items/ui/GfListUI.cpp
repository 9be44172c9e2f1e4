#include "game/items/ui/GfListUI.h"

namespace lingtai {

void GfListUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
