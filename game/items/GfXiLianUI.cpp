/*
 * Binds the panel's close button and leaves the panel closed after Init.
 */
#include "game/items/GfXiLianUI.h"

namespace lingtai {

void GfXiLianUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
