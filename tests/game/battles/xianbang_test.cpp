// The ranking ladder: seeds and names, costs, rank texts, the next-opponent
// rule, wins and losses, the top reward with its bonus and the reroll box.
#include "game/battles/ui/XianBangListUI.h"

#include "engine/core/DataFolder.h"
#include "game/battles/ui/BattleUI.h"
#include "game/characters/EnemyGenerator.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/characters/TuPoRecordData.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/state/GameData.h"
#include "game/state/GlobalData.h"
#include "tests/support/Champion.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lingtai {
namespace {

TEST(XianbangRules, RerollPrices) {
    struct Case { int realm; int64_t price; };
    // From realm 10 to 20 the price rises by 500 a realm: 2000, then 2500, then 2500 + 9 · 500 =
    // 7000. Below that it follows no such even step.
    for (const Case c : {Case{0, 50}, {7, 800}, {10, 2000}, {11, 2500}, {20, 7000}}) {
        EXPECT_EQ(XianBangListUI::GetRerollCost(c.realm), c.price) << c.realm;
    }
}

TEST(XianbangRules, ChallengeCostAndOpponentRate) {
    PeoManager roster;
    // The cost is a 1200th of the realm's lingshi but never under 800. Realm 30 is checked without
    // the minimum, because its quotient is used as it is.
    EXPECT_EQ(XianBangListUI::GetChallengeCost(0, roster),
              Util::ToBigNum(std::max(roster.GetRealmLingshi(0) / 1200, 800.0)));
    EXPECT_EQ(XianBangListUI::GetChallengeCost(30, roster), Util::ToBigNum(roster.GetRealmLingshi(30) / 1200));
    EXPECT_FLOAT_EQ(XianBangListUI::GetOpponentRate(0), 0.8f);
    EXPECT_FLOAT_EQ(XianBangListUI::GetOpponentRate(11), 0.9f);
    // A straight line through 0.8 at realm 0 and 0.9 at realm 11 would give about 1.07 here, so
    // the rate must flatten out to reach just 1.0.
    EXPECT_FLOAT_EQ(XianBangListUI::GetOpponentRate(30), 1.0f);
}

// Tests challenge by ladder position, where 0 is the lowest rung and 9 is rank one. A won or lost
// fight takes effect when the battle panel is closed, so tests first check that it opened, then
// close it, and only then read the player's best position.
class XianbangPanel : public test::PanelTest<XianBangListUI, PanelId::xianbanglistui> {
protected:
    BattleUI& battle() { return h.gm().GetPanelAs<BattleUI>(PanelId::battleui); }
    TipsBoxUI& box() { return *h.gm().GetTipsBox(); }
    RankOpponent& Opponent(int position) {
        // The position serves directly as the row index, with no range check, so the panel must be
        // open with its opponents listed. The cast to a reference throws if the row is of another
        // type.
        return dynamic_cast<RankOpponent&>(*panel().GetOpponentList()->Rows()[static_cast<size_t>(position)]);
    }
    // The click of an opponent's cell (the cell itself plays no part in it).
    void Challenge(int position) {
        ListCell* c = Cell(0);
        // A fatal assertion leaves only this helper. The test is marked as failed, but the caller
        // still goes on to its own checks.
        ASSERT_NE(c, nullptr);
        panel().OnOpponentClick(*c, Opponent(position));
    }
    void Rich() { player().SetMoney(CurrencyType::lingshi, BigNum::FromLong(1'000'000'000'000LL)); }
};

TEST_F(XianbangPanel, RankTexts) {
    // A best position of −1 means no rung was beaten. Otherwise the rank is 10 minus the position,
    // so 0 reads as rank 10 and 9 as rank 1.
    EXPECT_EQ(XianBangListUI::GetRankText(-1), TextTable::GetText(Txt::TuPoUnranked));
    EXPECT_EQ(XianBangListUI::GetRankText(0), TextTable::Format(Txt::TuPoRank, 10));
    EXPECT_EQ(XianBangListUI::GetRankText(9), TextTable::Format(Txt::TuPoRank, 1));
}

TEST_F(XianbangPanel, OpponentsComeFromFixedSeedsWithTheSameNamesEveryTime) {
    std::vector<std::shared_ptr<RankOpponent>> a, b;
    XianBangListUI::MakeRankOpponents(3, a);
    XianBangListUI::MakeRankOpponents(3, b);
    ASSERT_EQ(a.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        // Seeds step by 10000 per position, so position 2 has 150000 + 20000 = 170000, the seed
        // used for the comparison unit below.
        EXPECT_EQ(a[k]->GetSeed(), 150000 + 10000 * k);
        EXPECT_EQ(a[k]->GetPosition(), k);
        EXPECT_EQ(a[k]->GetBigLvl(), 3);
        EXPECT_EQ(a[k]->GetName(), b[k]->GetName());
        EXPECT_FALSE(a[k]->GetName().empty());
    }
    const BattleUnit u = XianBangListUI::MakeRankOpponentUnit(*a[2]);
    // Rank opponents stand at small level 10 of their realm, with the realm's rate. Equal attack
    // shows that the panel's unit is that generated enemy; the name comes from the ladder entry.
    const BattleUnit same = EnemyGenerator::MakeEnemy(3, 10, 170000, XianBangListUI::GetOpponentRate(3));
    EXPECT_EQ(u.attack, same.attack);
    EXPECT_EQ(u.name, a[2]->GetName());
}

TEST_F(XianbangPanel, NewCharacterSeesOneRealmAndOnlyTheFirstOpponentOpen) {
    panel().Open();
    EXPECT_EQ(panel().GetRealmList()->Rows().size(), 1u);
    EXPECT_TRUE(eng::DataFolder::Main().Exists(GlobalData::GetSlotFileName(0))) << "opening saves";
    ListCell* first = Cell(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextOf(&first->node(), "state"), TextTable::GetText(Txt::XianbangNext));
    EXPECT_FALSE(test::ShowsChild(&first->node(), "lock"));
    EXPECT_TRUE(test::ShowsChild(&Cell(1)->node(), "lock"));
    EXPECT_FALSE(Active("box/reroll")) << "no bonus yet";
}

TEST_F(XianbangPanel, OnlyTheNextOpponentIsFoughtForItsPrice) {
    Rich();
    test::MakeChampion(player());
    panel().Open();
    const BigNum purse = player().GetMoney(CurrencyType::lingshi);
    // Position 1 is tried while position 0 is still unbeaten. The purse must be untouched, which
    // shows that the order is checked before the price is taken.
    Challenge(1);
    EXPECT_FALSE(battle().IsOpen());
    EXPECT_EQ(player().GetMoney(CurrencyType::lingshi), purse) << "a later rung costs nothing and does nothing";
    Challenge(0);
    ASSERT_TRUE(battle().IsOpen());
    // The price is already gone while the battle panel is open, before the result has been
    // settled.
    EXPECT_EQ(player().GetMoney(CurrencyType::lingshi) + XianBangListUI::GetChallengeCost(0, h.data().peoManager),
              purse);
    battle().OnCloseClick();
    EXPECT_EQ(player().GetXianbangBest(0), 0);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::BattleWon));
}

TEST_F(XianbangPanel, LostChallengeKeepsThePriceSpent) {
    Rich();
    // This player is left at ordinary strength for realm 3, unlike the champion of the other
    // tests, so the fight is lost. The best position stays at −1 and the price is not given back.
    player().SetLvl(3, 1);
    panel().Open();
    const BigNum purse = player().GetMoney(CurrencyType::lingshi);
    Challenge(0);
    ASSERT_TRUE(battle().IsOpen());
    battle().OnCloseClick();
    EXPECT_EQ(player().GetXianbangBest(3), -1);
    EXPECT_LT(player().GetMoney(CurrencyType::lingshi), purse);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::BattleLost));
}

TEST_F(XianbangPanel, TooPoorOrAnotherRealm) {
    player().SetLvl(2, 1);
    // A single lingshi is below the challenge price, so this first attempt fails for lack of
    // money.
    player().SetMoney(CurrencyType::lingshi, BigNum::FromLong(1));
    panel().Open();
    Challenge(0);
    EXPECT_FALSE(battle().IsOpen());
    ASSERT_EQ(panel().GetRealmList()->Rows().size(), 3u);
    // Realms are listed from the player's own downwards, so for a player in realm 2 the third row
    // is realm 0.
    auto& lower = *panel().GetRealmList()->Rows()[2];
    ListCell* realmCell = nullptr;
    // Cells are reused from a pool, so the row's cell must be found through the map from shown row
    // to pool index; the row number alone would not do.
    for (auto [row, pool] : panel().GetRealmList()->ShowMap())
        if (row == 2) realmCell = panel().GetRealmList()->CellPool()[static_cast<size_t>(pool)];
    ASSERT_NE(realmCell, nullptr);
    panel().OnRealmClick(*realmCell, lower);
    EXPECT_EQ(panel().GetSelectedRealm(), 0);
    // With the purse filled, money can no longer be the reason, so this refusal comes from the
    // realm differing from the player's own.
    Rich();
    Challenge(0);
    EXPECT_FALSE(battle().IsOpen());
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::XianbangOtherRealm, PeoManager::GetJingjieName(0)));
}

TEST_F(XianbangPanel, BeatingRankOnePaysPillsABonusAndOffersRerolls) {
    Rich();
    SetJade(1000);
    test::MakeChampion(player());
    // Positions 0 to 8 are recorded one after another, which leaves position 9, rank one, as the
    // next opponent.
    for (int p = 0; p < 9; ++p) player().SetXianbangBest(0, p);
    panel().Open();
    Challenge(9);
    ASSERT_TRUE(battle().IsOpen());
    battle().OnCloseClick();
    EXPECT_EQ(player().GetXianbangBest(0), 9);
    const int32_t first = player().GetXianbangBonus(0);
    // There are eight kinds of bonus, numbered 0 to 7. The first is kept so that the reroll can be
    // compared with it.
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 8);
    ASSERT_FALSE(player().GetTuPoLog().empty());
    EXPECT_EQ(player().GetTuPoLog().back()->GetKind(), TuPoRecordType::rank);
    ASSERT_TRUE(box().IsOpen());
    EXPECT_EQ(box().GetTipsInfo().des, panel().GetBoxText());
    EXPECT_EQ(Jade(), 1000) << "the first bonus is free";

    // Button 1 rerolls for realm 0's price of 50, taking jade from 1000 to 950, and leaves the box
    // open for another try. Button 0 keeps the bonus and closes it.
    box().OnTipsButton(1);
    EXPECT_TRUE(box().IsOpen());
    EXPECT_EQ(Jade(), 950);
    EXPECT_NE(player().GetXianbangBonus(0), first) << "never the same kind twice in a row";
    box().OnTipsButton(0);
    EXPECT_FALSE(box().IsOpen());
    EXPECT_TRUE(Active("box/reroll"));
}

TEST_F(XianbangPanel, DeadPlayerChallengesNobody) {
    // The money is there so that being dead is the only thing left to refuse the challenge.
    Rich();
    panel().Open();
    Kill();
    Challenge(0);
    EXPECT_FALSE(battle().IsOpen());
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::DeadNotice));
}

}  // namespace
}  // namespace lingtai
