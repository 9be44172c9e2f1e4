#include "game/battles/ui/ZmListUI.h"

namespace lingtai {

void ZmListUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
