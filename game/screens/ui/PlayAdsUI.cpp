#include "game/screens/ui/PlayAdsUI.h"

namespace lingtai {

void PlayAdsUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
