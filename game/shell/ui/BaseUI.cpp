#include "game/shell/ui/BaseUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/SoundManager.h"

namespace lingtai {

int64_t BaseUI::openCounter = 0;

void BaseUI::Close() {
    openOrder = 0;
    node().SetActive(false);
}

bool BaseUI::RefreshOnTick() { return true; }

bool BaseUI::WantsTickRefresh() { return true; }

PanelId BaseUI::GetPanelId() { return PanelId::count; }

void BaseUI::Init() {}

void BaseUI::Open() {
    node().SetActive(true);
    node().SetAsLastSibling();
    ++openCounter;
    openOrder = openCounter;
}

bool BaseUI::IsOpen() { return node().ActiveSelf(); }

eng::Node* BaseUI::FindChild(std::string_view path) const {
    eng::Node* n = node().Find(path);
    if (!n) eng::LogError("panel {}: no child '{}'", node().Name(), path);
    return n;
}

bool BaseUI::BindCloseButton(std::string_view path) {
    eng::Node* n = FindChild(path);
    auto* button = n ? n->GetComponent<eng::Button>() : nullptr;
    if (!button) {
        if (n) eng::LogError("panel {}: '{}' is not a button", node().Name(), path);
        return false;
    }
    button->onClick.AddListener([this] {
        if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundId::back);
        Close();
        if (auto* gm = GameManager::Instance()) gm->RefreshTopPanels();
    });
    return true;
}

}  // namespace lingtai
