#include "game/screens/ui/ArchieveListUI.h"

namespace lingtai {

void ArchieveListUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
