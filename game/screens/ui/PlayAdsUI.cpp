#include "game/screens/ui/PlayAdsUI.h"

namespace lingtai {

void PlayAdsUI::Init() {
    BindCloseButton(kClosePath);
    Close();
}

}  // namespace lingtai
