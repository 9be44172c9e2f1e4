#include "game/items/ui/GfXiLianUI.h"

namespace lingtai {

void GfXiLianUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
