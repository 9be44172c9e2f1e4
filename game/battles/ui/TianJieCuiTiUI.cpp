#include "game/battles/ui/TianJieCuiTiUI.h"

namespace lingtai {

void TianJieCuiTiUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
