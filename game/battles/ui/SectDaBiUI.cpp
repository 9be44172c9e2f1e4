/*
 * Runs the competition's rules, its repaint and its bouts. Opening fills the tier list and selects
 * the first row; from then on selectedRow decides the tier, and ShowTier draws its opponents, fee
 * and reward. Opponents are not stored: they are built again from sect, tier and slot for the
 * portraits and for the bout, so the two agree. A slot tap checks, charges and starts the battle,
 * whose callback brings back a copied context; a full win is recorded first, and the reward
 * depends on that record being accepted.
 */
#include "game/battles/ui/SectDaBiUI.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battles/SectManager.h"
#include "game/battles/SectMemberData.h"
#include "game/battles/ui/ChallengeBattle.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/ItemManager.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/ListItemData.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/state/GameData.h"

#include <algorithm>
#include <vector>

namespace lingtai {

namespace {

// Widgets of one tier row, found once in BindRow and reused by each OnUpdateRow.
struct TierRow : ListCell::Parts {
    eng::Text* name = nullptr;
    eng::Node* selected = nullptr;
};

}  // namespace

// ---- rules -----------------------------------------------------------------------

std::string SectDaBiUI::GetSummaryText(const SectMemberData& m) {
    return TextTable::FormatWith(
        kSummaryFormat,
        Label(TextTable::GetText(Txt::SectGongxian),
              TextTable::FormatLongPair(m.GetFreeGongxian(), m.GetEarnedGongxian())),
        Label(TextTable::GetText(Txt::SectOfficeLabel), SectManager::GetOfficeName(m.GetOffice())));
}

// Sect 2, tier 3, slot 4 gives the seed 20000 + 300 + 12 = 20312. The ten slots add at most 27, so
// neighbouring tiers of a sect never share a seed. A changed factor would replace the opponents
// players already know, while their recorded wins stay tied to tier and slot.
RankOpponent SectDaBiUI::MakeDaBiOpponent(int32_t sect, int32_t tier, int32_t slot) {
    // Wraps rather than overflows for an office no save should hold.
    const auto seed = static_cast<int32_t>(int64_t{3} * slot + int64_t{100} * tier + int64_t{10000} * sect);
    std::map<SectOfficeField, int64_t> needs;
    SectManager::GetSectOfficeNeeds(tier, needs);
    const auto big = static_cast<int32_t>(needs.at(SectOfficeField::biglvl));
    RankOpponent o(seed, slot, big);
    o.DrawIdentity();
    // Drawn after the identity from the same seeded sequence, so swapping the two steps would
    // change who appears. The + 1 makes the highest small level reachable, as the upper bound is
    // exclusive.
    o.SetSmallLvl(eng::Random::Range(1, JingjieInfo::GetSmallLvlCount(big) + 1));
    // Ends the seeded stretch; without it later random draws in the game would follow from this
    // opponent's seed.
    Util::ReseedRandom();
    return o;
}

// The rate climbs within a realm from 0.6 at small level 1 to a top at the last small level. That
// top itself grows with the realm, from 0.78 at realm 0 to 0.98 at realm 11, and is capped at 1.
float SectDaBiUI::GetOpponentRate(int32_t big, int32_t small) {
    const float top = std::min(Util::Lerp(0, 0.78f, 11, 0.98f, static_cast<float>(big)), 1.f);
    return Util::Lerp(1, 0.6f, static_cast<float>(JingjieInfo::GetSmallLvlCount(big)), top,
                      static_cast<float>(small));
}

BattleUnit SectDaBiUI::MakeOpponentUnit(const RankOpponent& o) {
    const int32_t b = o.GetBigLvl();
    const int32_t s = o.GetSmallLvl();
    // The opponent's own seed goes into the unit too, tying the fighter to the same number as the
    // name and portrait.
    BattleUnit unit = MainFunUI::MakeEnemy(b, s, o.GetSeed(), GetOpponentRate(b, s));
    unit.side = BattleSide::right;
    unit.name = o.GetName();
    unit.realmName = PeoManager::GetJingjieInfo(b, s).name;
    return unit;
}

// The fee is a share of the tier's pay (office factor times salary), growing from 0.2 at tier 0 to
// 2 at tier 15. It is then rounded down, to tens from 100 up and to fives below: 237 becomes 230,
// 98 becomes 95, and 7 becomes 5, which the minimum lifts to 10.
int64_t SectDaBiUI::GetDaBiFee(int32_t tier) {
    const auto pay = static_cast<float>(
        Util::SatMul(SectManager::GetOfficeFactor(tier), SectManager::GetFenglu(tier)));
    const int64_t x = Util::SaturateToLong(Util::Lerp(0, 0.2f, 15, 2, static_cast<float>(tier)) * pay);
    const int64_t cut = x > 99 ? x - x % 10 : x - x % 5;
    return std::max<int64_t>(cut, 10);
}

// Only computes the reward and grants nothing, so ShowTier can call it for its text and
// OnDaBiBattleEnd for the payment.
SectDaBiUI::DaBiRewards SectDaBiUI::GetDaBiRewards(PeoManager& peoManager, int32_t tier,
                                                   std::map<ItemId, int64_t>& items) {
    const double lingshi = peoManager.GetRealmLingshi(tier) / 100;
    const int64_t years = JingjieInfo::GetJingjieRow(tier).realmYears;
    // One pill of each kind per full hundred of the realm's years, and at least one: 250 years
    // give 2, 60 years give 1.
    const int64_t n = years > 99 ? years / 100 : 1;
    items[ItemId::dy_other_xiuwei] = n;
    items[ItemId::dy_other_battleexp] = n;
    std::string text = Label(TextTable::GetCurrencyName(CurrencyType::lingshi), Util::FormatNum(lingshi));
    // Lists whatever the map holds, so entries left in it by the caller would show up in the text,
    // and be paid as well.
    for (const auto& [item, count] : items) {
        text = TextTable::Format(Txt::ListJoin, text,
                                 TextTable::FormatWith(kItemLineFormat,
                                                       ItemManager::GetItemConfig(item, 0).GetName(), count));
    }
    return {Util::ToBigNum(lingshi), text};
}

// ---- set-up ----------------------------------------------------------------------

void SectDaBiUI::Init() {
    BindButton(kClosePath, [this] { OnCloseClick(); });
    BindSummary();
    infoText = Bind<eng::Text>(kInfoPath);
    for (int32_t k = 0; k < kSlotCount; ++k) {
        // k is captured by value, so each button keeps its own slot number after the loop has
        // moved on.
        eng::Node& slot = BindButton(SlotPath(k), [this, k] { OnSlotClick(k); })->node();
        SlotWidgets& w = slots[static_cast<size_t>(k)];
        w.male = Bind(slot, kSlotMalePortrait);
        w.female = Bind(slot, kSlotFemalePortrait);
        w.name = Bind<eng::Text>(slot, kSlotName);
        w.beaten = Bind(slot, kSlotBeaten);
    }
    listView = &AddListView(*Bind<eng::ScrollRect>(kTierListPath), RowTemplateFromChild(kTierRowPath), kRowGap);
    Close();
}

void SectDaBiUI::Open() {
    const auto m = Member();
    // The competition stands only for members.
    if (!m || !Player()) {
        eng::LogError("sect competition: opened outside a sect");
        return;
    }
    BaseUI::Open();
    // One row per tier from 0 to the office held; a negative office still leaves tier 0.
    listView->SetData(IdRows(std::max(m->GetOffice(), 0), 0), false);
    // The old selection points at a row of the replaced list. Dropping it makes RefreshAll select
    // the first new row.
    selectedRow = nullptr;
    RefreshAll();
}

bool SectDaBiUI::RefreshOnTick() {
    RefreshSummary();
    return true;
}

// ---- repaint ---------------------------------------------------------------------

void SectDaBiUI::RefreshAll() {
    RefreshSummary();
    // Keeps the player's tier after a bout. Selection comes before the two repaints because both
    // read it.
    if (selectedRow) SelectRow(selectedRow);
    else SelectIndex(0);
    listView->RefreshVisibleCells();
    ShowTier();
}

// An index past the end deselects every row and leaves no selection, which GetSelectedTier reports
// as -1 and ShowTier answers by drawing nothing.
void SectDaBiUI::SelectIndex(size_t i) {
    const ListView::RowList& rows = listView->Rows();
    for (size_t k = 0; k < rows.size(); ++k) rows[k]->SetSelected(k == i);
    selectedRow = i < rows.size() ? rows[i] : nullptr;
}

void SectDaBiUI::SelectRow(const std::shared_ptr<ListItemData>& row) {
    for (const auto& r : listView->Rows()) r->SetSelected(r == row);
    selectedRow = row;
}

int32_t SectDaBiUI::GetSelectedTier() const {
    return selectedRow ? static_cast<int32_t>(selectedRow->GetId()) : -1;
}

// Falls back to sect 0 and tier 0 without a member or a selection, so it returns an opponent in
// any case.
RankOpponent SectDaBiUI::MakeDaBiOpponent(int32_t slot) const {
    const auto m = Member();
    return MakeDaBiOpponent(m ? m->GetSectId() : 0, std::max(GetSelectedTier(), 0), slot);
}

void SectDaBiUI::ShowTier() {
    const auto m = Member();
    GameData* data = Data();
    const int32_t t = GetSelectedTier();
    if (!m || !data || t < 0) return;
    for (int32_t k = 0; k < kSlotCount; ++k) {
        const RankOpponent o = MakeDaBiOpponent(m->GetSectId(), t, k);
        SlotWidgets& w = slots[static_cast<size_t>(k)];
        w.female->SetActive(o.GetGender());
        w.male->SetActive(!o.GetGender());
        w.name->SetText(o.GetName());
        w.beaten->SetActive(m->HasWon(t, k));
    }
    // Scratch map: only the reward's text is used here.
    std::map<ItemId, int64_t> items;
    const std::string fee = Label(TextTable::GetText(Txt::SectDaBiFee), Util::FormatLong(GetDaBiFee(t)));
    infoText->SetText(TextTable::FormatWith(
        kInfoFormat, fee,
        Label(TextTable::GetText(Txt::SectDaBiFirstWin), GetDaBiRewards(data->peoManager, t, items).text)));
}

void SectDaBiUI::BindRow(ListCell& cell) {
    auto& row = cell.MakeParts<TierRow>();
    row.name = Bind<eng::Text>(cell.node(), kTierName);
    row.selected = Bind(cell.node(), kTierSelected);
}

void SectDaBiUI::OnUpdateRow(ListCell& cell, ListItemData& row) {
    TierRow& r = cell.GetParts<TierRow>();
    r.name->SetText(TextTable::FormatWith(kTierFormat, TextTable::GetText(Txt::SectDaBi),
                                          SectManager::GetOfficeName(static_cast<int32_t>(row.GetId()))));
    r.selected->SetActive(row.IsSelected());
}

// ---- handlers --------------------------------------------------------------------

void SectDaBiUI::OnRowClick(ListCell&, ListItemData& row, int32_t type) {
    if (type != 0) return;
    // The handler receives a plain reference, while the selection shares ownership, so the owning
    // pointer is looked up by address.
    std::shared_ptr<ListItemData> clicked;
    for (const auto& r : listView->Rows())
        if (r.get() == &row) clicked = r;
    // Tapping the tier already shown skips the repaint and just plays the sound.
    if (clicked && clicked != selectedRow) {
        SelectRow(clicked);
        ShowTier();
        listView->RefreshVisibleCells();
    }
    PlaySound(SoundId::btn);
}

void SectDaBiUI::OnSlotClick(int32_t slot) {
    GameManager* gm = BeginAction();
    if (!gm) return;
    const auto m = Member();
    const auto p = Player();
    const int32_t t = GetSelectedTier();
    if (!m || !p || t < 0 || slot < 0 || slot >= kSlotCount) return;
    // Lower tiers can be viewed, but bouts are fought only in the tier of the office held now.
    if (m->GetOffice() != t) {
        Notice(TextTable::Format(Txt::SectDaBiWrongTier, SectManager::GetOfficeName(t)));
        return;
    }
    const RankOpponent o = MakeDaBiOpponent(m->GetSectId(), t, slot);
    // Checked before the fee is taken, so tapping a beaten opponent costs nothing.
    if (m->HasWon(t, slot)) {
        Notice(TextTable::Format(Txt::SectDaBiBeaten, o.GetName()));
        return;
    }
    // The fee is paid before the bout and kept whatever its outcome.
    if (!m->SpendGongxian(GetDaBiFee(t), true)) return;
    BattleUnit me = PeoManager::MakeBattleUnit(*p);
    me.side = BattleSide::left;
    const std::string title =
        TextTable::FormatWith(kBoutTitleFormat, TextTable::GetText(Txt::BattleChallenge),
                              TextTable::GetText(Txt::SectDaBi), SectManager::GetOfficeName(t));
    // Copied into the callback, so the result counts for the member, tier and slot that were paid
    // for, even if another tier is selected by then.
    const DaBiContext context{m, t, slot};
    ChallengeBattle::Start(title, me, MakeOpponentUnit(o), false, nullptr,
                           [this, context](int wins, int count) { OnDaBiBattleEnd(context, wins, count); });
}

void SectDaBiUI::OnDaBiBattleEnd(const DaBiContext& context, int32_t wins, int32_t count) {
    // Victory means winning every bout of the count; 2 out of 3 is a loss.
    if (wins != count) {
        Notice(TextTable::GetText(Txt::BattleLost));
        return;
    }
    Notice(TextTable::GetText(Txt::BattleWon));
    GameData* data = Data();
    const auto p = Player();
    // AddWin comes last in the condition so that no win is recorded when the data or player needed
    // for paying is gone. Its result gates the reward, which keeps one victory from paying twice.
    if (data && p && context.member->AddWin(context.tier, context.slot)) {
        std::map<ItemId, int64_t> items;
        const DaBiRewards rewards = GetDaBiRewards(data->peoManager, context.tier, items);
        Notice(rewards.text);
        p->AddMoney(CurrencyType::lingshi, rewards.lingshi);
        for (const auto& [item, n] : items) data->itemManager.AddItem(item, 0, n);
    }
    // Shows the slot's beaten mark after a win; a loss returns earlier and changes no slot.
    RefreshAll();
}

}  // namespace lingtai
