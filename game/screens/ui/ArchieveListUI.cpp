/*
 * Shows the achievement records as a scrolling list where stage rewards are claimed. Open makes
 * any missing records, hands them to the list and fills the header. BindRow stores a cell's
 * widgets in an AchieveRow, which OnUpdateRow and ShowStars read, so a cell must be bound before
 * it is painted. A click on a claimable row claims, then RefreshHeader recounts and repaints the
 * visible cells.
 */
#include "game/screens/ui/ArchieveListUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/state/GameData.h"

#include <array>

namespace lingtai {

namespace {

// Widgets of one cell, looked up at binding so that repaints need no search by path. The pointers
// do not own their nodes.
struct AchieveRow : ListCell::Parts {
    eng::Text* name = nullptr;
    eng::Text* desc = nullptr;
    eng::Text* reward = nullptr;
    MainFunUI::ProgressBar bar;
    eng::Text* done = nullptr;
    eng::Node* claim = nullptr;
    eng::Text* claimCaption = nullptr;
    std::array<eng::Node*, ArchieveListUI::kStarCount> lit{};
};

}  // namespace

void ArchieveListUI::Init() {
    BindButton(kClosePath, [this] { OnCloseClick(); });
    headerText = Bind<eng::Text>(kHeaderPath);
    listView = &AddListView(*Bind<eng::ScrollRect>(kListPath), RowTemplateFromChild(kRowPath), kRowGap);
    Close();
}

void ArchieveListUI::BindRow(ListCell& cell) {
    auto& row = cell.MakeParts<AchieveRow>();
    eng::Node& root = cell.node();
    row.name = Bind<eng::Text>(root, kRowNameChild);
    row.desc = Bind<eng::Text>(root, kRowDescChild);
    row.reward = Bind<eng::Text>(root, kRowRewardChild);
    row.bar = MainFunUI::BindProgressBar(*this, root, kRowBarChild);
    row.done = Bind<eng::Text>(root, kRowDoneChild);
    row.claim = Bind(root, kRowClaimChild);
    row.claimCaption = Bind<eng::Text>(*row.claim, kButtonLabelChild);
    for (int32_t k = 0; k < kStarCount; ++k) {
        // Stars are found by a name built from their index; only the lit child is kept, because
        // painting toggles nothing else.
        eng::Node* star = Bind(root, TextTable::FormatWith(kStarNameFormat, k));
        row.lit[static_cast<size_t>(k)] = Bind(*star, kStarLitChild);
    }
}

void ArchieveListUI::Open() {
    ListView::RowList rows;
    // Without a game manager the rows stay empty, and the list is still set, to nothing.
    if (auto* gm = GameManager::Instance()) gm->GetGameData().achieveManager.EnsureRecords(&rows);
    listView->SetData(rows, true);
    // Comes after SetData, because it also repaints the cells from the list's rows.
    RefreshHeader();
    BaseUI::Open();
}

void ArchieveListUI::RefreshHeader() {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    const auto [completed, total] = gm->GetGameData().achieveManager.CountCompleted();
    headerText->SetText(Label(TextTable::GetText(Txt::ProgressLabel), TextTable::FormatLongPair(completed, total)));
    listView->RefreshVisibleCells();
}

void ArchieveListUI::OnCloseClick() {
    if (auto* gm = GameManager::Instance()) gm->SetBadge(BadgeId::archive, false);
    CloseAndRefreshBelow();
}

void ArchieveListUI::ShowStars(ListCell& cell, int32_t claimed) {
    auto& row = cell.GetParts<AchieveRow>();
    // Switches each star on or off, so a repainted cell keeps no light from its former record.
    // With claimed at 3, stars 0 to 2 are lit.
    for (int32_t k = 0; k < kStarCount; ++k) row.lit[static_cast<size_t>(k)]->SetActive(k < claimed);
}

void ArchieveListUI::OnUpdateRow(ListCell& cell, ListItemData& item) {
    auto* record = dynamic_cast<AchieveData*>(&item);
    if (!record) return;
    auto& row = cell.GetParts<AchieveRow>();
    ShowStars(cell, record->GetClaimed());
    row.claimCaption->SetText(TextTable::GetText(Txt::AchieveClaim));
    const auto [progress, threshold, rewardType, reward] = record->GetStageInfo();
    const auto [title, desc] = AchieveManager::GetTexts(record->GetKind(), threshold);
    row.name->SetText(title);
    row.desc->SetText(desc);
    row.reward->SetText(TextTable::Format(Txt::AchieveRewardLine, TextTable::GetText(Txt::AchieveRewardName),
                                          AchieveManager::GetRewardName(rewardType), Util::FormatLongText(reward)));
    // Exactly one of claim button, completed text and progress bar is shown. Claimable wins over
    // complete, and the bar appears when neither holds.
    const bool claimable = record->IsClaimable();
    const bool complete = !claimable && record->IsAllClaimed();
    row.claim->SetActive(claimable);
    row.done->node().SetActive(complete);
    row.bar.slider->node().SetActive(!claimable && !complete);
    if (complete) row.done->SetText(TextTable::GetText(Txt::AchieveCompleted));
    if (!claimable && !complete) {
        // The check avoids dividing by a zero threshold. Progress 30 of 120 fills the bar to 0.25.
        const float value = threshold > 0 ? static_cast<float>(progress) / static_cast<float>(threshold) : 0.f;
        row.bar.slider->SetValueWithoutNotify(value);
        row.bar.label->SetText(TextTable::Format(Txt::AchieveBarPair,
                                                 AchieveManager::GetValueText(record->GetKind(), progress),
                                                 AchieveManager::GetValueText(record->GetKind(), threshold)));
    }
}

void ArchieveListUI::OnRowClick(ListCell&, ListItemData& item, int32_t) {
    auto* record = dynamic_cast<AchieveData*>(&item);
    if (!record) return;
    PlaySound(SoundId::btn);
    // The item arrives as a plain reference, so the list is searched for the shared pointer to the
    // same object, which lastClicked needs.
    for (const auto& r : listView->Rows())
        if (r.get() == &item) lastClicked = r;
    // Other rows still play the sound and become lastClicked, but claim nothing.
    if (record->IsClaimable()) {
        record->ClaimStage(true);
        // Repaints the rows as well as the count, so the clicked row's stars and button follow the
        // claim.
        RefreshHeader();
    }
}

}  // namespace lingtai
