#include "game/battles/ui/TianJieUI.h"

namespace lingtai {

void TianJieUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
