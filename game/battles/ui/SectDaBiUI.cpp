#include "game/battles/ui/SectDaBiUI.h"

namespace lingtai {

void SectDaBiUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
