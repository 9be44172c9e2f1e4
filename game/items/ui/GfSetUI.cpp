#include "game/items/ui/GfSetUI.h"

namespace lingtai {

void GfSetUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
