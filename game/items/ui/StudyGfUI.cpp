#include "game/items/ui/StudyGfUI.h"

namespace lingtai {

void StudyGfUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
