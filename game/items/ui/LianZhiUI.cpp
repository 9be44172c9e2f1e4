#include "game/items/ui/LianZhiUI.h"

namespace lingtai {

void LianZhiUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
