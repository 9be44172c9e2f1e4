#include "game/battles/ui/TianJieUI.h"

namespace lingtai {

void TianJieUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
