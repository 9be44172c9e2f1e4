/*
 * Shows one request at a time and passes the pressed button back to it. Init binds the layout's
 * texts and buttons and must run before ShowTips, which uses those pointers unchecked. ShowTips
 * keeps a copy of the request, so OnTipsButton can call its handler later, when the caller's
 * object may be gone.
 */
#include "game/shell/ui/TipsBoxUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

namespace lingtai {

namespace {
constexpr std::string_view kVersionSlotFormat = "{0}  {1}";
}  // namespace

std::string TipsBoxUI::VersionSlotLine() {
    auto* gm = GameManager::Instance();
    std::string slot = gm ? gm->GetGameData().GetSlotText() : std::string();
    return TextTable::FormatWith(kVersionSlotFormat, Util::GetVersionText(), slot);
}

void TipsBoxUI::Init() {
    SetPausesTick(true);
    titleText = Bind<eng::Text>(kTitlePath);
    versionText = Bind<eng::Text>(kVersionPath);
    desText = Bind<eng::Text>(kBodyPath);
    btnGrid = Bind<eng::GridLayoutGroup>(kGridPath);
    for (int32_t i = 0; i < TipsBoxInfo::btnSize; ++i) {
        const auto k = static_cast<size_t>(i);
        // The grid's children are named by index, "0" upwards, and the handler captures i by value
        // to report that same number.
        btns[k] = BindButton(btnGrid->node(), std::to_string(i), [this, i] { OnTipsButton(i); });
        btnLabels[k] = Bind<eng::Text>(btns[k]->node(), kButtonLabelChild);
    }
    Close();
}

eng::Button* TipsBoxUI::GetButton(int32_t index) const {
    // The range check comes before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= TipsBoxInfo::btnSize) return nullptr;
    return btns[static_cast<size_t>(index)];
}

void TipsBoxUI::ShowTips(const TipsBoxInfo& info) {
    titleText->SetText(TextTable::GetText(Txt::MessageBoxTitle));
    auto* gm = GameManager::Instance();
    versionText->SetText(gm && gm->IsInGame() ? VersionSlotLine() : Util::GetVersionText());
    tipsInfo = info;
    SetTipsText(info.des);
    int count = 0;
    for (size_t i = 0; i < btns.size(); ++i) {
        eng::Button* b = btns[i];
        const std::string& caption = info.btnTitle[i];
        // An empty caption hides its button without renumbering the others: with captions at 0 and
        // 2, the handler still receives 0 or 2.
        if (caption.empty()) {
            b->node().SetActive(false);
            continue;
        }
        b->node().SetActive(true);
        btnLabels[i]->SetText(caption);
        ++count;
    }
    eng::Vec2 cell = btnGrid->CellSize();
    // Three captions give cells 950 wide, five or more give 450.
    cell.x = count < 5 ? kWideCellWidth : kNarrowCellWidth;
    btnGrid->SetCellSize(cell);
    Open();
}

void TipsBoxUI::SetTipsText(const std::string& text) {
    tipsInfo.des = text;
    desText->SetText(text);
}

void TipsBoxUI::OnTipsButton(int32_t index) {
    PlaySound(SoundId::btn);
    if (tipsInfo.onClickEvent) {
        // The handler may show a new request; keep the one being answered alive.
        auto handler = tipsInfo.onClickEvent;
        // A nonzero result keeps the box open, which a handler needs after it has shown a new
        // request here.
        if (handler(index) != 0) return;
    }
    Close();
}

}  // namespace lingtai
