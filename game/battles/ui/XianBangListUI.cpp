#include "game/battles/ui/XianBangListUI.h"

namespace lingtai {

void XianBangListUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
