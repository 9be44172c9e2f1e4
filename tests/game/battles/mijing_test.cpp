// The secret-realm map: the step rule, stamina, what a new cell holds (a
// material, a beast or nothing), the floor boss with its technique and the
// way down, the last boss that opens the sweep, and leaving or losing.
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "game/battles/DungeonData.h"
#include "game/battles/DungeonManager.h"
#include "game/battles/ui/BattleUI.h"
#include "game/battles/ui/MiJingUI.h"
#include "game/battles/ui/MijingGridCell.h"
#include "game/items/GfData.h"
#include "game/items/GfManager.h"
#include "game/items/ui/GfListUI.h"
#include "game/screens/AchieveData.h"
#include "game/items/ItemManager.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/TextTable.h"
#include "game/shell/ui/TipsBoxUI.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

namespace lingtai {
namespace {

// Walks the secret-realm map as a player would, with the map panel, the battle panel and the tips
// box working on one dungeon record. A step spends stamina and, on an unexplored cell, one random
// draw decides between a beast, a material and nothing. Fights are not played out: the tests
// report their result through BattleUI's close event, and the map then marks the cell, rewards the
// player or ends the run. The helpers explore cells in advance or fix the next draw, so that each
// test meets just the event it wants.
class MijingMap : public test::PanelTest<MiJingUI, PanelId::mijingui> {
protected:
    // Looked up on each call because the current record depends on the player's realm, which a
    // test may change before starting a run.
    DungeonData& Record() { return h.data().dungeonManager.GetCurDungeon(); }
    BattleUI& battle() { return h.gm().GetPanelAs<BattleUI>(PanelId::battleui); }
    TipsBoxUI& box() { return *h.gm().GetTipsBox(); }
    std::string BoxText() { return test::TextOf(&box().node(), TipsBoxUI::kBodyPath); }
    std::string BoxButton(int i) { return test::TextOf(&box().GetButton(i)->node(), "Label"); }
    std::string TapBox(int i) { return h.canvas->Tap(box().GetButton(i)->node().Path()); }
    int64_t Progress(AchieveType k) { return h.data().achieveManager.GetProgress(k); }

    // A run from the main screen's side: an entry spent, the map opened and drawn.
    void StartRun() {
        // The entries must be set before StartRun, which spends one of them.
        Record().SetEntries(5);
        Record().StartRun();
        panel().Open();
        h.Frames(3);
        // The floor is drawn over the frames after Open, and taps do nothing before that. A failed
        // assertion in this helper leaves only the helper, not the calling test.
        ASSERT_FALSE(panel().IsLoading());
    }
    std::pair<int64_t, int64_t> At() {
        MijingGridCell* c = panel().GetCurrentCell();
        // The pair is row first, then column; (-1, -1) stands for no current cell.
        return c ? std::make_pair(c->y, c->x) : std::make_pair(int64_t{-1}, int64_t{-1});
    }
    void Click(int64_t y, int64_t x) {
        MijingGridCell* c = panel().FindCell(y, x);
        ASSERT_NE(c, nullptr);
        // Calls the panel's handler directly, so it works even where a real tap would miss;
        // TapCell goes through the canvas instead.
        panel().OnCellClick(*c);
    }
    std::string TapCell(int64_t y, int64_t x) {
        MijingGridCell* c = panel().FindCell(y, x);
        if (!c) return "no cell";
        return h.canvas->Tap(c->node().Path() + "/" + MijingGridCell::kButtonChild);
    }
    // The code includes the record's present floor, so it has to be computed again after a move
    // down.
    int64_t Code(int64_t y, int64_t x) { return DungeonData::MakeCellCode(Record().GetFloor(), y, x); }
    // Every cell but the boss's explored, so steps meet nothing.
    void ExploreAllButBoss() {
        for (int64_t y = 0; y < 10; ++y)
            for (int64_t x = 0; x < 8; ++x)
                if (y != 0 || x != 0) Record().VisitCell(Code(y, x), std::nullopt, 0, 0);
    }
    // Walks to the boss over explored cells; the last step starts its fight.
    void WalkToBoss() {
        ExploreAllButBoss();
        // From (9,7) to (0,0) is 9 + 7 = 16 steps of one cell, well within the 50 stamina. The
        // limit also ends the loop if the fight does not start.
        for (int i = 0; i < 16 && !battle().IsOpen(); ++i) Click(0, 0);
        ASSERT_TRUE(battle().IsOpen());
    }
};

TEST_F(MijingMap, OpensOnTheBottomRightCellWithFullStamina) {
    Record().SetEntries(5);
    Record().StartRun();
    panel().Open();
    EXPECT_TRUE(panel().IsLoading());
    // Before the floor is drawn there is no current cell: a tap does nothing.
    MijingGridCell* c = panel().FindCell(9, 6);
    ASSERT_NE(c, nullptr);
    panel().OnCellClick(*c);
    EXPECT_EQ(Record().GetStamina(), 50);
    h.Frames(3);
    EXPECT_FALSE(panel().IsLoading());
    EXPECT_EQ(At(), std::make_pair(int64_t{9}, int64_t{7}));
    EXPECT_EQ(TextOf(MiJingUI::kStaminaPath),
              TextTable::FormatWith(TextTable::GetLabelFormat(), TextTable::GetText(Txt::MijingStamina), "50/50"));
    EXPECT_TRUE(Active(MiJingUI::kBossMarkerPath));
    EXPECT_TRUE(h.gm().IsPausingPanelOpen());
    // The start cell is explored, the others covered.
    EXPECT_FALSE(Active("map/Viewport/Content/cells/cell_9_7/cover"));
    EXPECT_TRUE(Active("map/Viewport/Content/cells/cell_9_6/cover"));
    EXPECT_TRUE(panel().FindCell(0, 0)->boss);
}

TEST_F(MijingMap, StepsGoOneCellAlongTheLongerAxisTiesAlongY) {
    struct Case {
        int64_t ty, tx, ey, ex;
    };
    // From (9,7), the target (0,0) is 9 rows and 7 columns away, so the row moves first. (7,5) is
    // 2 away on both axes, and the tie also goes to the row.
    for (const Case c : {Case{0, 0, 8, 7}, Case{9, 0, 9, 6}, Case{7, 5, 8, 7}, Case{9, 7, 9, 7}}) {
        StartRun();
        ExploreAllButBoss();
        const int64_t stamina = Record().GetStamina();
        Click(c.ty, c.tx);
        EXPECT_EQ(At(), std::make_pair(c.ey, c.ex)) << c.ty << "," << c.tx;
        // Every step costs one, onto an explored cell too; a tap on the own cell costs nothing.
        EXPECT_EQ(Record().GetStamina(), stamina - (c.ty == 9 && c.tx == 7 ? 0 : 1));
        // Closes the map so that the next case opens it afresh on the start cell.
        panel().CloseMap();
    }
}

TEST_F(MijingMap, TapsGoThroughTheHitTestAndAVisitedCellGivesNothing) {
    StartRun();
    // An explored cell makes no draw, so the step below can yield neither loot nor a fight,
    // whatever the random state.
    Record().VisitCell(Code(9, 6), std::nullopt, 0, 0);
    const int64_t items = bag().GetItemCount(ItemId::stuff_1, 0);
    EXPECT_EQ(TapCell(9, 6), "");
    EXPECT_EQ(At(), std::make_pair(int64_t{9}, int64_t{6}));
    EXPECT_EQ(Record().GetStamina(), 49);
    EXPECT_EQ(bag().GetItemCount(ItemId::stuff_1, 0), items);
    EXPECT_FALSE(battle().IsOpen());
}

TEST_F(MijingMap, WithoutStaminaNoStepButLeavingWorks) {
    StartRun();
    Record().SpendStamina(50);
    Click(9, 6);
    EXPECT_EQ(At(), std::make_pair(int64_t{9}, int64_t{7}));
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::MijingNoStamina));
    EXPECT_EQ(Tap(MiJingUI::kLeavePath), "");
    ASSERT_TRUE(box().IsOpen());
    EXPECT_EQ(BoxText(), TextTable::Format(Txt::MijingLeaveAsk, Record().GetRunLoot()));
    EXPECT_EQ(TapBox(1), "");
    EXPECT_TRUE(panel().IsOpen()) << "the second button only closes the box";
    Tap(MiJingUI::kLeavePath);
    EXPECT_EQ(TapBox(0), "");
    EXPECT_FALSE(panel().IsOpen());
}

TEST_F(MijingMap, AnItemCellPutsItsFindInTheBag) {
    StartRun();
    const auto [itemRate, monsterRate] = DungeonManager::GetFloorRates(0);
    // One draw decides the cell. On floor 0, below 0.01 is a beast, from 0.01 up to 0.51 a
    // material, and the rest nothing. The draw must be fixed right before the click, since another
    // draw in between would use it up.
    SeedNextDraw([&](float r) { return r >= monsterRate && r < monsterRate + itemRate; });
    Click(9, 6);
    EXPECT_FALSE(battle().IsOpen());
    EXPECT_EQ(At(), std::make_pair(int64_t{9}, int64_t{6}));
    EXPECT_TRUE(Record().IsVisited(Code(9, 6)));
    EXPECT_GT(Record().GetRunLoot(), 0);
    const std::string name = TextOf("map/Viewport/Content/cells/cell_9_6/name");
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(Active("map/Viewport/Content/cells/cell_9_6/amount"));
}

TEST_F(MijingMap, BeastFightWonMarksTheCellLostEndsTheRun) {
    StartRun();
    const auto [itemRate, monsterRate] = DungeonManager::GetFloorRates(0);
    SeedNextDraw([&](float r) { return r < monsterRate; });
    Click(9, 6);
    ASSERT_TRUE(battle().IsOpen());
    EXPECT_EQ(battle().GetCurrentEnemy().name, Record().GetConfig().yaoshou_name);
    EXPECT_EQ(At(), std::make_pair(int64_t{9}, int64_t{6})) << "the fought cell is the current one";
    const int64_t kills = Progress(AchieveType::kill_mj_monster);
    // The first argument is the result: 1 is a win, and 0, used further down, a loss.
    battle().OnCloseEvent(1, 1);
    EXPECT_TRUE(Record().IsVisited(Code(9, 6)));
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::MijingBeastBeaten));
    EXPECT_EQ(Progress(AchieveType::kill_mj_monster), kills + 1);

    // The first step used up the arranged draw, so the next cell needs its own.
    SeedNextDraw([&](float r) { return r < monsterRate; });
    Click(9, 5);
    ASSERT_TRUE(battle().IsOpen());
    battle().OnCloseEvent(0, 1);
    // A lost fight leaves the cell unexplored, while the win above marked its cell.
    EXPECT_FALSE(Record().IsVisited(Code(9, 5)));
    ASSERT_TRUE(box().IsOpen());
    EXPECT_EQ(BoxText(), TextTable::Format(Txt::MijingLost, Record().GetRunLoot()));
    EXPECT_EQ(TapBox(0), "");
    EXPECT_FALSE(panel().IsOpen()) << "a lost fight ends the run";
}

TEST_F(MijingMap, OpponentLevelsFollowTheFloor) {
    // Bosses fight at small levels 2, 5, 7 and 10 on floors 0 to 3.
    EXPECT_EQ((std::vector<int32_t>{MiJingUI::GetEnemySmallLvl(0, 4, true, 0), MiJingUI::GetEnemySmallLvl(1, 4, true, 0),
                                    MiJingUI::GetEnemySmallLvl(2, 4, true, 0), MiJingUI::GetEnemySmallLvl(3, 4, true, 0)}),
              (std::vector<int32_t>{2, 5, 7, 10}));
    // Beasts draw from the floor's band; floor 0's draws of 0 and 1 both fight at 1.
    using Range = std::pair<int32_t, int32_t>;
    // The upper end is (floor + 1) * 10 / 4 cut to a whole level: 2, 5, 7, 10. Each band starts
    // where the floor before it ended, and its upper end is that floor's boss level.
    EXPECT_EQ((std::vector<Range>{MiJingUI::GetBeastLvlRange(0, 4), MiJingUI::GetBeastLvlRange(1, 4),
                                  MiJingUI::GetBeastLvlRange(2, 4), MiJingUI::GetBeastLvlRange(3, 4)}),
              (std::vector<Range>{{0, 2}, {2, 5}, {5, 7}, {7, 10}}));
    EXPECT_EQ(MiJingUI::GetEnemySmallLvl(0, 4, false, 0), 1);
    EXPECT_EQ(MiJingUI::GetEnemySmallLvl(0, 4, false, 1), 1);
    EXPECT_EQ(MiJingUI::GetEnemySmallLvl(3, 4, false, 9), 9);
    EXPECT_FLOAT_EQ(MiJingUI::GetEnemyRate(0, 1), 0.05f);
}

TEST_F(MijingMap, FloorBossGivesATechniqueAndLeadsDown) {
    StartRun();
    WalkToBoss();
    const BattleUnit& boss = battle().GetCurrentEnemy();
    EXPECT_EQ(boss.name, TextTable::FormatWith(MiJingUI::kBossNameFormat, Record().GetConfig().yaoshou_name,
                                               TextTable::GetText(Txt::MijingBossSuffix)));
    const int32_t b = player().GetBigLvl();
    // Small level 2 is the boss level of floor 0, so this is the same enemy before the boss bonus.
    const BattleUnit plain = MainFunUI::MakeEnemy(b, 2, b * 5000 + 200, MiJingUI::GetEnemyRate(b, 2));
    // The product is formed in float and then cut, as with 150 * 1.01 = 151.5 giving 151;
    // computing in double could differ for large health.
    EXPECT_EQ(boss.maxHp, std::trunc(static_cast<double>(static_cast<float>(plain.maxHp) * 1.01f)));

    const size_t owned = player().GetOwnedGfIds().size();
    const int64_t bosses = Progress(AchieveType::kill_mj_boss);
    battle().OnCloseEvent(1, 1);
    // An assertion and not an expectation, because the next lines take the last owned technique.
    ASSERT_EQ(player().GetOwnedGfIds().size(), owned + 1);
    auto gf = h.data().gfManager.Get(player().GetOwnedGfIds().back());
    ASSERT_NE(gf, nullptr);
    EXPECT_EQ(gf->GetQuality(), 1);
    // Realms 0 to 3: the first floor's technique takes the player's last element alone.
    EXPECT_EQ(gf->GetElementCount(), 1);
    EXPECT_TRUE(gf->HasElement(MiJingUI::GetLastElement(player())));
    EXPECT_EQ(Progress(AchieveType::kill_mj_boss), bosses + 1);
    ASSERT_TRUE(box().IsOpen());
    // rfind with position 0 tests only the start of the text, so the box may add more lines after
    // the technique.
    EXPECT_EQ(BoxText().rfind(TextTable::Format(Txt::MijingBossGf, GfListUI::ShownName(*gf)), 0), 0u) << BoxText();
    EXPECT_EQ(BoxButton(0), TextTable::GetText(Txt::MijingNextFloorButton));
    EXPECT_TRUE(Record().IsVisited(Code(0, 0)));

    EXPECT_EQ(TapBox(0), "");
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::MijingNextFloor, 1));
    // The new floor is drawn over the next frames, so position and cells can be read only after
    // them.
    h.Frames(3);
    EXPECT_EQ(Record().GetFloor(), 1);
    EXPECT_EQ(Record().GetStamina(), 50);
    EXPECT_EQ(At(), std::make_pair(int64_t{9}, int64_t{7}));
    EXPECT_EQ(panel().FindCell(0, 0)->floor, 1);
    EXPECT_TRUE(Active("map/Viewport/Content/cells/cell_0_0/cover")) << "a new floor, unexplored";
}

TEST_F(MijingMap, LastBossOpensTheSweepAndTheMapStays) {
    Record().SetEntries(5);
    Record().StartRun();
    // Moves the record to floor 3, the last of four, before the map opens, so that the panel draws
    // that floor from the start.
    for (int i = 0; i < 3; ++i) Record().NextFloor();
    panel().Open();
    h.Frames(3);
    WalkToBoss();
    battle().OnCloseEvent(1, 1);
    EXPECT_EQ(BoxButton(0), TextTable::GetText(Txt::ButtonConfirm));
    // Winning alone does not open the sweep; it happens when the box is confirmed.
    EXPECT_FALSE(Record().sweepUnlocked);
    TapBox(0);
    EXPECT_TRUE(Record().sweepUnlocked);
    EXPECT_TRUE(panel().IsOpen());
}

TEST_F(MijingMap, RealmFourBossesAlsoGiveFiveElementPills) {
    // The realm must be set before the run starts, because it selects the record and with it the
    // grade of what the boss gives.
    player().SetLvl(4, 1);
    StartRun();
    WalkToBoss();
    battle().OnCloseEvent(1, 1);
    EXPECT_EQ(bag().GetItemCount(ItemId::dy_other_wxly, 4), 1);
    EXPECT_NE(BoxText().find(ItemManager::GetItemConfig(ItemId::dy_other_wxly, 4).GetName()), std::string::npos);
    // Beyond realm 3 the technique keeps its rolled elements.
    auto gf = h.data().gfManager.Get(player().GetOwnedGfIds().back());
    ASSERT_NE(gf, nullptr);
    EXPECT_EQ(gf->GetGrade(), 4);
}

TEST_F(MijingMap, LastElementIsTheHighestWithPoints) {
    // All eight elements are cleared first, so points the player already has cannot decide the
    // result. With none left the answer is jin.
    for (int e = 0; e < 8; ++e) player().SetLinggenPoint(static_cast<ElementType>(e), 0);
    EXPECT_EQ(MiJingUI::GetLastElement(player()), ElementType::jin);
    player().SetLinggenPoint(ElementType::shui, 5);
    player().SetLinggenPoint(ElementType::lei, 1);
    // The order of the elements decides, not the amount: lei with 1 point wins over shui with 5.
    EXPECT_EQ(MiJingUI::GetLastElement(player()), ElementType::lei);
}

}  // namespace
}  // namespace lingtai
