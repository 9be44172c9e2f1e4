#include "game/battles/ui/SectWuZiUI.h"

namespace lingtai {

void SectWuZiUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
