// The tribulation: its static rules (tempering needs, stone rewards, pills,
// stage enemies) and the panel's challenges, pills, rewards and countdown.
#include "game/battles/ui/TianJieUI.h"

#include "game/battles/ui/BattleUI.h"

#include "engine/core/DataFolder.h"
#include "engine/ui/Button.h"
#include "game/characters/EnemyGenerator.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/items/ItemManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/state/GameData.h"
#include "game/state/GlobalData.h"
#include "tests/support/Champion.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <string>

namespace lingtai {
namespace {

// ---- static rules ------------------------------------------------------------------

TEST(TianjieRules, TemperingNeedPerLevel) {
    struct Case { int lvl; int n; };
    for (const Case c : {Case{0, 5}, {1, 10}, {7, 40}, {8, 262}, {9, 598}, {15, 5293}}) {
        // The pair is the need of one body part and of all eight together. At level 0 that is 5
        // and 40, at level 8 it is 262 and 2096.
        EXPECT_EQ(TianJieUI::GetCuiTiNeed(c.lvl), std::make_pair(c.n, 8 * c.n)) << c.lvl;
    }
    // The character's tempering tracks read the same needs.
    EXPECT_EQ(PeoManager::GetCuiTiLvlRow(8).need, 262.0);
    EXPECT_EQ(PeoManager::GetCuiTiLvlRow(3).need, 20.0);
    // The first tribulation's gift covers levels 0 to 7 of all eight parts.
    EXPECT_EQ(TianJieUI::GetFirstStageGift(), 1440);
    // Far realms grow without overflowing.
    const auto far = TianJieUI::GetCuiTiNeed(103);
    // An overflow would show as a need that falls below that of a much lower level.
    EXPECT_GT(far.first, TianJieUI::GetCuiTiNeed(52).first);
    EXPECT_EQ(far.second, 8 * far.first);
}

TEST(TianjieRules, StageStoneRewards) {
    EXPECT_EQ(TianJieUI::GetStageStoneReward(7), std::make_pair(1, 1));
    // The first number is the base reward and the second the growth with each stage passed: at
    // realm 8, stage 10 pays 80 + 10 x 1 = 90.
    EXPECT_EQ(TianJieUI::GetStageStoneReward(8), std::make_pair(80, 1));
    EXPECT_EQ(TianJieUI::GetStageStoneReward(20), std::make_pair(320, 1));
}

TEST(TianjieRules, PillsExistFromTheTribulationStageOn) {
    const TianJieUI::TianjieItem hp = TianJieUI::GetTianjieItem(0, 9);
    EXPECT_EQ(hp.attr, AttrType::hp);
    EXPECT_EQ(hp.item, ItemId::dy_tj_hp);
    EXPECT_EQ(hp.lvl, 9);
    // The rate is an added share: 0.5 raises the attribute to one and a half times its value.
    EXPECT_EQ(hp.rate, 0.5);
    EXPECT_EQ(TianJieUI::GetTianjieItem(7, 8).item, ItemId::dy_tj_mz);
    EXPECT_EQ(TianJieUI::GetTianjieItem(6, 8).attr, AttrType::shanbi);
    // The three misses are a realm below 8, a slot past the last of 0 to 7, and a negative slot.
    // Each gives an empty item and not an error.
    for (auto [slot, big] : {std::pair{0, 7}, {8, 9}, {-1, 9}}) {
        const TianJieUI::TianjieItem none = TianJieUI::GetTianjieItem(slot, big);
        EXPECT_EQ(none.item, ItemId::NULL_) << slot << "/" << big;
        EXPECT_EQ(none.attr, AttrType::count);
        EXPECT_EQ(none.rate, 0);
    }
}

// Compares the fighting figures and leaves out the name, which may differ between a tribulation
// and a plain generated enemy.
void ExpectSameUnit(const BattleUnit& a, const BattleUnit& b) {
    EXPECT_EQ(a.maxHp, b.maxHp);
    EXPECT_EQ(a.attack, b.attack);
    EXPECT_EQ(a.defense, b.defense);
    EXPECT_EQ(a.sudu, b.sudu);
    EXPECT_EQ(a.mingzhong, b.mingzhong);
}

TEST(TianjieRules, StagesWithinTheRealmClimbFromTheWeakestToTheCap) {
    // The seed is the realm times 50001, so 8 gives 400008. The first stage is level 1 at a rate
    // of 0.1.
    ExpectSameUnit(TianJieUI::MakeTianjieEnemy(8, 0), EnemyGenerator::MakeEnemy(8, 1, 400008, 0.1f));
    // Each stage adds 821 to the seed, so stage 19 uses 400008 + 15599 = 415607. It has climbed to
    // level 10 and a rate of 0.8, the cap of this realm.
    ExpectSameUnit(TianJieUI::MakeTianjieEnemy(8, 19), EnemyGenerator::MakeEnemy(8, 10, 400008 + 19 * 821, 0.8f));
    // Realm 13 and beyond cap at 1.
    ExpectSameUnit(TianJieUI::MakeTianjieEnemy(14, 0), EnemyGenerator::MakeEnemy(14, 1, 14 * 50001, 0.1f));
}

TEST(TianjieRules, StagesPastTheRealmKeepGrowing) {
    const BattleUnit last = TianJieUI::MakeTianjieEnemy(8, 19);
    // Stage 19 is the last one inside the realm, so 20 is the first built by the rule for growth
    // beyond it.
    const BattleUnit past = TianJieUI::MakeTianjieEnemy(8, 20);
    const BattleUnit farther = TianJieUI::MakeTianjieEnemy(8, 60);
    EXPECT_GT(past.attack, last.attack);
    EXPECT_GT(farther.attack, past.attack);
    EXPECT_GT(farther.maxHp, past.maxHp);
    ExpectSameUnit(TianJieUI::MakeTianjieEnemy(8, 20), past);  // the same stage, the same enemy
}

// ---- panel -------------------------------------------------------------------------

class TianjiePanel : public test::PanelTest<TianJieUI, PanelId::tianjieui> {
protected:
    // Each panel test starts at realm 8, the first with tribulations, and with the countdown run
    // out, so the challenge is due unless a test sets other days.
    TianjiePanel() {
        player().SetLvl(8, 1);
        player().SetTianjieCountdown(0);
    }
    int64_t Stones() { return bag().GetItemCount(ItemId::stuff_tjct, 0); }
    TipsBoxUI& box() { return *h.gm().GetTipsBox(); }
    // Tells only whether a save file exists, so a test must first assert that there is none before
    // it can credit a save to its own step.
    static bool SlotSaved() { return eng::DataFolder::Main().Exists(GlobalData::GetSlotFileName(0)); }
};

TEST_F(TianjiePanel, DueTribulationOffersOnlyTheChallenge) {
    panel().Open();
    EXPECT_TRUE(Interactable("box/challenge"));
    EXPECT_EQ(TextOf("box/challenge/Label"), TextTable::GetText(Txt::TianjieArrived));
    EXPECT_FALSE(Active("box/quick"));
    EXPECT_NE(TextOf("box/title").find(TextTable::GetText(Txt::TianjieTitle)), std::string::npos);

    player().SetTianjieCountdown(400);
    // Setting the countdown does not repaint the open panel, so the buttons change with this call.
    panel().Refresh();
    EXPECT_FALSE(Interactable("box/challenge"));
    EXPECT_TRUE(Active("box/quick"));
}

TEST_F(TianjiePanel, PillIsTakenOnceAndSpentOnTheNextFight) {
    // Two pills, so that the refusal of the second tap comes from the use already recorded and not
    // from an empty stock.
    bag().AddItem(ItemId::dy_tj_hp, 8, 2);
    panel().Open();
    ASSERT_TRUE(Interactable("box/items/item_0"));
    EXPECT_FALSE(Interactable("box/items/item_1")) << "no stock";
    panel().OnItemClick(0);
    EXPECT_EQ(player().GetTianjieItemUses(0), 1);
    EXPECT_EQ(bag().GetItemCount(ItemId::dy_tj_hp, 8), 1);
    EXPECT_FALSE(Interactable("box/items/item_0")) << "taken for this tribulation";
    panel().OnItemClick(0);
    EXPECT_EQ(bag().GetItemCount(ItemId::dy_tj_hp, 8), 1) << "a second tap takes nothing";

    BattleUnit plain = PeoManager::MakeBattleUnit(player());
    BattleUnit raised = plain;
    // Changes the unit passed in and reads the uses recorded on the player, so it has to run
    // before a fight clears them.
    TianJieUI::ApplyTianjieItems(player(), raised);
    EXPECT_EQ(raised.maxHp, plain.maxHp * 1.5);
    // Current health is filled to the new maximum, so the raise counts from the start of the
    // fight.
    EXPECT_EQ(raised.hp, raised.maxHp);
    EXPECT_EQ(raised.attack, plain.attack);

    // A lost quick fight still spends the pill.
    player().SetTianjieCountdown(100);
    panel().StartTianjie(true, false);
    EXPECT_EQ(player().GetTianjieItemUses(0), 0);
}

TEST_F(TianjiePanel, LostStageKillsSavesAndClosesThePanelFromItsBox) {
    player().SetTianjieCountdown(100);
    panel().Open();
    ASSERT_FALSE(SlotSaved());
    panel().StartTianjie(true, false);  // a fresh cultivator cannot survive a tribulation
    ASSERT_TRUE(player().IsDead());
    EXPECT_TRUE(SlotSaved()) << "the death is saved at once";
    ASSERT_TRUE(box().IsOpen());
    // The result box carries the follow-up: the hall of the tribulation closes when its button is
    // pressed, not at the moment of death.
    box().OnTipsButton(0);
    EXPECT_FALSE(panel().IsOpen());
    EXPECT_EQ(player().GetTianjieStage(), 0);
}

TEST_F(TianjiePanel, FirstStageOfTheStagePaysTheGiftInABox) {
    panel().Open();
    panel().OnTianjieResult(true, false, "T");
    // At stage 0 the reward is the base of 80 with nothing added, and the one-time gift of 1440
    // comes on top.
    EXPECT_EQ(Stones(), 80 + 1440);
    EXPECT_EQ(player().GetTianjieStage(), 1);
    EXPECT_EQ(player().GetTianjieStageOf(8), 1);
    EXPECT_EQ(player().GetTianjieCountdown(), player().GetTianjiePeriod());
    ASSERT_TRUE(box().IsOpen());
    const std::string body = box().GetTipsInfo().des;
    EXPECT_NE(body.find("1440"), std::string::npos);
    EXPECT_NE(body.find("80"), std::string::npos);
}

TEST_F(TianjiePanel, LaterStagesPayMoreWithANotice) {
    panel().Open();
    // Ten stages are added up front, which puts the first-stage gift behind the player and raises
    // the reward to 80 + 10.
    for (int s = 0; s < 10; ++s) player().AddTianjieStage();
    panel().OnTianjieResult(true, false, "T");
    EXPECT_EQ(Stones(), 90);
    EXPECT_FALSE(box().IsOpen());
    EXPECT_NE(LastNotice().find("90"), std::string::npos);

    player().SetLvl(9, 1);
    // Read before the win, because the win itself raises the stage and the reward counts the stage
    // that was fought.
    const int32_t s = player().GetTianjieStage();
    panel().OnTianjieResult(true, false, "T");
    EXPECT_EQ(Stones(), 90 + 100 + s);
}

TEST_F(TianjiePanel, QuickWinResetsOrExtendsTheCountdown) {
    panel().Open();
    player().SetTianjieCountdown(100);
    panel().OnTianjieResult(true, false, "T");
    EXPECT_EQ(player().GetTianjieCountdown(), player().GetTianjiePeriod());
    // The first win opened the gift box, which is dismissed before the next result comes in.
    box().OnTipsButton(0);
    player().SetTianjieCountdown(100);
    panel().OnTianjieResult(true, true, "T");
    // The second argument asks for an extension: the new period is added to the 100 days left,
    // where a plain quick win replaces them.
    EXPECT_EQ(player().GetTianjieCountdown(), 100 + player().GetTianjiePeriod());
}

TEST_F(TianjiePanel, HandlersRefuseWhatTheirButtonsWouldNotOffer) {
    panel().Open();
    // The challenge before the countdown ran out, even when the tap reaches it.
    player().SetTianjieCountdown(50);
    // A lost fight would kill this player, so being alive with 50 days still on the countdown
    // shows that no fight took place.
    panel().OnChallengeClick();
    EXPECT_FALSE(player().IsDead());
    EXPECT_EQ(player().GetTianjieCountdown(), 50);
    // The quick fights once it has run out.
    player().SetTianjieCountdown(0);
    panel().OnQuickClick();
    panel().OnQuickExtendClick();
    EXPECT_FALSE(player().IsDead());
    // A dead player fights nothing.
    Kill();
    panel().OnChallengeClick();
    EXPECT_FALSE(box().IsOpen());
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::DeadNotice));
}

TEST_F(TianjiePanel, ChallengeOnTheBattlePanelSettlesTheDeathBeforeThePlayback) {
    panel().Open();
    ASSERT_FALSE(SlotSaved());
    panel().OnChallengeClick();
    auto& battle = h.gm().GetPanelAs<BattleUI>(PanelId::battleui);
    ASSERT_TRUE(battle.IsOpen());
    // The fight is decided before it is played back. A death is recorded and saved at that point,
    // so leaving during the playback does not undo it.
    EXPECT_TRUE(player().IsDead());
    EXPECT_TRUE(SlotSaved());
    EXPECT_FALSE(box().IsOpen()) << "the result waits for the battle panel to close";
    // Closing the battle panel releases the result box, and the box in turn closes the tribulation
    // panel.
    battle.OnCloseClick();
    ASSERT_TRUE(box().IsOpen());
    box().OnTipsButton(0);
    EXPECT_FALSE(panel().IsOpen());
}

TEST_F(TianjiePanel, WonChallengeOnTheBattlePanelRestartsTheCountdownWhenClosed) {
    // The plain test player loses this fight, so a much stronger one is needed to reach the
    // winning branch.
    test::MakeChampion(player());
    panel().Open();
    panel().OnChallengeClick();
    auto& battle = h.gm().GetPanelAs<BattleUI>(PanelId::battleui);
    ASSERT_TRUE(battle.IsOpen());
    EXPECT_FALSE(player().IsDead());
    // Unlike a death, a win waits: stage, reward and countdown are settled when the battle panel
    // closes.
    EXPECT_EQ(player().GetTianjieStage(), 0) << "settled when the panel closes";
    battle.OnCloseClick();
    EXPECT_EQ(player().GetTianjieStage(), 1);
    EXPECT_EQ(player().GetTianjieCountdown(), player().GetTianjiePeriod());
}

}  // namespace
}  // namespace lingtai
