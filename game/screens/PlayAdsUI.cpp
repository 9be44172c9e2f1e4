/*
 * Init binds one close button and ends with the page closed.
 */
#include "game/screens/PlayAdsUI.h"

namespace lingtai {

void PlayAdsUI::Init() {
    BindCloseButton("box/close");
    Close();
}

}  // namespace lingtai
