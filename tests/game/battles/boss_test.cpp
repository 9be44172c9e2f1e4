// The world boss: the day's tries, the boss against the player's fighter, the
// damage tiers and their rewards at the boundaries, and a fight's payment.
#include "game/battles/ui/BossUI.h"

#include "game/battles/ui/BattleUI.h"
#include "game/characters/EnemyGenerator.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/EqmManager.h"
#include "game/items/GfManager.h"
#include "game/shell/Util.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/state/GameData.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace lingtai {
namespace {

// Checks the boss's figures as pure static rules first, then plays a fight through the real
// panels. The rule tests need no more than a fresh PeoManager and compare damage just below, at,
// between and far above the tier thresholds. The panel tests follow one path: BossUI counts the
// try and opens BattleUI, closing the battle pays, and the tips box shows the result. The day's
// count in the game data is the state that the label, the button and StartBossFight share.
TEST(BossRules, TiersAreTenTimesAFullEnemysAttack) {
    const auto& t = BossUI::BuildDamageTiers();
    ASSERT_EQ(t.size(), 48u);
    EXPECT_EQ(t[0], 10 * EnemyGenerator::MakeEnemy(0, 10, 10, 1.0f).attack);
    // The third argument grows by 821 a realm: 10 + 821 * 47 = 38597, the figure used for the
    // boss's base enemy further down.
    EXPECT_EQ(t[47], 10 * EnemyGenerator::MakeEnemy(47, 10, 10 + 821 * 47, 1.0f).attack);
    // Comparing addresses shows that later calls hand back the same table, so t stays usable
    // across the calls below.
    EXPECT_EQ(&BossUI::BuildDamageTiers(), &t);
    EXPECT_EQ(BossUI::GetTierRate(3).second, 700);
}

TEST(BossRules, RewardsAtTheTierBoundaries) {
    PeoManager roster;
    const auto& t = BossUI::BuildDamageTiers();
    // One point short of the first threshold gives level -1 and one piece of each reward instead
    // of nothing.
    const BossFaillInfo none = BossUI::CalcBossReward(t[0] - 1, roster);
    EXPECT_EQ(none.hurtlvl, -1);
    EXPECT_EQ(none.ls, BigNum::FromLong(1));
    EXPECT_EQ(none.xy, 1);
    EXPECT_EQ(none.gf_qh_sp, 1);
    EXPECT_EQ(none.eqm_qh_sp, 1);

    const BossFaillInfo at5 = BossUI::CalcBossReward(t[5], roster);
    EXPECT_EQ(at5.hurtlvl, 5);
    EXPECT_EQ(at5.xy, 900);
    const double l5 = std::trunc(roster.GetRealmLingshi(5) * static_cast<double>(1.0f / 350.0f));
    EXPECT_NEAR(Util::BigNumToDouble(at5.ls), l5, l5 * 1e-6);

    // Rewards grow linearly between thresholds while the level stays at the lower tier: tier 5
    // pays 900 and the midpoint 950.
    const BossFaillInfo half = BossUI::CalcBossReward((t[5] + t[6]) / 2, roster);
    EXPECT_EQ(half.hurtlvl, 5);
    EXPECT_EQ(half.xy, 950);
    const double l6 = std::trunc(roster.GetRealmLingshi(6) * static_cast<double>(1.0f / 350.0f));
    // The tolerance is wider here because the integer midpoint drops a half when the sum is odd,
    // and the stones may be cut to whole ones.
    EXPECT_NEAR(Util::BigNumToDouble(half.ls), (l5 + l6) / 2.0, l6 * 1e-5 + 1);

    const BossFaillInfo top = BossUI::CalcBossReward(t[47] * 3, roster);
    EXPECT_EQ(top.hurtlvl, 47);
    EXPECT_EQ(top.xy, 5200);
    // The top realm's stones run past 64 bits and are still paid whole.
    const double l47 = std::trunc(roster.GetRealmLingshi(47) * static_cast<double>(1.0f / 350.0f));
    ASSERT_GT(l47, 1e19);
    EXPECT_NEAR(Util::BigNumToDouble(top.ls), 2.0 * l47, 2.0 * l47 * 1e-6);
    const int64_t g47 = GfManager::GetGfqhReward(47, 1).second;
    // The doubling comes before the cut to whole pieces. With 80 pieces, 160 * 0.02 = 3.2 pays 3,
    // while cutting 1.6 to 1 first would pay 2.
    EXPECT_EQ(top.gf_qh_sp, static_cast<int64_t>(static_cast<float>(2 * g47) * 0.02f));
}

class BossPanel : public test::PanelTest<BossUI, PanelId::bossui> {
protected:
    BattleUI& battle() { return h.gm().GetPanelAs<BattleUI>(PanelId::battleui); }
    TipsBoxUI& box() { return *h.gm().GetTipsBox(); }
};

TEST_F(BossPanel, BossIsBuiltAgainstThePlayer) {
    const BattleUnit p = PeoManager::MakeBattleUnit(player());
    const BattleUnit b = BossUI::MakeBoss(p);
    const BattleUnit base = EnemyGenerator::MakeEnemy(47, 10, 38597, 1.0f);
    EXPECT_EQ(b.maxHp, p.attack * 10000);
    EXPECT_EQ(b.hp, b.maxHp);
    // One point above the player's defence, so the boss's attack exceeds it whatever the player's
    // strength.
    EXPECT_EQ(b.attack, p.defense + 1);
    EXPECT_EQ(b.defense, 1);
    EXPECT_EQ(b.baoji, 1);
    EXPECT_EQ(b.sudu, base.sudu);
    EXPECT_EQ(b.shanbi, base.shanbi);
}

TEST_F(BossPanel, AFightSpendsATryAndPaysWhenTheBattlePanelCloses) {
    panel().Open();
    EXPECT_TRUE(panel().PausesTick());
    EXPECT_EQ(TextOf("box/scroll/Viewport/Content/fight/Label").find(TextTable::GetText(Txt::BossFight) + " 0/60"), 0u);
    const BigNum jade = player().GetMoney(CurrencyType::xianyu);
    panel().StartBossFight();
    EXPECT_EQ(h.data().GetBossCount(), 1);
    ASSERT_TRUE(battle().IsOpen());
    EXPECT_TRUE(battle().TimedMode);
    EXPECT_GT(battle().GetBossDamage(), 0);
    // The damage is already known here, but the jade must not move until the battle panel closes.
    EXPECT_EQ(player().GetMoney(CurrencyType::xianyu), jade);
    battle().OnCloseClick();
    ASSERT_TRUE(box().IsOpen());
    EXPECT_GT(player().GetMoney(CurrencyType::xianyu), jade);
    EXPECT_GE(bag().GetItemCount(ItemId::stuff_gfqh, 0), 1);
    EXPECT_GE(bag().GetItemCount(ItemId::stuff_eqmqh, 0), 1);
    box().OnTipsButton(0);
    EXPECT_EQ(TextOf("box/scroll/Viewport/Content/fight/Label").find(TextTable::GetText(Txt::BossFight) + " 1/60"), 0u);
}

TEST_F(BossPanel, SixtyFightsADay) {
    for (int i = 0; i < 59; ++i) h.data().AddBossCount();
    EXPECT_TRUE(BossUI::HasTriesLeft(h.data()));
    h.data().AddBossCount();
    EXPECT_FALSE(BossUI::HasTriesLeft(h.data()));
    panel().Open();
    EXPECT_FALSE(Interactable("box/scroll/Viewport/Content/fight"));
    // The direct call goes past the disabled button, so StartBossFight itself has to refuse the
    // 61st try.
    panel().StartBossFight();
    EXPECT_EQ(h.data().GetBossCount(), 60);
    EXPECT_FALSE(battle().IsOpen());
}

}  // namespace
}  // namespace lingtai
