/*
 * Shows eight body parts with their progress, sells upgrade steps for them, and raises the common
 * rank once they are complete. Costs come from the static price functions, which both the painting
 * code and the click handlers call, so the displayed price and the charged price follow the same
 * rule. Row clicks go through OnRowClick to UpgradePart, and the rank button to OnRankUpClick;
 * both check their conditions again, since the buttons only reflect the last repaint. Levels,
 * progress and money live on the player and stones in the item manager, so this panel keeps only
 * widgets and row ids.
 */
#include "game/battles/ui/TianJieCuiTiUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/ListItemData.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/CurrentPlayer.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/state/GameData.h"

#include <algorithm>

namespace lingtai {

namespace {

// Widgets of one body part's cell, filled by BindRow and reused on each repaint of that cell.
struct PartRow : ListCell::Parts {
    eng::Text* name = nullptr;
    eng::Text* bonus = nullptr;
    MainFunUI::ProgressBar bar;
    eng::Button* up = nullptr;
    eng::Text* caption = nullptr;
};

GameData* Data() { return CurrentGameData(); }

// Converts to a whole count and saturates instead of overflowing. The negated comparison also
// sends NaN to INT64_MAX, negative values become 0, and fractions are cut off, so 9.7 gives 9. The
// limit of 9.0e18 lies below the int64_t maximum, which keeps the cast in range.
int64_t ToLong(const BigNum& v) {
    const double d = Util::BigNumToDouble(v);
    if (!(d < 9.0e18)) return INT64_MAX;
    return d < 0 ? 0 : static_cast<int64_t>(d);
}

}  // namespace

// ---- prices ------------------------------------------------------------------------

int32_t TianJieCuiTiUI::GetRankCap() { return PeoManager::GetJingjieCount() + 4; }

// Prices one step from a realm's lingshi amount. Levels below the start level all use the start
// realm and differ only in the factor: 0.03 at level 0, 0.06 at level 1. From the start level on,
// each level uses its own realm and the factor restarts at 0.1, growing by 0.02 per level.
TianJieCuiTiUI::PartUpCost TianJieCuiTiUI::GetPartUpCost(int32_t lvl, PeoManager& roster) {
    const int32_t start = PeoManager::GetTianjieStartLvl();
    float factor = 0;
    int32_t realm = start;
    if (lvl < start) {
        factor = 0.03f * static_cast<float>(lvl) + 0.03f;
    } else {
        factor = 0.02f * static_cast<float>(lvl - start) + 0.1f;
        realm = lvl;
    }
    const double n = PeoManager::GetCuiTiNeed(lvl).first;
    // Dividing by 8 * n spreads the realm's share over eight parts of n steps each. For a realm
    // amount of 1,000,000, n = 100 and factor 0.03 this is 1,250 * 0.03 = 37.5, which is cut to 37
    // below. Small amounts can thus end at a price of zero, a case UpgradePart allows for.
    const double t = roster.GetRealmLingshi(realm) / (8.0 * n) * static_cast<double>(factor);
    PartUpCost c;
    c.price = Util::ToBigNum(std::trunc(t));
    return c;
}

std::pair<CurrencyType, int64_t> TianJieCuiTiUI::GetRankUpCost(int32_t rank) {
    static const std::vector<float> kTable = {3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 60, 80, 100, 120, 150, 190, 230, 270, 310};
    const int64_t p = static_cast<int64_t>(Util::LookupExtended(rank, 40.0f, kTable) * 1000.0f);
    // Rounds down to a multiple of ten with integer division: 12347 becomes 12340.
    return {CurrencyType::xianyu, p / 10 * 10};
}

// ---- set-up ------------------------------------------------------------------------

void TianJieCuiTiUI::Init() {
    BindButton(kBackPath, [this] { OnBackClick(); });
    moneyText = Bind<eng::Text>(kMoneyPath);
    rankText = Bind<eng::Text>(kRankPath);
    rankUpButton = BindButton(kRankUpPath, [this] { OnRankUpClick(); });
    // The title and cost texts are children of the button, so the button has to be bound first.
    rankUpTitle = Bind<eng::Text>(rankUpButton->node(), kRankUpTitleChild);
    rankUpCost = Bind<eng::Text>(rankUpButton->node(), kRankUpCostChild);
    listView = &AddListView(*Bind<eng::ScrollRect>(kListPath), RowTemplateFromChild(kRowPath), kRowGap);
    Close();
}

void TianJieCuiTiUI::BindRow(ListCell& cell) {
    auto& r = cell.MakeParts<PartRow>();
    eng::Node& root = cell.node();
    r.name = Bind<eng::Text>(root, kRowNameChild);
    r.bonus = Bind<eng::Text>(root, kRowBonusChild);
    r.bar = MainFunUI::BindProgressBar(*this, root, kRowBarChild);
    // No handler is attached to this button here; purchases arrive in OnRowClick with a type that
    // selects one step or all steps.
    r.up = Bind<eng::Button>(root, kRowUpChild);
    r.caption = Bind<eng::Text>(r.up->node(), kButtonLabelChild);
}

// The eight ids never change, so the rows are set only here. Refresh merely repaints visible cells
// and therefore needs this data in place first.
void TianJieCuiTiUI::Open() {
    rows = IdRows(0, kParts - 1);
    listView->SetData(rows, true);
    Refresh();
    BaseUI::Open();
}

// Repaints on each tick, so money, stones or progress changed elsewhere show up and the buttons
// follow.
bool TianJieCuiTiUI::RefreshOnTick() {
    Refresh();
    return true;
}

// ---- repaint -----------------------------------------------------------------------

void TianJieCuiTiUI::Refresh() {
    listView->RefreshVisibleCells();
    auto player = Data() ? Data()->GetPlayer() : nullptr;
    if (!player) return;
    const PeoInfo& p = *player;
    const TierInfo rank = p.GetCuiTiRank();
    moneyText->SetText(TextTable::FormatWith(
        kMoneyFormat,
        Label(TextTable::GetCurrencyName(CurrencyType::lingshi), Util::FormatBigNumText(p.GetMoney(CurrencyType::lingshi))),
        Label(TextTable::GetCurrencyName(CurrencyType::xianyu), Util::FormatBigNumText(p.GetMoney(CurrencyType::xianyu)))));
    rankText->SetText(Label(TextTable::GetText(Txt::CuiTiRank), PeoManager::GetJingjieName(rank.lvl)));
    rankUpTitle->SetText(
        TextTable::Format(Txt::CuiTiRankUp, PeoManager::GetJingjieName(rank.lvl), PeoManager::GetJingjieName(rank.lvl + 1)));
    // The rank button has three states: parts still incomplete, top rank reached, or a price to
    // pay. Only the last can enable it, and owning exactly the price is enough.
    if (!rank.complete) {
        rankUpCost->SetText(TextTable::GetText(Txt::CuiTiRankUpNeed));
        rankUpButton->SetInteractable(false);
    } else if (rank.lvl >= GetRankCap()) {
        rankUpCost->SetText(TextTable::GetText(Txt::CuiTiRankTop));
        rankUpButton->SetInteractable(false);
    } else {
        const auto [c, price] = GetRankUpCost(rank.lvl);
        const BigNum need = BigNum::FromLong(price);
        rankUpCost->SetText(TextTable::FormatCost(c, need, p.GetMoney(c)));
        rankUpButton->SetInteractable(!(p.GetMoney(c) < need));
    }
}

void TianJieCuiTiUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    GameData* data = Data();
    auto player = data ? data->GetPlayer() : nullptr;
    if (!player) return;
    const int k = static_cast<int>(row.GetId());
    // The id is checked before it is cast to the enum and used to pick a track.
    if (k < 0 || k >= kParts) return;
    const CuiTiType part = static_cast<CuiTiType>(k);
    LvlExpTrack& q = player->GetCuiTiTrack(part);
    const int32_t lvl = q.GetLvl();
    const double exp = q.GetExp();
    const double need = q.GetLvlNeed().need;

    PartRow& r = cell.GetParts<PartRow>();
    r.name->SetText(JingjieInfo::GetCuiTiName(part));
    const auto [attr, value] = PeoManager::GetCuiTiBonus(k, lvl, exp, need);
    r.bonus->SetText(GfManager::GetAttrText(attr, value));
    MainFunUI::SetProgressBar(r.bar, Txt::JingMaiProgress, exp, need);
    // A full part cannot be upgraded until the rank rises, so its caption names the next level and
    // the row returns before any price is computed.
    if (need <= exp) {
        r.up->SetInteractable(false);
        r.caption->SetText(TextTable::Format(Txt::CuiTiPartFull, PeoManager::GetJingjieName(lvl + 1)));
        return;
    }
    const PartUpCost cost = GetPartUpCost(lvl, data->peoManager);
    const BigNum& owned = player->GetMoney(cost.currency);
    const int64_t stones = data->itemManager.GetItemCount(cost.stone, 0);
    r.caption->SetText(TextTable::FormatWith(
        kCaptionFormat, TextTable::FormatCost(cost.currency, cost.price, owned),
        TextTable::FormatWith(kStoneFormat, ItemManager::GetItemConfig(cost.stone, 0).GetName(),
                              TextTable::FormatHaveNeed(static_cast<double>(stones), static_cast<double>(cost.per)))));
    // Enabled as soon as a single step is affordable in both money and stones; buying all steps is
    // cut down to what is affordable in UpgradePart.
    r.up->SetInteractable(stones >= cost.per && !(owned < cost.price));
}

// ---- handlers ----------------------------------------------------------------------

void TianJieCuiTiUI::OnRowClick(ListCell&, ListItemData& row, int32_t type) {
    auto* gm = BeginAction();
    if (!gm) return;
    const int k = static_cast<int>(row.GetId());
    // Passing 0 steps asks UpgradePart for as many as possible. Other click types buy nothing and
    // just repaint.
    if (type == kClickOneStep) {
        UpgradePart(k, 1);
    } else if (type == kClickAllSteps) {
        UpgradePart(k, 0);
    }
    Refresh();
}

// Settles the number of steps first, then pays, then adds the progress, so a failed payment
// returns before the track is touched.
void TianJieCuiTiUI::UpgradePart(int part, int64_t steps) {
    GameData* data = Data();
    auto player = data ? data->GetPlayer() : nullptr;
    if (!player || part < 0 || part >= kParts) return;
    const CuiTiType type = static_cast<CuiTiType>(part);
    LvlExpTrack& q = player->GetCuiTiTrack(type);
    const double need = q.GetLvlNeed().need;
    const double rate = q.GetRate();
    if (q.IsExpFull()) return;
    const PartUpCost cost = GetPartUpCost(q.GetLvl(), data->peoManager);
    const BigNum& owned = player->GetMoney(cost.currency);
    const int64_t stones = data->itemManager.GetItemCount(cost.stone, 0);

    // The open remainder is cut to a whole number: a need of 10.5 with 3 already reached asks for
    // 7 steps.
    int64_t v = steps > 0 ? steps : static_cast<int64_t>(need - q.GetExp());
    if (v > 1) {
        const BigNum total = cost.price * BigNum::FromLong(v);
        // Reduces the count to what money allows, then to what stones allow. With 20 steps wanted,
        // a price of 100, 950 owned and 6 stones at one per step, 20 becomes 9 and then 6. A zero
        // price skips the division, leaving stones as the only limit.
        if (owned < total) v = std::min(v, cost.price.IsZero() ? v : ToLong(owned / cost.price));
        if (stones < cost.per * v) v = std::min(v, stones / cost.per);
    }
    if (v >= 1) {
        // Stones are checked before money is spent, and taken only after SpendMoney succeeds, so
        // neither is lost alone. This also covers a single step, which skipped the reduction
        // above.
        if (stones < cost.per * v) return;
        const BigNum total = cost.price * BigNum::FromLong(v);
        if (owned < total || !player->SpendMoney(cost.currency, total, false)) return;
        data->itemManager.TakeItem(cost.stone, 0, cost.per * v);
    }
    const double gain = rate * static_cast<double>(std::max<int64_t>(v, 0));
    q.AddExp(gain);
    ShowNotice(TextTable::Format(Txt::CuiTiStepNotice, JingjieInfo::GetCuiTiName(type), Util::FormatDouble(gain)),
               kNoticeSeconds);
}

void TianJieCuiTiUI::OnRankUpClick() {
    auto* gm = BeginAction();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    auto player = data.GetPlayer();
    if (!player) return;
    const TierInfo rank = player->GetCuiTiRank();
    if (!rank.complete || rank.lvl >= GetRankCap()) {
        Refresh();
        return;
    }
    // The price is read before CuiTiRankUp, because it belongs to the rank being left.
    const auto [c, price] = GetRankUpCost(rank.lvl);
    if (!player->SpendMoney(c, BigNum::FromLong(price), true)) return;
    player->CuiTiRankUp();
    Refresh();
    ShowNotice(TextTable::GetText(Txt::CuiTiRankUpDone), kNoticeSeconds);
    // The rank is read again after the rise and set as an absolute level, while the jade spent is
    // added to a running total.
    data.achieveManager.SetAchieveProgress(AchieveType::tjct_uplvl, player->GetCuiTiRank().lvl);
    data.achieveManager.AddAchieveProgress(AchieveType::xy_cost, price);
}

void TianJieCuiTiUI::OnBackClick() { CloseAndRefreshBelow(); }

}  // namespace lingtai
