/*
 * Gives panels their common opening, closing, back-key handling and widget binding. Binding
 * collects back buttons, and OnBackKey later clicks the first one visible, so the key runs the
 * same listeners as a tap. Lookup failures are logged and kept in bindErrors.
 */
#include "game/shell/ui/BaseUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/SoundManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace lingtai {

int64_t BaseUI::openCounter = 0;

void BaseUI::Close() {
    // Zero marks a closed panel; Open hands out numbers from 1 upward.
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
    // The counter is shared by all panels, so the one opened last holds the highest number, even
    // after a reopening.
    ++openCounter;
    openOrder = openCounter;
}

bool BaseUI::IsOpen() { return node().ActiveSelf(); }

eng::Button* BaseUI::GetBackButton() const {
    for (eng::Button* b : backButtons)
        if (b->node().ActiveInHierarchy()) return b;
    return nullptr;
}

void BaseUI::SetBackButton(eng::Button* button) {
    // Goes to the front, so it wins over buttons bound earlier while it is visible.
    if (button) backButtons.insert(backButtons.begin(), button);
}

bool BaseUI::OnBackKey() {
    eng::Button* back = GetBackButton();
    // False tells the caller that the key was not used.
    if (!back || !back->Interactable()) return false;
    back->Click();
    return true;
}

// ---- binding ---------------------------------------------------------------------

eng::Button* BaseUI::BindButton(std::string_view path, std::function<void()> action) {
    return BindButton(node(), path, std::move(action));
}

eng::Button* BaseUI::BindButton(eng::Node& root, std::string_view path, std::function<void()> action) {
    eng::Button* button = Bind<eng::Button>(root, path);
    if (action) button->onClick.AddListener(std::move(action));
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name.
    const std::string_view name = path.substr(path.find_last_of('/') + 1);
    if (&root == &node() && (name == kBackButtonName || name == kCloseButtonName)) backButtons.push_back(button);
    return button;
}

eng::Button* BaseUI::BindCloseButton(std::string_view path) {
    eng::Button* button = BindButton(path, [this] { CloseAndRefreshBelow(); });
    // BindButton may already have added the button because of its name.
    if (std::find(backButtons.begin(), backButtons.end(), button) == backButtons.end()) backButtons.push_back(button);
    return button;
}

void BaseUI::CloseAndRefreshBelow() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundId::back);
    Close();
    if (auto* gm = GameManager::Instance()) gm->RefreshTopPanels();
}

void BaseUI::ReportBindError(std::string message) {
    eng::LogError("{}", message);
    bindErrors.push_back(std::move(message));
}

void BaseUI::ReportMissing(const eng::Node& root, std::string_view path, const char* kind) {
    // The path as the panel's layout spells it: from the panel down, through root.
    std::string where(path);
    // Path "icon" under root "row" inside "list" is reported as list/row/icon.
    for (const eng::Node* n = &root; n && n != &node(); n = n->Parent()) where = n->Name() + "/" + where;
    ReportBindError(kind ? fmt::format("panel {}: '{}' holds no {}", node().Name(), where, kind)
                         : fmt::format("panel {}: no child '{}'", node().Name(), where));
}

eng::Node& BaseUI::StandIn() {
    // Held by pointer, so references given out earlier survive when the vector grows.
    standIns.push_back(std::make_unique<eng::Node>("stand-in"));
    eng::Node& n = *standIns.back();
    n.SetActive(false);
    return n;
}

}  // namespace lingtai
