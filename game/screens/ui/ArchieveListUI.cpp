#include "game/screens/ui/ArchieveListUI.h"

namespace lingtai {

void ArchieveListUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
