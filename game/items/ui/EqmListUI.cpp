#include "game/items/ui/EqmListUI.h"

namespace lingtai {

void EqmListUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
