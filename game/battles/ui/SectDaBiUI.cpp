#include "game/battles/ui/SectDaBiUI.h"

namespace lingtai {

void SectDaBiUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
