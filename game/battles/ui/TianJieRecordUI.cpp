#include "game/battles/ui/TianJieRecordUI.h"

namespace lingtai {

void TianJieRecordUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
