#include "game/battles/ui/ZmListUI.h"

namespace lingtai {

void ZmListUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
