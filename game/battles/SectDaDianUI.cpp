/*
 * Wires up the panel's close button and leaves the panel closed.
 */
#include "game/battles/SectDaDianUI.h"

namespace lingtai {

void SectDaDianUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
