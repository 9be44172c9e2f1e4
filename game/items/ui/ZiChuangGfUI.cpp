/*
 * Lists the grades open to the player and turns three picked techniques of one grade into a single
 * self-created one. The id of a row is its grade, which OnUpdateRow shows and OnRowClick hands to
 * the technique list. The list's confirmation comes back to OnGfsPicked, which does the fusion and
 * returns 1 on each path, so the list stays open after a success too.
 */
#include "game/items/ui/ZiChuangGfUI.h"

#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/characters/PeoInfo.h"
#include "game/items/GfData.h"
#include "game/items/GfManager.h"
#include "game/items/ui/GfListUI.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/ListItemData.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/state/GameData.h"

#include <algorithm>

namespace lingtai {

namespace {

// Holds the text of a grade row, looked up once in BindRow and reused by each OnUpdateRow.
struct GradeCell : ListCell::Parts {
    eng::Text* text = nullptr;
};

}  // namespace

// With pick orders 2, 1 and 3, the technique of order 1 comes first; with equal orders, id 12
// comes before id 10. Comparing a technique with itself gives false, as std::sort requires.
bool ZiChuangGfUI::ComparePickOrder(const std::shared_ptr<GfData>& a, const std::shared_ptr<GfData>& b) {
    if (a->GetSelectOrder() != b->GetSelectOrder()) return a->GetSelectOrder() < b->GetSelectOrder();
    return a->GetId() > b->GetId();
}

void ZiChuangGfUI::Init() {
    desText = Bind<eng::Text>(kDesPath);
    BindButton(kBackPath, [this] { OnCloseClick(); });
    listView = &AddListView(*Bind<eng::ScrollRect>(kListPath), RowTemplateFromLayout(kRowLayout), kRowGap);
    listView->SetColumns(kColumns);
    Close();
}

void ZiChuangGfUI::Open() {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    // Without a player there is no big level to build the rows from, and the panel stays unopened.
    if (!player) return;
    listView->SetData(IdRows(player->GetBigLvl(), 0), true);
    BaseUI::Open();
    RefreshCells();
    // The bonuses are fractions shown as percentages: 0.25 becomes 25.
    desText->SetText(TextTable::Format(Txt::ZiChuangDes, kPickCount, Util::FormatNum(GfData::GetZiChuangRollBonus() * 100),
                                       kConsumed, Util::FormatNum(GfData::GetZiChuangRateBonus() * 100)));
}

void ZiChuangGfUI::RefreshCells() { listView->RefreshVisibleCells(); }

void ZiChuangGfUI::OnCloseClick() { CloseAndRefreshBelow(); }

void ZiChuangGfUI::BindRow(ListCell& cell) {
    auto& parts = cell.MakeParts<GradeCell>();
    parts.text = Bind<eng::Text>(cell.node(), kCellText);
}

void ZiChuangGfUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    cell.GetParts<GradeCell>().text->SetText(
        TextTable::Format(Txt::ZiChuangGrade, GfManager::GetGradeName(static_cast<int32_t>(row.GetId()))));
}

void ZiChuangGfUI::OnRowClick(ListCell&, ListItemData& row, int32_t) {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    if (!gm) return;
    auto& list = gm->GetPanelAs<GfListUI>(PanelId::gflistui);
    list.OpenGfList(TextTable::GetText(Txt::ZiChuangPickTitle), true, kPickCount, static_cast<int32_t>(row.GetId()));
    list.onGfSelEvent = [this](const GfListUI::GfList& picked) { return OnGfsPicked(picked); };
}

// The list is taken by value, so sorting it here does not reorder the caller's picks.
int ZiChuangGfUI::OnGfsPicked(std::vector<std::shared_ptr<GfData>> list) {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player) return 1;
    if (static_cast<int32_t>(list.size()) != kPickCount) {
        Notice(TextTable::Format(Txt::ZiChuangNeedThree, kPickCount));
        return 1;
    }
    // Sorting decides which technique survives: front() is kept from here on, and the others are
    // the price.
    std::sort(list.begin(), list.end(), ComparePickOrder);
    // Fusing into a technique that is self-created already would only burn the other two.
    if (list.front()->IsZiChuang()) {
        Notice(TextTable::GetText(Txt::ZiChuangFirstIsSelfMade));
        return 1;
    }
    GameData& data = gm->GetGameData();
    // Nothing is changed above this point, so each refusal costs the player nothing.
    list.front()->SetZiChuang(true);
    // Starts at 1 to spare the kept technique. Each consumed one leaves the player's owned ids and
    // the technique manager; the vector's shared pointers keep the objects alive until the method
    // returns.
    for (size_t k = 1; k < list.size(); ++k) {
        player->RemoveOwnedGf(list[k]->GetId());
        data.gfManager.RemoveGf(list[k]);
    }
    data.achieveManager.AddAchieveProgress(AchieveType::zc_gf, 1);
    Notice(TextTable::GetText(Txt::ZiChuangDone));
    RefreshCells();
    return 1;
}

}  // namespace lingtai
