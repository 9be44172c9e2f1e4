#include "game/battles/ui/SectWuZiUI.h"

namespace lingtai {

void SectWuZiUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
