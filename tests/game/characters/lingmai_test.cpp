// The spirit veins: the guardians' levels, seeds and rates, the list, the
// quick challenge's guard, wins and losses, and the last vein.
#include "game/characters/ui/LingMaiUI.h"

#include "game/battles/ui/BattleUI.h"
#include "game/characters/EnemyGenerator.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/shell/TextTable.h"
#include "tests/support/Champion.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lingtai {
namespace {

TEST(LingMaiRules, GuardiansFollowTheLevels) {
    struct Case { int vein; int seed; float rate; };
    // The expected seeds fit 88434 for each full group of ten veins below plus 200 for each place
    // within the group. Vein 130 has 12 groups below it and stands tenth, giving 12 × 88434 +
    // 2000. The rate at the tenth place differs by group: 0.8 for vein 10, 1.0 for vein 130.
    for (const Case c : {Case{1, 200, 0.4f}, {10, 2000, 0.8f}, {11, 88634, 0.4f}, {121, 12 * 88434 + 200, 0.4f},
                         {130, 12 * 88434 + 2000, 1.0f}}) {
        EXPECT_EQ(LingMaiUI::GetGuardianSeed(c.vein), c.seed) << c.vein;
        EXPECT_NEAR(LingMaiUI::GetGuardianRate(c.vein), c.rate, 1e-6) << c.vein;
    }
    EXPECT_EQ(LingMaiUI::GetVeinLimit(), 480);
    const BattleUnit g = LingMaiUI::MakeGuardian(11);
    // Vein 11 opens the second group, so its guardian must match a generated enemy of realm 1,
    // level 1 with seed 88634. The name is the guardian's own, built from the vein number.
    const BattleUnit same = EnemyGenerator::MakeEnemy(1, 1, 88634, 0.4f);
    EXPECT_EQ(g.attack, same.attack);
    EXPECT_EQ(g.name, TextTable::Format(Txt::LingMaiGuardian, 11));
    EXPECT_EQ(g.realmName, PeoManager::GetJingjieInfo(1, 1).name);
}

class LingMaiPanel : public test::PanelTest<LingMaiUI, PanelId::lingmaiui> {
protected:
    // Takes the next n veins in order, counted from those already held, because PassLingMai moves
    // the count by one at a time.
    void Hold(int n) {
        for (int i = 0; i < n; ++i) player().PassLingMai(player().GetLingMaiCount() + 1);
    }
    BattleUI& battle() { return h.gm().GetPanelAs<BattleUI>(PanelId::battleui); }
};

TEST_F(LingMaiPanel, NewCharacterSeesTheFirstVein) {
    panel().Open();
    EXPECT_EQ(RowIds(), std::vector<int64_t>{1});
    // Position 0 means the label starts with the first six bytes of the formatted text; what
    // follows is not compared.
    EXPECT_EQ(TextOf("box/bonus").find(TextTable::Format(Txt::LingMaiBonus, 0, "").substr(0, 6)), 0u);
    EXPECT_FALSE(Active("box/quick"));
    Hold(9);
    panel().Refresh(true);
    // Nine held veins give ten rows: the next one to challenge on top, then those held.
    EXPECT_EQ(RowIds().front(), 10);
    EXPECT_EQ(RowIds().size(), 10u);
}

TEST_F(LingMaiPanel, ChallengeOnTheBattlePanelTakesTheVeinWhenClosed) {
    test::MakeChampion(player());
    panel().Open();
    ClickRow(1, 0);
    ASSERT_TRUE(battle().IsOpen());
    // Starting the battle grants nothing yet; the count moves when the battle panel closes.
    EXPECT_EQ(player().GetLingMaiCount(), 0);
    battle().OnCloseClick();
    EXPECT_EQ(player().GetLingMaiCount(), 1);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::LingMaiWon, TextTable::Format(Txt::LingMaiVeinName, 1)));
    EXPECT_EQ(RowIds().front(), 2);
}

TEST_F(LingMaiPanel, QuickChallengeWonAndLost) {
    player().SetLvl(6, 1);
    panel().Open();
    ASSERT_TRUE(Active("box/quick"));
    Hold(300);  // guardians far above a fresh cultivator of realm 6
    panel().QuickChallenge();
    // A lost challenge leaves the count at 300, so the second attempt meets the same vein 301.
    EXPECT_EQ(player().GetLingMaiCount(), 300);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::LingMaiLost));
    test::MakeChampion(player());
    panel().QuickChallenge();
    EXPECT_EQ(player().GetLingMaiCount(), 301);
}

TEST_F(LingMaiPanel, GuardsOfTheHandlers) {
    panel().Open();
    // No quick challenge below its level, even when the tap reaches the handler.
    test::MakeChampion(player());
    panel().QuickChallenge();
    EXPECT_EQ(player().GetLingMaiCount(), 0);
    Kill();
    ClickRow(1, 0);
    EXPECT_FALSE(battle().IsOpen());
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::DeadNotice));
}

TEST_F(LingMaiPanel, AllVeinsHeldStillLeavesTheQuickChallenge) {
    Hold(480);
    player().SetLvl(47, 10);
    test::MakeChampion(player(), 80);  // above even realm 48
    panel().Open();
    EXPECT_EQ(RowIds().size(), 480u);
    EXPECT_EQ(RowIds().front(), 480);
    EXPECT_FALSE(Active("box/list/Viewport/Content/row_0/challenge"));
    // The list stops at the limit of 480, but the quick challenge goes on past it: the count
    // becomes 481 while the rows stay at 480.
    panel().QuickChallenge();
    EXPECT_EQ(player().GetLingMaiCount(), 481);
    EXPECT_EQ(RowIds().size(), 480u);
}

}  // namespace
}  // namespace lingtai
