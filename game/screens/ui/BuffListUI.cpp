#include "game/screens/ui/BuffListUI.h"

namespace lingtai {

void BuffListUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
