#include "game/battles/ui/TianJieRecordUI.h"

namespace lingtai {

void TianJieRecordUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
