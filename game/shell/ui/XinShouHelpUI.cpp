/*
 * Init binds the version text that Open fills in, so it must run before the first Open.
 */
#include "game/shell/ui/XinShouHelpUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/shell/ui/TipsBoxUI.h"

namespace lingtai {

void XinShouHelpUI::Init() {
    BindButton(kBackPath, [this] { OnBack(); });
    versionText = Bind<eng::Text>(kVersionPath);
    Close();
}

void XinShouHelpUI::Open() {
    // Rewritten on each opening, because the slot text depends on the current slot index.
    RefreshVersion(true);
    BaseUI::Open();
}

void XinShouHelpUI::OnBack() {
    PlaySound(SoundId::back);
    Close();
}

void XinShouHelpUI::RefreshVersion(bool) {
    versionText->SetText(TipsBoxUI::VersionSlotLine());
}

}  // namespace lingtai
