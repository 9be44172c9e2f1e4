#include "game/items/ui/FangShiListUI.h"

namespace lingtai {

void FangShiListUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
