#include "game/items/ui/StudyGfUI.h"

namespace lingtai {

void StudyGfUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
