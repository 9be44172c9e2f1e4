#include "game/items/ui/ZiChuangGfUI.h"

namespace lingtai {

void ZiChuangGfUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
