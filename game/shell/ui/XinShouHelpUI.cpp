#include "game/shell/ui/XinShouHelpUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/shell/SoundManager.h"
#include "game/shell/ui/TipsBoxUI.h"

namespace lingtai {

void XinShouHelpUI::Init() {
    if (eng::Node* b = FindChild(kBackPath)) {
        if (auto* button = b->GetComponent<eng::Button>())
            button->onClick.AddListener([this] { OnBack(); });
        else
            eng::LogError("panel {}: '{}' is not a button", node().Name(), kBackPath);
    }
    eng::Node* v = FindChild(kVersionPath);
    versionText = v ? v->GetComponent<eng::Text>() : nullptr;
    Close();
}

void XinShouHelpUI::Open() {
    RefreshVersion(true);
    BaseUI::Open();
}

void XinShouHelpUI::OnBack() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundId::back);
    Close();
}

void XinShouHelpUI::RefreshVersion(bool) {
    if (versionText) versionText->SetText(TipsBoxUI::VersionSlotLine());
}

}  // namespace lingtai
