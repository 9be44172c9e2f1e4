/*
 * Runs a ladder of generated opponents for each realm, climbed one position at a time from 0 at
 * the bottom. The selected realm row drives the panel: it decides which opponents are rebuilt,
 * which bonus is shown and what the costs are. A challenge goes from OnOpponentClick through the
 * battle panel to OnLadderBattleEnd, which stores the new best position and, at the top, hands
 * over to PayTopReward. That pays items, draws the realm's bonus and offers rerolls in a box.
 * Changing the selection must be followed by RefreshOpponents and then Refresh, because the
 * opponent cells and bonus texts both read it.
 */
#include "game/battles/ui/XianBangListUI.h"

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battles/ui/ChallengeBattle.h"
#include "game/characters/EnemyGenerator.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/characters/TuPoRecordData.h"
#include "game/characters/ui/AddTianfuListUI.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/ListItemData.h"
#include "game/shell/TextTable.h"
#include "game/shell/TipsBoxInfo.h"
#include "game/shell/Util.h"
#include "game/shell/ui/CurrentPlayer.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/state/GameData.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace lingtai {

namespace {

constexpr int32_t kOpponentColumns = 2;
constexpr int32_t kRealmGap = 12;
constexpr int32_t kOpponentGap = 16;

// Widgets of one realm cell, found once in BindRow and reused by each fill.
struct RealmRow : ListCell::Parts {
    eng::Text* name = nullptr;
    eng::Text* rank = nullptr;
    eng::Node* mark = nullptr;
};

// Widgets of one opponent cell. BindRow must create this type for the opponent list, because
// FillOpponentCell asks the cell for it.
struct OpponentRow : ListCell::Parts {
    eng::Node* lock = nullptr;
    eng::Node* beaten = nullptr;
    eng::Text* state = nullptr;
    eng::Node* gender0 = nullptr;
    eng::Node* gender1 = nullptr;
    eng::Text* main = nullptr;
    eng::Text* rank = nullptr;
    eng::Text* figures = nullptr;
};

GameData* Data() { return CurrentGameData(); }

}  // namespace

// ---- rules -------------------------------------------------------------------------

std::string XianBangListUI::GetRankText(int32_t position) {
    // Positions count up from the bottom while ranks count down to 1. With ten opponents, position
    // 0 reads as rank 10 and position 9 as rank 1; a negative position stands for no win yet.
    if (position < 0) return TextTable::GetText(Txt::TuPoUnranked);
    return TextTable::Format(Txt::TuPoRank, kOpponentCount - position);
}

// Appends to the list without clearing it, so the caller passes an empty one.
void XianBangListUI::MakeRankOpponents(int32_t big, std::vector<std::shared_ptr<RankOpponent>>& list) {
    for (int32_t k = 0; k < kOpponentCount; ++k) {
        // Derived from realm and position alone, so an opponent keeps its seed each time the list
        // is rebuilt. Realm 2, position 3 gives 100000 + 30000 = 130000.
        const int32_t seed = static_cast<int32_t>(static_cast<uint32_t>(big) * 50000u + static_cast<uint32_t>(k) * 10000u);
        auto o = std::make_shared<RankOpponent>(seed, k, big);
        // The row id equals the ladder position.
        o->SetId(k);
        o->DrawIdentity();
        // Reseeds after each identity, so later draws, such as those in RerollBonus, do not carry
        // on from the state the identity draw left behind.
        Util::ReseedRandom();
        list.push_back(std::move(o));
    }
}

float XianBangListUI::GetOpponentRate(int32_t big) {
    // Rises from 0.8 at realm 0 to 0.9 at realm 11, with 1.0 as the ceiling for higher realms.
    return std::min(Util::Lerp(0.0f, 0.8f, 11.0f, 0.9f, static_cast<float>(big)), 1.0f);
}

// Every opponent stands at the realm's highest small level and shares the realm's rate. The
// position does not enter directly: two opponents of one realm differ in strength through their
// seeds.
BattleUnit XianBangListUI::MakeRankOpponentUnit(const RankOpponent& o) {
    const int32_t c = JingjieInfo::kSmallLvlCount;
    BattleUnit unit = EnemyGenerator::MakeEnemy(o.GetBigLvl(), c, o.GetSeed(), GetOpponentRate(o.GetBigLvl()));
    unit.side = BattleSide::right;
    unit.name = o.GetName();
    unit.realmName = PeoManager::GetJingjieInfo(o.GetBigLvl(), c).name;
    return unit;
}

BigNum XianBangListUI::GetChallengeCost(int32_t big, PeoManager& roster) {
    // A 1200th of the realm's figure, but never under 800. A figure of 2400000 costs 2000, while
    // anything up to 960000 costs the minimum.
    return Util::ToBigNum(std::max(roster.GetRealmLingshi(big) / 1200.0, 800.0));
}

int64_t XianBangListUI::GetRerollCost(int32_t big) {
    // Entries are in thousands of xianyu: 0.05 is a price of 50 and 2.0 a price of 2000.
    static const std::vector<float> kTable = {0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.8f, 1.0f, 1.5f, 2.0f};
    return static_cast<int64_t>(Util::LookupExtended(big, 0.5f, kTable) * 1000.0f);
}

// ---- set-up ------------------------------------------------------------------------

void XianBangListUI::Init() {
    BindButton(kBackPath, [this] { OnBackClick(); });
    bonusText = Bind<eng::Text>(kBonusPath);
    totalsFirst = Bind<eng::Text>(kTotalsFirstPath);
    totalsSecond = Bind<eng::Text>(kTotalsSecondPath);
    rerollButton = BindButton(kRerollPath, [this] { OnRerollClick(); });
    rerollTitle = Bind<eng::Text>(rerollButton->node(), kRerollTitleChild);
    rerollCost = Bind<eng::Text>(rerollButton->node(), kRerollCostChild);
    costText = Bind<eng::Text>(kCostPath);

    // Both lists share BindRow, and binding tells it which set of widgets to look up. It is set
    // before the list is added, so that a cell bound during the call gets the right parts, and
    // again in onCellMade, because cells of either list can be made later.
    binding = Binding::realm;
    realmList = &AddListView(*Bind<eng::ScrollRect>(kRealmListPath), RowTemplateFromChild(kRealmRowPath), kRealmGap);
    realmList->onCellMade = [this](ListCell& c) {
        binding = Binding::realm;
        BindRow(c);
    };
    realmList->onUpdateEvent = [this](ListCell& c, ListItemData& r) { FillRealmCell(c, r); };
    realmList->onClickEvent = [this](ListCell& c, ListItemData& r, int32_t) { OnRealmClick(c, r); };

    // Switched before the second list is added; left on realm, its cells would be bound with the
    // wrong child names.
    binding = Binding::opponent;
    opponentList =
        &AddListView(*Bind<eng::ScrollRect>(kOpponentListPath), RowTemplateFromChild(kOpponentRowPath), kOpponentGap);
    opponentList->SetColumns(kOpponentColumns);
    opponentList->onCellMade = [this](ListCell& c) {
        binding = Binding::opponent;
        BindRow(c);
    };
    opponentList->onUpdateEvent = [this](ListCell& c, ListItemData& r) { FillOpponentCell(c, r); };
    opponentList->onClickEvent = [this](ListCell& c, ListItemData& r, int32_t) { OnOpponentClick(c, r); };
    Close();
}

void XianBangListUI::BindRow(ListCell& cell) {
    eng::Node& root = cell.node();
    // The parts type chosen here has to match the one the list's fill method requests from the
    // cell.
    if (binding == Binding::realm) {
        auto& r = cell.MakeParts<RealmRow>();
        r.name = Bind<eng::Text>(root, kRealmNameChild);
        r.rank = Bind<eng::Text>(root, kRealmRankChild);
        r.mark = Bind(root, kRealmMarkChild);
        return;
    }
    auto& r = cell.MakeParts<OpponentRow>();
    r.lock = Bind(root, kOppLockChild);
    r.beaten = Bind(root, kOppBeatenChild);
    r.state = Bind<eng::Text>(root, kOppStateChild);
    r.gender0 = Bind(root, kOppGender0Child);
    r.gender1 = Bind(root, kOppGender1Child);
    r.main = Bind<eng::Text>(root, kOppMainChild);
    r.rank = Bind<eng::Text>(root, kOppRankChild);
    r.figures = Bind<eng::Text>(root, kOppFiguresChild);
}

void XianBangListUI::Open() {
    GameData* data = Data();
    auto player = data ? data->GetPlayer() : nullptr;
    // The order matters from here on: the rows must exist before one is selected, and the
    // selection must stand before the opponents are generated and the realm cells drawn. Without a
    // player the realm list stays empty.
    realmRows.clear();
    if (player) realmRows = IdRows(player->GetBigLvl(), 0);
    SelectRealmAt(0);
    RefreshOpponents(true);
    realmList->SetData(realmRows, true);
    Refresh();
    BaseUI::Open();
    if (data) data->Save();
}

int32_t XianBangListUI::GetSelectedRealm() const {
    // No selection reads as realm 0, so callers cannot tell the two apart from this value.
    return selectedRealm ? static_cast<int32_t>(selectedRealm->GetId()) : 0;
}

// Visits all rows so that the old mark is cleared along with setting the new one. An index outside
// the list leaves nothing selected.
void XianBangListUI::SelectRealmAt(int index) {
    selectedRealm.reset();
    for (size_t i = 0; i < realmRows.size(); ++i) {
        const bool on = static_cast<int>(i) == index;
        realmRows[i]->SetSelected(on);
        if (on) selectedRealm = realmRows[i];
    }
}

void XianBangListUI::SelectRealm(ListItemData& row) {
    selectedRealm.reset();
    for (auto& r : realmRows) {
        // Rows are matched by address, and the shared pointer from realmRows is kept, so the
        // selection stays valid after the click's reference is gone.
        const bool on = r.get() == &row;
        r->SetSelected(on);
        if (on) selectedRealm = r;
    }
}

void XianBangListUI::RefreshOpponents(bool scrollToTop) {
    std::vector<std::shared_ptr<RankOpponent>> list;
    MakeRankOpponents(GetSelectedRealm(), list);
    // The fighters are cached by row address, which spares FillOpponentCell from generating one at
    // each repaint. The cache is cleared with every new list, since its keys are valid as long as
    // opponentRows holds those rows.
    opponentUnits.clear();
    for (const auto& o : list) opponentUnits.emplace(o.get(), MakeRankOpponentUnit(*o));
    opponentRows.assign(list.begin(), list.end());
    // Comes after the cache is filled, because drawing a cell looks its fighter up there.
    opponentList->SetData(opponentRows, scrollToTop);
}

// ---- repaint -----------------------------------------------------------------------

void XianBangListUI::Refresh() {
    realmList->RefreshVisibleCells();
    opponentList->RefreshVisibleCells();
    RefreshBonus();
    auto player = Data() ? Data()->GetPlayer() : nullptr;
    if (!player) return;
    // The totals are collected from the player into a fresh dictionary, not from the selected
    // realm, so selecting another realm does not change what is asked for.
    AttrDict dict;
    player->AddXianbangAttrs(dict);
    AddTianfuListUI::ShowGrowthAttrs(*totalsFirst, *totalsSecond, kTotalsFourFormat, kTotalsThreeFormat, dict);
}

void XianBangListUI::RefreshBonus() {
    GameData* data = Data();
    auto player = data ? data->GetPlayer() : nullptr;
    if (!player) return;
    const int32_t r = GetSelectedRealm();
    costText->SetText(TextTable::Format(
        Txt::XianbangChallengeCost,
        TextTable::FormatCost(CurrencyType::lingshi, GetChallengeCost(r, data->peoManager),
                              player->GetMoney(CurrencyType::lingshi))));
    const int32_t f = player->GetXianbangBonus(r);
    const std::string head = TextTable::Format(Txt::XianbangBonusOf, PeoManager::GetJingjieName(r));
    // kNoBonus marks a realm whose bonus has not been drawn. There is nothing to reroll then, so
    // the button is hidden and the method ends before looking the bonus up.
    if (f == kNoBonus) {
        bonusText->SetText(TextTable::FormatWith(kBonusFormat, head, TextTable::GetText(Txt::XianbangNoBonus)));
        rerollButton->node().SetActive(false);
        return;
    }
    const auto [attr, value] = PeoManager::GetJingMaiBonus(f, r, 1, 1);
    bonusText->SetText(TextTable::FormatWith(kBonusFormat, head, GfManager::GetAttrText(attr, value)));
    rerollButton->node().SetActive(true);
    rerollTitle->SetText(TextTable::Format(Txt::XianbangRerollOf, PeoManager::GetJingjieName(r)));
    const BigNum price = BigNum::FromLong(GetRerollCost(r));
    const BigNum& jade = player->GetMoney(CurrencyType::xianyu);
    rerollCost->SetText(TextTable::FormatCost(CurrencyType::xianyu, price, jade));
    // Holding exactly the price is enough, which is why the test is "not less than".
    rerollButton->SetInteractable(!(jade < price));
}

void XianBangListUI::FillRealmCell(ListCell& cell, ListItemData& row) {
    auto player = Data() ? Data()->GetPlayer() : nullptr;
    if (!player) return;
    const int32_t r = static_cast<int32_t>(row.GetId());
    RealmRow& parts = cell.GetParts<RealmRow>();
    parts.name->SetText(PeoManager::GetJingjieName(r));
    parts.rank->SetText(GetRankText(player->GetXianbangBest(r)));
    parts.mark->SetActive(row.IsSelected());
}

void XianBangListUI::FillOpponentCell(ListCell& cell, ListItemData& row) {
    auto player = Data() ? Data()->GetPlayer() : nullptr;
    auto* o = dynamic_cast<RankOpponent*>(&row);
    if (!player || !o) return;
    const int32_t r = GetSelectedRealm();
    const int32_t best = player->GetXianbangBest(r);
    const int32_t p = o->GetPosition();
    OpponentRow& parts = cell.GetParts<OpponentRow>();
    // Cleared first because a cell can be filled again for another opponent, and just one of the
    // branches below writes this text.
    parts.state->SetText("");
    // A realm above the player's shows every opponent as locked. Otherwise, with a best position
    // of 3, opponents 0 to 3 appear beaten, 4 is open and marked as next, and those from 5 up are
    // locked. A best of -1 opens position 0.
    if (player->GetBigLvl() < r) {
        parts.lock->SetActive(true);
        parts.beaten->SetActive(false);
    } else if (p > best) {
        const bool next = p == best + 1;
        parts.lock->SetActive(!next);
        parts.beaten->SetActive(false);
        if (next) parts.state->SetText(TextTable::GetText(Txt::XianbangNext));
    } else {
        parts.lock->SetActive(false);
        parts.beaten->SetActive(true);
    }
    parts.gender0->SetActive(!o->GetGender());
    parts.gender1->SetActive(o->GetGender());

    const auto unit = opponentUnits.find(o);
    // Uses the cached fighter and generates one if the row is not in the cache, so the figures
    // shown come from the same rule as the fight.
    const BattleUnit u = unit != opponentUnits.end() ? unit->second : MakeRankOpponentUnit(*o);
    const JingjieInfo j = PeoManager::GetJingjieInfo(r, JingjieInfo::kSmallLvlCount);
    parts.main->SetText(TextTable::FormatWith(kMainFormat, Label(TextTable::GetText(Txt::CardName), o->GetName()),
                                              Label(MainFunUI::RealmTierTitle(r), j.name)));
    parts.rank->SetText(GetRankText(p));
    parts.figures->SetText(TextTable::FormatWith(
        kFiguresFormat, Label(TextTable::GetText(Txt::AttrHp), Util::FormatDouble(u.maxHp)),
        Label(TextTable::GetText(Txt::AttrAtk), Util::FormatDouble(u.attack)),
        Label(TextTable::GetText(Txt::AttrDef), Util::FormatDouble(u.defense)),
        Label(TextTable::GetText(Txt::AttrSudu), Util::FormatDouble(u.sudu)),
        Label(TextTable::GetText(Txt::AttrBaoji), Util::FormatDouble(u.baoji)),
        Label(TextTable::GetText(Txt::AttrRengxing), Util::FormatDouble(u.renxing)),
        Label(TextTable::GetText(Txt::AttrShanbi), Util::FormatDouble(u.shanbi)),
        Label(TextTable::GetText(Txt::AttrMingzhong), Util::FormatDouble(u.mingzhong)),
        Label(TextTable::GetText(Txt::CombatPower), Util::FormatDouble(PeoManager::CalcZdl(u.maxHp, u.attack, u.defense)))));
}

// ---- handlers ----------------------------------------------------------------------

void XianBangListUI::OnRealmClick(ListCell&, ListItemData& row) {
    // Pressing the realm already selected does no more than play the sound, which saves rebuilding
    // its opponents.
    if (!row.IsSelected()) {
        SelectRealm(row);
        RefreshOpponents(false);
        Refresh();
    }
    PlaySound(SoundId::btn);
}

void XianBangListUI::OnOpponentClick(ListCell&, ListItemData& row) {
    auto* gm = BeginAction();
    if (!gm) return;
    GameData& data = gm->GetGameData();
    auto player = data.GetPlayer();
    auto* o = dynamic_cast<RankOpponent*>(&row);
    if (!player || !o) return;
    const int32_t r = GetSelectedRealm();
    // The opponents of other realms can be viewed but not fought; the ladder open to challenge is
    // that of the player's present realm.
    if (r != player->GetBigLvl()) {
        Notice(TextTable::Format(Txt::XianbangOtherRealm, PeoManager::GetJingjieName(r)));
        return;
    }
    // Only the next opponent can be challenged.
    if (o->GetPosition() != player->GetXianbangBest(r) + 1) return;
    // Payment is the last check, so a press that is turned down by the realm or position rule
    // costs nothing. If the payment fails, no fight starts.
    if (!player->SpendMoney(CurrencyType::lingshi, GetChallengeCost(r, data.peoManager), true)) return;

    auto f = std::make_unique<Fight>();
    // Position and realm are stored with the fight, so OnLadderBattleEnd records the win for the
    // opponent that was challenged and not for whatever row is selected by then.
    f->position = o->GetPosition();
    f->realm = r;
    f->player = PeoManager::MakeBattleUnit(*player);
    f->enemy = MakeRankOpponentUnit(*o);
    // The member keeps both fighters alive while the battle panel uses them, and a new challenge
    // replaces them.
    fight = std::move(f);
    Fight* shown = fight.get();
    ChallengeBattle::Start(TextTable::FormatWith(kBattleTitleFormat, TextTable::GetText(Txt::XianbangBattleTitle),
                                                 PeoManager::GetJingjieName(r), GetRankText(shown->position)),
                           shown->player, shown->enemy, false, nullptr, [this, shown](int wins, int count) {
                               if (fight.get() == shown) OnLadderBattleEnd(wins, count);
                           });
}

void XianBangListUI::OnLadderBattleEnd(int wins, int count) {
    GameData* data = Data();
    auto player = data ? data->GetPlayer() : nullptr;
    if (!player || !fight) return;
    const int32_t p = fight->position;
    const int32_t r = fight->realm;
    // A single lost round counts as a defeat. The best position stays as it was and the challenge
    // cost is not returned.
    if (wins != count) {
        Notice(TextTable::GetText(Txt::BattleLost));
        data->achieveManager.AddAchieveProgress(AchieveType::xianzhan_fail, 1);
        return;
    }
    player->SetXianbangBest(r, p);
    // Position 0 is the first opponent beaten in a realm, and kOpponentCount - 1 is the top. Each
    // is reached through the next-opponent rule, so the progress is added as the ladder is
    // climbed.
    if (p == 0) data->achieveManager.AddAchieveProgress(AchieveType::rank_top10, 1);
    if (p == kOpponentCount - 1) data->achieveManager.AddAchieveProgress(AchieveType::rank_top1, 1);
    // The top win gets the reward box in place of the short notice.
    if (p + 1 < kOpponentCount) {
        Notice(TextTable::GetText(Txt::BattleWon));
    } else {
        PayTopReward(r);
    }
    Refresh();
}

void XianBangListUI::PayTopReward(int32_t r) {
    GameData* data = Data();
    auto player = data ? data->GetPlayer() : nullptr;
    auto* gm = GameManager::Instance();
    if (!player || !gm) return;
    const auto [big, small] = player->GetLvlPair();
    player->AddTuPoRecord(TuPoRecordData(TuPoRecordType::rank, player->GetAge(), big, small));

    // Keyed by item and level together, so amounts for the same pair add up to one line and one
    // AddItem call.
    std::map<int64_t, int64_t> rewards;
    std::vector<ItemId> ids;
    ItemManager::GetPillRecipeIds(r, ids);
    const int32_t c = JingjieInfo::kSmallLvlCount;
    // The seventh and eighth recipes are read, so a shorter list skips this part. One of the two
    // is given: the eighth for a roll below 50, otherwise the seventh.
    if (ids.size() >= 8) {
        const ItemId top = eng::Random::Range(0, 100) < 50 ? ids[7] : ids[6];
        rewards[ItemManager::GetItemKey(top, r)] += ItemManager::GetPillDemand(r, c)[4];
    }
    std::vector<ItemId> next;
    ItemManager::GetPillRecipeIds(r + 1, next);
    const auto g = ItemManager::GetPillDemand(r + 1, 10);
    // The first five recipes of the next realm share the first demand figure equally, and the
    // remaining three have a figure each. The division is whole: 203 gives 40 for each of the
    // five.
    const int64_t bases[8] = {g[0] / 5, g[0] / 5, g[0] / 5, g[0] / 5, g[0] / 5, g[1], g[2], g[3]};
    for (size_t i = 0; i < next.size() && i < 8; ++i) {
        const float share = eng::Random::Range(0.1f, 0.15f);
        // Gives 10 to 15 percent of the base, rounded up: a base of 40 at a share of 0.12 is 4.8
        // and pays 5. The lower limit of 1 means a base of 0 still pays one.
        const int64_t n = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(static_cast<float>(bases[i]) * share)));
        rewards[ItemManager::GetItemKey(next[i], r + 1)] += n;
    }

    std::string lines;
    for (const auto& [key, count] : rewards) {
        const auto [item, lvl] = ItemManager::SplitItemKey(key);
        data->itemManager.AddItem(item, lvl, count);
        // Each pass wraps the text gathered so far, so the lines follow the key order of the map.
        lines = TextTable::FormatWith(kRewardLineFormat, lines, ItemManager::GetItemConfig(item, lvl).GetName(), count);
    }
    rewardText = TextTable::FormatWith(kRewardFormat,
                                       TextTable::Format(Txt::XianbangTopRewardHead, PeoManager::GetJingjieName(r)), lines);
    // Has to run after rewardText is set and before the box is filled, because it draws the bonus
    // and composes boxText from rewardText.
    RerollBonus();

    TipsBoxUI* box = gm->GetTipsBox();
    // The items and the bonus are already granted here, so a missing box costs the player the
    // message and the reroll offer, not the reward.
    if (!box) return;
    TipsBoxInfo info;
    info.des = boxText;
    info.btnTitle[0] = TextTable::GetText(Txt::ButtonConfirm);
    info.btnTitle[1] = TextTable::FormatWith(kBoxRerollFormat, TextTable::GetText(Txt::XianbangRerollButton),
                                             TextTable::GetCurrencyName(CurrencyType::xianyu),
                                             Util::FormatLongText(GetRerollCost(big)));
    // keptBig holds the realm whose price is printed on the button, so each reroll from this box
    // charges the amount shown. The named copy is also needed because C++17 does not let a lambda
    // capture a structured binding directly.
    info.onClickEvent = [this, keptBig = big](int32_t button) { return OnRewardBoxClick(button, keptBig); };
    box->ShowTips(info);
}

int32_t XianBangListUI::RerollBonus() {
    auto player = Data() ? Data()->GetPlayer() : nullptr;
    if (!player) return kNoBonus;
    const int32_t r = GetSelectedRealm();
    const int32_t e = player->GetXianbangBonus(r);
    int32_t f = e;
    while (f == e) f = eng::Random::Range(0, kNoBonus);
    player->SetXianbangBonus(r, f);
    const auto [attr, value] = PeoManager::GetJingMaiBonus(f, r, 1, 1);
    // Composed here so that the first reward box and each reroll show the same reward lines with
    // the newest bonus beneath.
    boxText = TextTable::FormatWith(
        kBoxFormat, rewardText,
        TextTable::Emphasize(TextTable::FormatWith(kNewBonusFormat, TextTable::GetText(Txt::XianbangNewBonus),
                                                   GfManager::GetAttrText(attr, value))));
    return f;
}

int32_t XianBangListUI::OnRewardBoxClick(int32_t button, int32_t keptBig) {
    // Confirming repaints the panel, which has not followed the rerolls made while the box was
    // open.
    if (button == 0) {
        Refresh();
        return 0;
    }
    if (button != 1) return 1;
    auto* gm = GameManager::Instance();
    auto player = gm ? gm->GetGameData().GetPlayer() : nullptr;
    if (player && player->SpendMoney(CurrencyType::xianyu, BigNum::FromLong(GetRerollCost(keptBig)), true)) {
        RerollBonus();
        // The open box receives the new text in place, so the player can go on rerolling at the
        // same price.
        if (TipsBoxUI* box = gm->GetTipsBox()) box->SetTipsText(boxText);
        Notice(TextTable::GetText(Txt::RefreshDone));
    }
    return 1;
}

void XianBangListUI::OnRerollClick() {
    PlaySound(SoundId::btn);
    auto player = Data() ? Data()->GetPlayer() : nullptr;
    if (!player) return;
    const int32_t r = GetSelectedRealm();
    // The same condition that hides the button, tested again before paying: this button changes an
    // existing bonus, and the first one comes from reaching the top.
    if (player->GetXianbangBonus(r) == kNoBonus) return;
    // The price follows the selected realm, as in RefreshBonus, and must be paid before the old
    // bonus is overwritten.
    if (!player->SpendMoney(CurrencyType::xianyu, BigNum::FromLong(GetRerollCost(r)), true)) return;
    RerollBonus();
    Notice(TextTable::GetText(Txt::RefreshDone));
    Refresh();
}

void XianBangListUI::OnBackClick() { CloseAndRefreshBelow(); }

}  // namespace lingtai
