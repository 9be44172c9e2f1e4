// Body tempering: step and rank-up prices, buying one step or as many as
// money and stones allow, the rank-up and its cap.
#include "game/battles/ui/TianJieCuiTiUI.h"

#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <string>

namespace lingtai {
namespace {

// Covers the price rules as static functions, then buys through the panel and checks purse, bag
// and tracks together. A purchase moves three things at once: a part's steps go up while stones
// and money go down, so a refused one must leave all of them alone. The fixture writes the
// player's eight tracks directly, and the panel reads its state from them. Tests set tracks, money
// and stones before opening the panel, so the rows and the rank-up button show that state from the
// start.
TEST(CuiTiRules, StepPricesShareTheRealmIncome) {
    PeoManager roster;
    // Level 0: n = 5, 3 % of realm 8's income over the 40 steps of all parts.
    EXPECT_EQ(TianJieCuiTiUI::GetPartUpCost(0, roster).price,
              Util::ToBigNum(std::trunc(roster.GetRealmLingshi(8) / 40 * static_cast<double>(0.03f))));
    // Level 8 still draws on realm 8's income, but takes 10 % of it, spread over 262 steps in each
    // of the eight parts.
    EXPECT_EQ(TianJieCuiTiUI::GetPartUpCost(8, roster).price,
              Util::ToBigNum(std::trunc(roster.GetRealmLingshi(8) / (8.0 * 262) * static_cast<double>(0.1f))));
    const auto c = TianJieCuiTiUI::GetPartUpCost(3, roster);
    EXPECT_EQ(c.currency, CurrencyType::lingshi);
    EXPECT_EQ(c.stone, ItemId::stuff_tjct);
    EXPECT_EQ(c.per, 1);
}

TEST(CuiTiRules, RankUpPrices) {
    struct Case { int rank; int64_t price; };
    // The last three prices lie on one line: 310000 at rank 18 plus 40000 a rank gives 350000 at
    // 19 and 310000 + 12 * 40000 = 790000 at 30.
    for (const Case c : {Case{0, 3000}, {3, 10000}, {18, 310000}, {19, 350000}, {30, 790000}}) {
        EXPECT_EQ(TianJieCuiTiUI::GetRankUpCost(c.rank), std::make_pair(CurrencyType::xianyu, c.price)) << c.rank;
    }
    EXPECT_EQ(TianJieCuiTiUI::GetRankCap(), 52);
}

class CuiTiPanel : public test::PanelTest<TianJieCuiTiUI, PanelId::tianjiecuitiui> {
protected:
    LvlExpTrack& part(int k) { return player().GetCuiTiTrack(static_cast<CuiTiType>(k)); }
    int64_t Stones() { return bag().GetItemCount(ItemId::stuff_tjct, 0); }
    // Uses the roster in the game data, not a fresh one, so the expected price comes from the same
    // character state as the panel's.
    BigNum Price(int32_t lvl) { return TianJieCuiTiUI::GetPartUpCost(lvl, h.data().peoManager).price; }
    void SetAll(int32_t lvl, bool full) {
        for (int k = 0; k < 8; ++k) {
            // The level must be set before the steps, because GetLvlNeed depends on it: 5 steps
            // fill a part at level 0 and 10 at level 1.
            part(k).SetLvl(lvl);
            part(k).SetExp(full ? part(k).GetLvlNeed().need : 0);
        }
    }
};

TEST_F(CuiTiPanel, OneStepCostsAStoneAndItsPrice) {
    player().SetMoney(CurrencyType::lingshi, Price(0) * BigNum::FromLong(3));
    bag().AddItem(ItemId::stuff_tjct, 0, 10);
    panel().Open();
    ClickRow(2, TianJieCuiTiUI::kClickOneStep);
    EXPECT_EQ(part(2).GetExp(), 1);
    EXPECT_EQ(Stones(), 9);
    EXPECT_EQ(player().GetMoney(CurrencyType::lingshi), Price(0) * BigNum::FromLong(2));
}

TEST_F(CuiTiPanel, AllStepsBuyWhatMoneyAndStonesAllow) {
    // 3 steps missing, money for 2, 10 stones: 2 steps.
    part(0).SetExp(2);
    player().SetMoney(CurrencyType::lingshi, Price(0) * BigNum::FromLong(2));
    bag().AddItem(ItemId::stuff_tjct, 0, 10);
    panel().Open();
    // A second argument of 0 buys as many steps as possible in one call.
    panel().UpgradePart(0, 0);
    EXPECT_EQ(part(0).GetExp(), 4);
    EXPECT_EQ(Stones(), 8);
    EXPECT_TRUE(player().GetMoney(CurrencyType::lingshi).IsZero());

    // No stones and several steps missing: nothing paid, the notice shows 0.
    part(1).SetExp(0);
    player().SetMoney(CurrencyType::lingshi, Price(0) * BigNum::FromLong(10));
    // Takes exactly the 8 stones left over from the purchase above; the two halves of this test
    // depend on each other.
    bag().TakeItem(ItemId::stuff_tjct, 0, 8);
    panel().UpgradePart(1, 0);
    EXPECT_EQ(part(1).GetExp(), 0);
    EXPECT_EQ(player().GetMoney(CurrencyType::lingshi), Price(0) * BigNum::FromLong(10));
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::CuiTiStepNotice, JingjieInfo::GetCuiTiName(CuiTiType::tj_1), "0"));

    // Exactly one step missing and no stones: nothing at all.
    part(3).SetExp(4);
    // Counting notices is needed because the one from part 1 is still the last; comparing its text
    // could not show that nothing was added.
    const size_t notices = Notices().size();
    panel().UpgradePart(3, 0);
    EXPECT_EQ(part(3).GetExp(), 4);
    EXPECT_EQ(Notices().size(), notices);
}

TEST_F(CuiTiPanel, FullPartWaitsForTheRankUp) {
    SetAll(0, false);
    part(1).SetExp(part(1).GetLvlNeed().need);
    // Stones and money are plentiful, so a full part is the one thing left that can block the
    // purchase.
    bag().AddItem(ItemId::stuff_tjct, 0, 10);
    player().SetMoney(CurrencyType::lingshi, Price(0) * BigNum::FromLong(100));
    panel().Open();
    panel().UpgradePart(1, 1);
    EXPECT_EQ(Stones(), 10);
    ListCell* c = Cell(1);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(Interactable(&c->node(), "up"));
    EXPECT_EQ(TextOf(&c->node(), "up/Label"), TextTable::Format(Txt::CuiTiPartFull, PeoManager::GetJingjieName(1)));
    EXPECT_TRUE(Interactable(&Cell(0)->node(), "up"));
    EXPECT_FALSE(Interactable("box/rankUp")) << "not all eight are full";
    EXPECT_EQ(TextOf("box/rankUp/cost"), TextTable::GetText(Txt::CuiTiRankUpNeed));
}

TEST_F(CuiTiPanel, RankUpRaisesAllEightForJade) {
    SetAll(0, true);
    SetJade(3500);
    panel().Open();
    ASSERT_TRUE(Interactable("box/rankUp"));
    panel().OnRankUpClick();
    // The first rank-up costs 3000 of the 3500 jade.
    EXPECT_EQ(Jade(), 500);
    EXPECT_EQ(player().GetCuiTiRank().lvl, 1);
    EXPECT_EQ(part(7).GetLvl(), 1);
    EXPECT_EQ(part(7).GetLvlNeed().need, 10.0);
    EXPECT_EQ(TextOf("box/rank"), Label(TextTable::GetText(Txt::CuiTiRank), PeoManager::GetJingjieName(1)));
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::CuiTiRankUpDone));

    // Too little jade: the purse says so and nothing moves.
    SetAll(1, true);
    // All parts are full again at level 1, so the refusal can come only from the purse, which
    // holds 500.
    panel().OnRankUpClick();
    EXPECT_EQ(player().GetCuiTiRank().lvl, 1);
    EXPECT_EQ(Jade(), 500);
}

TEST_F(CuiTiPanel, TheCapStopsTheRankUp) {
    // Setting the eight tracks to 52, the value GetRankCap returns, is enough to put the panel at
    // the cap; no separate rank is written.
    SetAll(52, true);
    SetJade(100'000'000);
    panel().Open();
    EXPECT_FALSE(Interactable("box/rankUp"));
    EXPECT_EQ(TextOf("box/rankUp/cost"), TextTable::GetText(Txt::CuiTiRankTop));
    // Called directly, since the button is disabled: the handler must check the cap too and take
    // no jade.
    panel().OnRankUpClick();
    EXPECT_EQ(Jade(), 100'000'000);
}

TEST_F(CuiTiPanel, DeadPlayerBuysNothing) {
    bag().AddItem(ItemId::stuff_tjct, 0, 10);
    player().SetMoney(CurrencyType::lingshi, Price(0) * BigNum::FromLong(100));
    panel().Open();
    // The player dies after the panel has opened, so the check has to happen at the click and not
    // just on opening.
    Kill();
    ClickRow(0, TianJieCuiTiUI::kClickOneStep);
    EXPECT_EQ(Stones(), 10);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::DeadNotice));
}

}  // namespace
}  // namespace lingtai
