#include "game/screens/ui/BuffListUI.h"

namespace lingtai {

void BuffListUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
