#include "game/items/ui/LianZhiUI.h"

namespace lingtai {

void LianZhiUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
