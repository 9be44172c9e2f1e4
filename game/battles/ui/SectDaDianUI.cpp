#include "game/battles/ui/SectDaDianUI.h"

namespace lingtai {

void SectDaDianUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
