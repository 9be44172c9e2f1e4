#include "game/battles/ui/XianBangListUI.h"

namespace lingtai {

void XianBangListUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
