// The dungeon road, headless, tapped as a player does from the main screen:
// a trial stage fought and watched on the battle panel to its close button,
// the secret realm walked cell by cell through its fights to each floor's
// boss, the cleared realm swept with its report, and the slot loaded again
// with all of it.
#include "engine/app/FrameLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "game/battles/DungeonData.h"
#include "game/battles/DungeonManager.h"
#include "game/battles/ui/BattleUI.h"
#include "game/battles/ui/MiJingUI.h"
#include "game/battles/ui/MijingGridCell.h"
#include "game/battles/ui/ShaoDangUI.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/ItemManager.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/ui/GameManager.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "game/state/GameData.h"
#include "tests/support/JourneyHarness.h"
#include "tests/support/LookCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace lingtai {
namespace {

using test::kPanels;

class DungeonJourney : public test::JourneyTest {
protected:
    std::string MainPath(const char* child) { return std::string(kPanels) + "MainFunUI/" + child; }
    BattleUI& battle() { return gm().GetPanelAs<BattleUI>(PanelId::battleui); }
    MiJingUI& map() { return gm().GetPanelAs<MiJingUI>(PanelId::mijingui); }
    TipsBoxUI& box() { return *gm().GetTipsBox(); }
    DungeonData& Record() { return data().dungeonManager.GetCurDungeon(); }
    // Taps a child of the main screen, scrolling the screen until it is in reach.
    std::string TapMain(const char* child) {
        std::string error = Tap(MainPath(child));
        for (int i = 0; i < 8 && !error.empty(); ++i) {
            // A message of the game's own (the full tracks) is read and closed first.
            if (box().IsOpen()) Tap(box().GetButton(0)->node().Path());
            DragUp(300);
            error = Tap(MainPath(child));
        }
        return error;
    }
    // Watches the fight to its end and closes the panel.
    void WatchBattle() {
        ASSERT_TRUE(battle().IsOpen());
        const std::string close = std::string(kPanels) + "BattleUI/" + BattleUI::kClosePath;
        for (int i = 0; i < 30 * 600 && !Shows(close); ++i) loop->RunFrames(1);
        ASSERT_TRUE(Shows(close)) << "the battle never ended";
        ASSERT_EQ(Tap(close), "");
        EXPECT_FALSE(battle().IsOpen());
    }
    std::string TapBox(int i) { return Tap(box().GetButton(i)->node().Path()); }
    std::string CellPath(int y, int x) {
        MijingGridCell* c = map().FindCell(y, x);
        return c ? c->node().Path() + "/" + MijingGridCell::kButtonChild : "no cell";
    }
    // Walks the floor to its boss, fighting what the way brings; true when
    // the boss fell (its reward box is open).
    bool ClearFloor() {
        for (int step = 0; step < 200; ++step) {
            // A box after a fight: the boss's reward, or the end of the run.
            if (box().IsOpen()) return Record().IsVisited(DungeonData::MakeCellCode(Record().GetFloor(), 0, 0));
            if (Tap(CellPath(0, 0)) != "") return false;
            if (battle().IsOpen()) {
                WatchBattle();
                if (::testing::Test::HasFatalFailure()) return false;
            }
        }
        return false;
    }
};

TEST_F(DungeonJourney, TrialMapBossesSweepAndReload) {
    ASSERT_NO_FATAL_FAILURE(StartNewCharacter(eng::SystemLanguage::ChineseSimplified));
    PeoInfo& p = *data().GetPlayer();
    // A seasoned character of the first realm, with the stones for a stage.
    p.SetLvl(0, 10);
    for (int a = 0; a < 5; ++a) p.SetAptitude(static_cast<AptitudeType>(a), 10000000);
    p.SetMoney(CurrencyType::lingshi, BigNum::FromLong(100000000));
    gm().RecalcPlayerRates();
    loop->RunFrames(2);

    // The trial stage: paid, fought and watched, rewarded.
    const int32_t stage = Record().GetTrialLayer();
    ASSERT_EQ(TapMain(MainFunUI::kTrialPath), "");
    ASSERT_TRUE(battle().IsOpen());
    ASSERT_EQ(Tap(std::string(kPanels) + "BattleUI/" + BattleUI::kSpeedPath), "");  // ×2
    ASSERT_NO_FATAL_FAILURE(WatchBattle());
    ASSERT_TRUE(box().IsOpen()) << "the stage was lost";
    ASSERT_EQ(TapBox(0), "");
    EXPECT_EQ(Record().GetTrialLayer(), stage + 1);
    const int64_t tf = data().itemManager.GetItemCount(ItemId::stuff_tf_uplvl, 0);
    EXPECT_GT(tf, 0);

    // The secret realm, cell by cell through each floor to its boss.
    Record().SetEntries(120);
    gm().RefreshMainFun();
    ASSERT_EQ(TapMain(MainFunUI::kExplorePath), "");
    ASSERT_TRUE(map().IsOpen());
    loop->RunFrames(3);
    const size_t techniques = p.GetOwnedGfIds().size();
    for (int floor = 0; floor < 4; ++floor) {
        ASSERT_EQ(Record().GetFloor(), floor);
        ASSERT_TRUE(ClearFloor()) << "floor " << floor;
        ASSERT_EQ(TapBox(0), "");
        loop->RunFrames(3);
    }
    EXPECT_EQ(p.GetOwnedGfIds().size(), techniques + 4);
    EXPECT_TRUE(Record().sweepUnlocked);
    ASSERT_EQ(Tap(std::string(kPanels) + "MiJingUI/" + MiJingUI::kLeavePath), "");
    ASSERT_EQ(TapBox(0), "");
    EXPECT_FALSE(map().IsOpen());

    // The cleared realm: the next entry is a sweep of a hundred runs.
    ASSERT_EQ(TapMain(MainFunUI::kExplorePath), "");
    auto& sweep = gm().GetPanelAs<ShaoDangUI>(PanelId::shaodangui);
    ASSERT_TRUE(sweep.IsOpen());
    EXPECT_EQ(Record().GetEntries().first, 119 - 100);
    const std::string sweepClose = std::string(kPanels) + "ShaoDangUI/" + ShaoDangUI::kClosePath;
    for (int i = 0; i < 30 * 60 && !Shows(sweepClose); ++i) loop->RunFrames(1);
    ASSERT_TRUE(Shows(sweepClose));
    ASSERT_EQ(Tap(sweepClose), "");
    EXPECT_EQ(p.GetOwnedGfIds().size(), techniques + 4 + 400);
    const int64_t stuff = data().itemManager.GetItemCount(ItemId::stuff_tf_uplvl, 0);

    // Leaving the app saves; the next start loads it all back.
    loop->Background();
    Shutdown();
    ASSERT_NO_FATAL_FAILURE(Boot(eng::SystemLanguage::ChineseSimplified));
    ASSERT_NO_FATAL_FAILURE(WaitForSlots());
    ASSERT_EQ(Tap(std::string(test::kTitleRows) + "row_0/main"), "");
    ASSERT_TRUE(gm().IsInGame());
    DungeonData& kept = data().dungeonManager.GetCurDungeon();
    EXPECT_EQ(kept.GetTrialLayer(), stage + 1);
    EXPECT_TRUE(kept.sweepUnlocked);
    EXPECT_EQ(kept.GetEntries().first, 19);
    EXPECT_EQ(data().itemManager.GetItemCount(ItemId::stuff_tf_uplvl, 0), stuff);
    EXPECT_EQ(data().GetPlayer()->GetOwnedGfIds().size(), techniques + 404);
}

}  // namespace
}  // namespace lingtai

namespace lingtai {
namespace {

// The battle panel mid-fight and at its end, the map on each floor and the
// sweep report: every text whole. With LINGTAI_SCREENSHOT_DIR set, each is kept
// there as a picture.
TEST_F(DungeonJourney, PanelsShowEveryTextWhole) {
    ASSERT_NO_FATAL_FAILURE(StartNewCharacter(eng::SystemLanguage::ChineseSimplified));
    PeoInfo& p = *data().GetPlayer();
    p.SetLvl(0, 10);
    p.SetMoney(CurrencyType::lingshi, BigNum::FromLong(100000000));
    loop->RunFrames(2);
    const auto expectWhole = [&](BaseUI& panel, const char* shot) {
        loop->RunFrames(1);
        const auto cut = test::CutOffTexts(panel.node());
        EXPECT_TRUE(cut.empty()) << shot << ":\n" << ::testing::PrintToString(cut);
        test::RenderShot(canvas(), shot);
    };

    // An even match, so the fight lasts.
    const BattleUnit self = PeoManager::MakeBattleUnit(p);
    BattleUnit foe = self;
    foe.side = BattleSide::right;
    foe.name = Record().GetConfig().yaoshou_name;
    foe.realmName = PeoManager::GetEnemyRealmLabel(0);
    ASSERT_TRUE(battle().StartBattle(Record().GetName(), self, {foe, foe}, nullptr));
    loop->RunFrames(30 * 3);
    expectWhole(battle(), "battle_mid");
    const std::string close = std::string(kPanels) + "BattleUI/" + BattleUI::kClosePath;
    for (int i = 0; i < 30 * 600 && !Shows(close); ++i) loop->RunFrames(1);
    expectWhole(battle(), "battle_end");
    ASSERT_EQ(Tap(close), "");
    while (box().IsOpen()) ASSERT_EQ(TapBox(0), "");

    Record().SetEntries(10);
    Record().StartRun();
    for (int floor = 0; floor < 4; ++floor) {
        if (floor > 0) Record().NextFloor();
        map().Open();
        loop->RunFrames(3);
        expectWhole(map(), ("map_floor" + std::to_string(floor)).c_str());
        map().CloseMap();
    }

    auto& sweep = gm().GetPanelAs<ShaoDangUI>(PanelId::shaodangui);
    sweep.ShowSweepReport(Record(), 3);
    for (int i = 0; i < 30 * 10 && !Shows(std::string(kPanels) + "ShaoDangUI/" + ShaoDangUI::kClosePath); ++i)
        loop->RunFrames(1);
    expectWhole(sweep, "sweep_report");
}

}  // namespace
}  // namespace lingtai
