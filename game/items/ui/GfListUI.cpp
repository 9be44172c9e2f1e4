#include "game/items/ui/GfListUI.h"

namespace lingtai {

void GfListUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
