#include "game/shell/ui/TipsBoxUI.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/SoundManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

namespace lingtai {

namespace {
constexpr std::string_view kVersionSlotFormat = "{0}  {1}";

eng::Text* FindText(const BaseUI& panel, eng::Node& root, const char* path) {
    eng::Node* n = root.Find(path);
    eng::Text* t = n ? n->GetComponent<eng::Text>() : nullptr;
    if (!t) eng::LogError("panel {}: no text '{}'", panel.node().Name(), path);
    return t;
}
}  // namespace

std::string TipsBoxUI::VersionSlotLine() {
    auto* gm = GameManager::Instance();
    std::string slot = gm ? gm->GetGameData().GetSlotText() : std::string();
    return TextTable::FormatWith(kVersionSlotFormat, Util::GetVersionText(), slot);
}

void TipsBoxUI::Init() {
    SetPausesTick(true);
    titleText = FindText(*this, node(), kTitlePath);
    versionText = FindText(*this, node(), kVersionPath);
    desText = FindText(*this, node(), kBodyPath);
    eng::Node* grid = FindChild(kGridPath);
    btnGrid = grid ? grid->GetComponent<eng::GridLayoutGroup>() : nullptr;
    if (grid && !btnGrid) eng::LogError("panel {}: '{}' has no grid", node().Name(), kGridPath);
    for (int32_t i = 0; i < TipsBoxInfo::btnSize; ++i) {
        eng::Node* b = grid ? grid->Find(std::to_string(i)) : nullptr;
        btns[static_cast<size_t>(i)] = b ? b->GetComponent<eng::Button>() : nullptr;
        if (!btns[static_cast<size_t>(i)]) {
            eng::LogError("panel {}: no button {}", node().Name(), i);
            continue;
        }
        btns[static_cast<size_t>(i)]->onClick.AddListener([this, i] { OnTipsButton(i); });
    }
    Close();
}

eng::Button* TipsBoxUI::GetButton(int32_t index) const {
    if (index < 0 || index >= TipsBoxInfo::btnSize) return nullptr;
    return btns[static_cast<size_t>(index)];
}

void TipsBoxUI::ShowTips(const TipsBoxInfo& info) {
    if (titleText) titleText->SetText(TextTable::GetText(Txt::MessageBoxTitle));
    auto* gm = GameManager::Instance();
    if (versionText) versionText->SetText(gm && gm->IsInGame() ? VersionSlotLine() : Util::GetVersionText());
    tipsInfo = info;
    SetTipsText(info.des);
    int count = 0;
    for (size_t i = 0; i < btns.size(); ++i) {
        eng::Button* b = btns[i];
        if (!b) continue;
        const std::string& caption = info.btnTitle[i];
        if (caption.empty()) {
            b->node().SetActive(false);
            continue;
        }
        b->node().SetActive(true);
        if (eng::Text* label = b->Label()) label->SetText(caption);
        ++count;
    }
    if (btnGrid) {
        eng::Vec2 cell = btnGrid->CellSize();
        cell.x = count < 5 ? kWideCellWidth : kNarrowCellWidth;
        btnGrid->SetCellSize(cell);
    }
    Open();
}

void TipsBoxUI::SetTipsText(const std::string& text) {
    tipsInfo.des = text;
    if (desText) desText->SetText(text);
}

void TipsBoxUI::OnTipsButton(int32_t index) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(SoundId::btn);
    if (tipsInfo.onClickEvent) {
        // The handler may show a new request; keep the one being answered alive.
        auto handler = tipsInfo.onClickEvent;
        if (handler(index) != 0) return;
    }
    Close();
}

}  // namespace lingtai
