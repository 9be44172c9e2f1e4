#include "game/battles/ui/TianJieCuiTiUI.h"

namespace lingtai {

void TianJieCuiTiUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
