#include "game/items/ui/GfSetUI.h"

namespace lingtai {

void GfSetUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
