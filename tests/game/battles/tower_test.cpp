// The trial tower: floors with their realm, level, rate, seed and rewards,
// the list, the quick fight's guard, wins in a box or a notice, and the jade
// rule.
#include "game/battles/ui/ShiJianTaUI.h"

#include "game/battles/ui/BattleUI.h"
#include "game/characters/EnemyGenerator.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "tests/support/Champion.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <string>

namespace lingtai {
namespace {

// A realm takes 20 floors, and two neighbouring floors share a small level. Floor 41 gives (41 −
// 1) / 20 = realm 2, and with d = 5 floor 46 has small level 5 / 2 + 1 = 3.
TEST(TowerRules, FloorsOfARealm) {
    PeoManager roster;
    EXPECT_EQ(ShiJianTaUI::GetFloorCount(), 960);
    const int smalls[20] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10};
    for (int d = 0; d < 20; ++d) {
        const auto info = ShiJianTaUI::GetFloorInfo(41 + d, roster);
        EXPECT_EQ(info.realm, 2) << d;
        EXPECT_EQ(info.small, smalls[d]) << d;
    }
    const auto first = ShiJianTaUI::GetFloorInfo(1, roster);
    EXPECT_EQ(first.realm, 0);
    EXPECT_EQ(first.small, 1);
    EXPECT_TRUE(first.xianyu.IsZero());
    EXPECT_EQ(ShiJianTaUI::GetFloorSeed(1), 7);
    EXPECT_FLOAT_EQ(ShiJianTaUI::GetFloorRate(1), 0.28f);
    // Within a realm the rate climbs in steps of 0.48 / 19, about 0.025. Floor 19 is 18 steps up,
    // near 0.735, while floor 20 is expected one step under the start, near 0.255.
    EXPECT_NEAR(ShiJianTaUI::GetFloorRate(19), 0.28 + 0.48 * 18 / 19, 1e-5);
    EXPECT_NEAR(ShiJianTaUI::GetFloorRate(20), 0.28 - 0.48 / 19, 1e-5);
    EXPECT_NEAR(ShiJianTaUI::GetFloorRate(240), 0.28 - (0.95 - 0.28) / 19, 1e-5);  // realm 11 caps at 0.95
    // Floor 20 pays twenty times floor 1.
    const double one = Util::BigNumToDouble(first.lingshi);
    // The tolerance of 20 is the rounding of floor 1's reward, up to 1, multiplied by the factor
    // of twenty.
    EXPECT_NEAR(Util::BigNumToDouble(ShiJianTaUI::GetFloorInfo(20, roster).lingshi), 20 * one, 20);
    EXPECT_NEAR(one, roster.GetRealmLingshi(0) / 1000, 1);
}

TEST(TowerRules, JadeOfEveryTwentiethFloor) {
    PeoManager roster;
    struct Case { int floor; int64_t jade; };
    // Jade falls only on multiples of 20. Floors 19 and 21 stand on either side of a paying floor
    // to show that neighbours get zero.
    for (const Case c : {Case{20, 2000}, {40, 4000}, {440, 180000}, {460, 200000}, {19, 0}, {21, 0}}) {
        EXPECT_EQ(ShiJianTaUI::GetFloorInfo(c.floor, roster).xianyu, BigNum::FromLong(c.jade)) << c.floor;
    }
}

TEST(TowerRules, EnemyOfAFloorIsGeneratedFromItsSeedAndRate) {
    const BattleUnit e = ShiJianTaUI::MakeFloorEnemy(37);
    // Floor 37 lies 36 floors above the first: 36 / 20 gives realm 1, and the remaining 16 give
    // small level 16 / 2 + 1 = 9. The seed is 9 · 7 + 321 = 384, and the same arguments must
    // rebuild the same enemy.
    const BattleUnit same = EnemyGenerator::MakeEnemy(1, 9, 9 * 7 + 321, ShiJianTaUI::GetFloorRate(37));
    EXPECT_EQ(e.maxHp, same.maxHp);
    EXPECT_EQ(e.attack, same.attack);
    EXPECT_EQ(e.side, BattleSide::right);
    // Floor 961 is one past the floor count, but an enemy must still come out of it, because the
    // quick fight can reach that floor. The factor 0.1 only rules out a collapse in strength.
    const BattleUnit far = ShiJianTaUI::MakeFloorEnemy(961);
    EXPECT_GT(far.attack, ShiJianTaUI::MakeFloorEnemy(960).attack * 0.1);
}

class TowerPanel : public test::PanelTest<ShiJianTaUI, PanelId::shijianta> {
protected:
    TipsBoxUI& box() { return *h.gm().GetTipsBox(); }
    void PassFloors(int n) {
        // The count is read again on each turn, so floors are passed one at a time and in order.
        // This goes round OnFloorResult, so none of the panel's boxes or notices appear.
        for (int i = 0; i < n; ++i) player().PassShiJianTaFloor(player().GetShiJianTaFloor() + 1);
    }
    BattleUI& battle() { return h.gm().GetPanelAs<BattleUI>(PanelId::battleui); }
};

TEST_F(TowerPanel, NewCharacterSeesTheFirstFloorAndTimeStands) {
    panel().Open();
    EXPECT_TRUE(panel().PausesTick());
    // The list holds the passed floors and the next one, so with nothing passed there is a single
    // row.
    EXPECT_EQ(RowIds(), std::vector<int64_t>{1});
    EXPECT_NE(TextOf("box/header").find("0/960"), std::string::npos);
    EXPECT_FALSE(Active("box/quick"));
}

TEST_F(TowerPanel, QuickFightFromBigLevelSixOrReincarnationSixty) {
    struct Case { int big; int lunhui; bool shown; };
    panel().Open();
    // Either condition is enough: 5/59 just misses both, while 6/0 and 0/60 each meet one. The
    // panel is already open, so it needs a Refresh to pick up the new levels.
    for (const Case c : {Case{5, 59, false}, {6, 0, true}, {0, 60, true}}) {
        player().SetLvl(c.big, 1);
        player().SetLunhuiLvl(c.lunhui);
        panel().Refresh();
        EXPECT_EQ(Active("box/quick"), c.shown) << c.big << "/" << c.lunhui;
    }
    // The handler keeps the guard too.
    player().SetLvl(5, 1);
    player().SetLunhuiLvl(0);
    // Calling the handler directly goes past the hidden button. It must return silently, with no
    // floor passed and no notice.
    panel().OnQuickClick();
    EXPECT_EQ(player().GetShiJianTaFloor(), 0);
    EXPECT_TRUE(Notices().empty());
}

TEST_F(TowerPanel, LowFloorsReportInABoxLaterOnesInANotice) {
    panel().Open();
    // With 19 floors passed, floor 20 is the next one, and it is a jade floor of realm 0, the new
    // character's own realm, so the 2000 is paid in full.
    PassFloors(19);
    const BigNum before = player().GetMoney(CurrencyType::xianyu);
    panel().OnFloorResult(20, true, "F20");
    EXPECT_EQ(player().GetShiJianTaFloor(), 20);
    EXPECT_EQ(player().GetMoney(CurrencyType::xianyu), before + BigNum::FromLong(2000));
    ASSERT_TRUE(box().IsOpen());
    EXPECT_NE(box().GetTipsInfo().des.find("2000"), std::string::npos);
    // The box has to be closed here, or the later check could not tell that floor 22 opened none.
    box().OnTipsButton(0);

    PassFloors(1);
    panel().OnFloorResult(22, true, "F22");
    EXPECT_FALSE(box().IsOpen());
    EXPECT_NE(LastNotice().find("F22"), std::string::npos);
    EXPECT_EQ(player().GetShiJianTaFloor(), 22);
}

TEST_F(TowerPanel, JadeFloorBelowThePlayersRealmPaysNone) {
    // Floor 20 belongs to realm 0, so a player in realm 1 is above it and gets no jade. The box
    // still opens, showing an amount of 0 and the rule with the name of realm 0.
    player().SetLvl(1, 1);
    panel().Open();
    PassFloors(19);
    // The purse is read after the earlier floors are passed, so the comparison covers floor 20
    // alone.
    const BigNum before = player().GetMoney(CurrencyType::xianyu);
    panel().OnFloorResult(20, true, "F20");
    EXPECT_EQ(player().GetMoney(CurrencyType::xianyu), before);
    ASSERT_TRUE(box().IsOpen());
    const std::string body = box().GetTipsInfo().des;
    EXPECT_NE(body.find(Label(TextTable::GetCurrencyName(CurrencyType::xianyu), "0")), std::string::npos) << body;
    EXPECT_NE(body.find(TextTable::Format(Txt::TowerJadeRule, PeoManager::GetJingjieName(0))), std::string::npos);
}

TEST_F(TowerPanel, LostFloorChangesNothing) {
    panel().Open();
    const BigNum before = player().GetMoney(CurrencyType::lingshi);
    panel().OnFloorResult(1, false, "F1");
    EXPECT_EQ(player().GetShiJianTaFloor(), 0);
    EXPECT_EQ(player().GetMoney(CurrencyType::lingshi), before);
    EXPECT_NE(LastNotice().find(TextTable::GetText(Txt::TowerLost)), std::string::npos);
}

TEST_F(TowerPanel, NextFloorIsFoughtOnTheBattlePanelOthersNot) {
    // The champion's strength makes the win certain; the count could not reach 4 after a lost
    // fight.
    test::MakeChampion(player());
    PassFloors(3);
    panel().Open();
    // Rows run from the highest floor down, so the next floor to fight stands in front.
    ASSERT_EQ(RowIds().front(), 4);
    ClickRow(3, 0);  // a passed floor
    EXPECT_FALSE(battle().IsOpen());
    ClickRow(4, 0);
    ASSERT_TRUE(battle().IsOpen());
    EXPECT_EQ(player().GetShiJianTaFloor(), 3) << "settled when the battle panel closes";
    battle().OnCloseClick();
    EXPECT_EQ(player().GetShiJianTaFloor(), 4);
}

TEST_F(TowerPanel, TheTopOfTheTowerStillHasAQuickFloor) {
    PassFloors(960);
    player().SetLvl(47, 10);
    // Floor 961 works out as (961 − 1) / 20 = realm 48, one realm above the listed floors, so the
    // player has to be stronger than that for the quick fight to win.
    test::MakeChampion(player(), 80);  // above even realm 48
    panel().Open();
    EXPECT_EQ(RowIds().size(), 960u);
    EXPECT_EQ(RowIds().front(), 960);
    // The list stays at 960 rows, but the quick fight does not stop there and takes the count to
    // 961.
    panel().OnQuickClick();
    EXPECT_EQ(player().GetShiJianTaFloor(), 961);
}

TEST_F(TowerPanel, DeadPlayerFightsNoFloor) {
    panel().Open();
    // The player dies only after the panel is open, so the refusal has to come from the click
    // itself.
    Kill();
    ClickRow(1, 0);
    EXPECT_FALSE(battle().IsOpen());
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::DeadNotice));
}

}  // namespace
}  // namespace lingtai
