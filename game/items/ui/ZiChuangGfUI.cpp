#include "game/items/ui/ZiChuangGfUI.h"

namespace lingtai {

void ZiChuangGfUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
