#include "game/battles/ui/SectDaDianUI.h"

namespace lingtai {

void SectDaDianUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
