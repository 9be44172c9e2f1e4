#include "game/items/ui/GfXiLianUI.h"

namespace lingtai {

void GfXiLianUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
