/*
 * Runs the spirit-root panel: pills add element points, and a paid level-up follows once the
 * points are complete. Refresh makes one row for each element that holds points, and a row carries
 * only the element's number. Painting and clicking a row both go back to GetElementInfo for
 * current values, so rows hold no copies that could go stale. The handlers change the player and
 * the bag first and repaint afterwards. The pill row, the need formula and several text helpers
 * come from AddTianfuListUI.
 */
#include "game/characters/ui/AddLinggenListUI.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/ItemManager.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/screens/ui/HelpUI.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/LinggenBar.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ListItemData.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"

#include <array>
#include <memory>

namespace lingtai {

namespace {

constexpr int kElementCount = static_cast<int>(ElementType::count);

}  // namespace

// ---- rules -----------------------------------------------------------------------

std::pair<ItemId, int32_t> AddLinggenListUI::GetElementPill(ElementType, int32_t level) {
    // One stock serves all elements, so a pill spent on one row lowers the count shown on the
    // others. The spirit-root level is the item level: at level 3 only level 3 pills count.
    return {ItemId::dy_lg, level};
}

LvlUpCost AddLinggenListUI::GetLvlUpCost(int32_t lvl) {
    // The item and its level are fixed; only the count depends on lvl.
    return {ItemId::stuff_lg_uplvl, 0, AddTianfuListUI::GetLvlUpItemNeed(lvl)};
}

AddLinggenListUI::ElementInfo AddLinggenListUI::GetElementInfo(ElementType k) const {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    // Without a player all fields are 0, so total >= cap holds and UsePill refuses before it
    // touches the bag.
    if (!player) return {};
    const int32_t lvl = player->GetLinggenLvl();
    // Filled by position in the order points, total, cap, lvl. All four are int32_t, so a swap
    // would still compile.
    return {player->GetLinggenPoint(k), player->GetLinggenTotal().first, JingjieInfo::GetLinggenTotalCap(lvl), lvl};
}

// ---- set-up ----------------------------------------------------------------------

void AddLinggenListUI::Init() {
    lvlText = Bind<eng::Text>(kLvlPath);
    efficiencyText = Bind<eng::Text>(kEfficiencyPath);
    attr0Text = Bind<eng::Text>(kAttr0Path);
    attr1Text = Bind<eng::Text>(kAttr1Path);
    lvlUpBlock.Bind(*this, [this] { LvlUp(); }, [this] { BuyLvlUpItem(); });
    BindButton(kHelpPath, [this] { OnHelp(); });
    BindButton(kBackPath, [this] { OnBack(); });
    linggenBar = Bind<LinggenBar>(kBarPath);
    linggenBar->Setup();
    listView = &AddListView(*Bind<eng::ScrollRect>(kListPath), RowTemplateFromLayout(kRowLayout), kRowGap);
    Close();
}

void AddLinggenListUI::Open() {
    // Paint before showing, so the panel does not appear with values from its last use.
    Refresh(true);
    BaseUI::Open();
}

// ---- repaint ---------------------------------------------------------------------

void AddLinggenListUI::Refresh(bool scrollToTop) {
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player) return;
    const PeoInfo& p = *player;
    const ItemManager& bag = gm->GetGameData().itemManager;

    points.clear();
    p.GetLinggenPoints(points);
    const int32_t lvl = p.GetLinggenLvl();
    const int32_t cap = JingjieInfo::GetLinggenTotalCap(lvl);
    const int32_t big = p.GetJingjie().biglvl;
    eng::LogInfo("spirit roots: level {}, total cap {}", lvl, cap);
    // The bar gets all points, also those of elements that have no row below.
    linggenBar->ShowPoints(points, cap);

    ListView::RowList rows;
    for (int k = 0; k < kElementCount && k < static_cast<int>(points.size()); ++k) {
        // Elements without points get no row, so a pill cannot open a new element from this panel.
        if (points[static_cast<size_t>(k)] <= 0) continue;
        auto row = std::make_shared<ListItemData>();
        // The id is the element's number, not the row's position. With points 0, 3, 0, 2 the rows
        // have ids 1 and 3, and a click on the second row must reach element 3.
        row->SetId(k);
        rows.push_back(std::move(row));
    }
    // The number of elements held, 2 in that example, decides the efficiency together with the big
    // level.
    const auto n = static_cast<int32_t>(rows.size());
    listView->SetData(rows, scrollToTop);

    lvlText->SetText(Label(TextTable::GetText(Txt::LinggenLvl), PeoManager::GetJingjieName(lvl)));
    const std::string percent = TextTable::FormatPercent(PeoManager::GetLinggenEfficiency(big, n));
    efficiencyText->SetText(TextTable::Format(Txt::LabelFormat, TextTable::GetText(Txt::LinggenEfficiency), percent));
    // The next level is computed in 64 bits, since lvl + 1 would overflow at 2147483647.
    lvlUpBlock.Show(GetLvlUpCost(lvl), p.GetLinggenLvlInfo().complete, lvl, big, bag,
                    TextTable::Format(Txt::LinggenLvlUp, PeoManager::GetJingjieName(lvl),
                                      PeoManager::GetJingjieName(Util::ClampToInt(int64_t{lvl} + 1))),
                    TextTable::GetText(Txt::LinggenLvlUpNeed));

    // Starts at zero, so an element missing from points counts as 0 in the bonuses.
    std::array<int32_t, kElementCount> values{};
    for (size_t k = 0; k < values.size() && k < points.size(); ++k) values[k] = points[k];
    AttrDict attrs;
    PeoManager::AddLinggenAttrs(lvl, attrs, values);
    using T = AddTianfuListUI;
    // The argument order sets the line order, since the format numbers its places from {0} to {4}.
    attr0Text->SetText(TextTable::FormatWith(
        kAttr5Format, T::AttrText(AttrType::gfsudu_jin, attrs), T::AttrText(AttrType::gfsudu_mu, attrs),
        T::AttrText(AttrType::gfsudu_shui, attrs), T::AttrText(AttrType::gfsudu_huo, attrs),
        T::AttrText(AttrType::gfsudu_tu, attrs)));
    attr1Text->SetText(TextTable::FormatWith(
        kAttr4Format, T::AttrText(AttrType::gfsudu_feng, attrs), T::AttrText(AttrType::gfsudu_lei, attrs),
        T::AttrText(AttrType::gfsudu_guang, attrs), T::AttrText(AttrType::xiuweisudu, attrs)));
}

// OnUpdateRow fetches the PillRow made here, so a cell must be bound before it is painted.
void AddLinggenListUI::BindRow(ListCell& cell) { AddTianfuListUI::BindPillRow(*this, cell); }

void AddLinggenListUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    const auto k = static_cast<ElementType>(row.GetId());
    const ElementInfo info = GetElementInfo(k);
    PillRow& r = cell.GetParts<PillRow>();
    r.des->SetText(AddTianfuListUI::GetElementDes(k));
    r.title->SetText(TextTable::FormatWith(kRowTitleFormat, JingjieInfo::GetElementName(k), info.points));
    // The cap is on the sum over the elements. With a cap of 20 and points 12 and 8, both rows are
    // capped, though neither element holds 20.
    if (info.total >= info.cap) {
        r.pill->SetInteractable(false);
        r.caption->SetText(TextTable::Format(Txt::LinggenPillCapped, PeoManager::GetJingjieName(Util::ClampToInt(int64_t{info.lvl} + 1))));
        // A reused cell must not keep the chance of another row.
        r.rate->SetText("");
        return;
    }
    auto* gm = GameManager::Instance();
    const auto [item, itemLvl] = GetElementPill(k, info.lvl);
    const int64_t have = gm ? gm->GetGameData().itemManager.GetItemCount(item, itemLvl) : 0;
    const std::string chance = TextTable::FormatPercent(PeoManager::GetTianfuPillRate(info.lvl));
    r.rate->SetText(Label(TextTable::GetText(Txt::PillSuccessRate), chance));
    r.caption->SetText(TextTable::FormatWith(kPillCaptionFormat, ItemManager::GetItemConfig(item, itemLvl).GetName(),
                                             TextTable::FormatHaveNeed(static_cast<double>(have), 1)));
    // One pill is enough, as each use takes exactly one.
    r.pill->SetInteractable(have > 0);
}

// ---- handlers --------------------------------------------------------------------

void AddLinggenListUI::OnBack() { CloseAndRefreshBelow(); }

void AddLinggenListUI::OnHelp() {
    PlaySound(SoundId::btn);
    auto* gm = GameManager::Instance();
    if (!gm) return;
    gm->GetHelpUI().ShowHelp(TextTable::GetText(Txt::LinggenHelp));
}

// All refusals come before the bag is touched, so kPillRefused means that nothing was spent. The
// other two results each cost one pill. notify is off for repeated use, where OnRowClick shows a
// single tally instead of a notice for each pill.
int AddLinggenListUI::UsePill(ElementType k, bool notify) {
    const ElementInfo info = GetElementInfo(k);
    if (info.total >= info.cap) return kPillRefused;
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (!player) return kPillRefused;
    ItemManager& bag = gm->GetGameData().itemManager;
    const auto [pill, lvl] = GetElementPill(k, info.lvl);
    if (bag.GetItemCount(pill, lvl) <= 0) return kPillRefused;
    const float p = PeoManager::GetTianfuPillRate(lvl);
    // Taken before the roll, so a failed pill is lost too.
    bag.TakeItem(pill, lvl, 1);
    const float r = eng::Random::Value();
    // Strictly below: at a rate of 0.3 a roll of 0.29 succeeds and a roll of 0.3 fails.
    if (r < p) {
        if (notify)
            Notice(TextTable::Format(Txt::PillGainNotice, TextTable::GetText(Txt::PillTaken),
                                     JingjieInfo::GetElementName(k),
                                     1));
        player->AddLinggenPoint(k, 1);
        return kPillSuccess;
    }
    if (notify) Notice(TextTable::GetText(Txt::PillFailed));
    return kPillFailure;
}

void AddLinggenListUI::OnRowClick(ListCell&, ListItemData& row, int32_t type) {
    auto* gm = BeginAction();
    if (!gm) return;
    const auto k = static_cast<ElementType>(row.GetId());
    if (type == 0) {
        UsePill(k, true);
    } else if (type == 1) {
        PillTally tally;
        // Runs until Count returns false. Each pass that is not refused uses up a pill, so the
        // stock runs out even if no roll succeeds.
        while (tally.Count(UsePill(k, false))) {
        }
        Notice(TextTable::Format(Txt::PillTally, tally.successes, tally.failures));
    }
    // Repaints the whole list, since one pill changes the shared stock and total, and keeps the
    // scroll position.
    Refresh(false);
}

void AddLinggenListUI::LvlUp() {
    auto* gm = BeginAction();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    auto player = data.GetPlayer();
    if (!player) return;
    const int32_t lvl = player->GetLinggenLvl();
    // The spirit-root level may reach the character's big level but not pass it: with big level 4,
    // level 3 can rise and level 4 cannot.
    if (player->GetLinggenLvlInfo().complete && lvl < player->GetJingjie().biglvl) {
        // Payment is the last condition, so nothing is paid when the points or the big level fall
        // short.
        if (TierLvlUpBlock::Pay(data.itemManager, GetLvlUpCost(lvl))) {
            player->LinggenLvlUp();
            Refresh(false);
            Notice(TextTable::GetText(Txt::LinggenLvlUpDone));
            // Reads the level again, because lvl still holds the value from before the raise.
            data.achieveManager.SetAchieveProgress(AchieveType::lg_lvl, player->GetLinggenLvl());
            return;
        }
    }
    Refresh(false);
}

void AddLinggenListUI::BuyLvlUpItem() {
    PlaySound(SoundId::btn);
    // Level 0 will do here, since only the item and its level are used, and neither depends on the
    // argument.
    const LvlUpCost cost = GetLvlUpCost(0);
    TierLvlUpBlock::BuyThroughDialog(cost.item, cost.lvl, kLvlUpItemPrice, [this] { Refresh(false); });
}

}  // namespace lingtai
