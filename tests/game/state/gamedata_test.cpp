// The state root: calendar, absolute day, player lookup, per-slot counters.
#include "engine/core/Assets.h"
#include "engine/core/DataFolder.h"
#include "game/shell/TextTable.h"
#include "game/state/GameData.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace lingtai {
namespace {

// Day 360 is the last day of a year, so 359 + 1 stays in year 0, while 360 + 1 gives day 1 of the
// next year. Day 0 exists only before the first tick: 0 + 361 lands on day 1 of year 1. A year at
// INT64_MAX stays there instead of overflowing, yet the call still returns true.
TEST(Calendar, CarriesDaysIntoYears) {
    struct Case {
        int64_t day, year, n, dayAfter, yearAfter;
        bool advanced;
    };
    for (Case c : {Case{359, 0, 1, 360, 0, false}, Case{360, 0, 1, 1, 1, true}, Case{0, 0, 1, 1, 0, false},
                   Case{100, 3, 720, 100, 5, true}, Case{1, 0, 360, 1, 1, true}, Case{1, 0, 359, 360, 0, false},
                   Case{0, 0, 220, 220, 0, false}, Case{0, 0, 360, 360, 0, false}, Case{0, 0, 361, 1, 1, true},
                   Case{5, INT64_MAX, 720, 5, INT64_MAX, true}}) {
        int64_t d = c.day, y = c.year;
        EXPECT_EQ(GameData::AdvanceCalendar(d, y, c.n), c.advanced) << c.day << "+" << c.n;
        EXPECT_EQ(d, c.dayAfter) << c.day << "+" << c.n;
        EXPECT_EQ(y, c.yearAfter) << c.day << "+" << c.n;
    }
}

TEST(GameDataState, FreshStateAndFirstTicks) {
    GameData data;
    EXPECT_EQ(data.GetYear(), 0);
    EXPECT_EQ(data.GetDay(), 0);
    // The absolute day is (year - 1) * 360 + day, so the untouched state 0/0 gives -360. One tick
    // gives -359, and 360 more lead to year 1, day 1, which is absolute day 1.
    EXPECT_EQ(data.GetAbsDay(), -360);
    data.AdvanceTicks(1);
    EXPECT_EQ(data.GetDay(), 1);
    EXPECT_EQ(data.GetAbsDay(), -359);
    data.AdvanceTicks(360);
    EXPECT_EQ(data.GetYear(), 1);
    EXPECT_EQ(data.GetAbsDay(), 1);
    data.Reset();
    EXPECT_EQ(data.GetAbsDay(), -360);
}

TEST(GameDataState, PlayerIsLookedUpUntilFound) {
    GameData data;
    EXPECT_EQ(data.GetPlayer(), nullptr);
    // Asked twice on purpose: a lookup that finds no one must not be remembered, or the player
    // created next would stay hidden.
    EXPECT_EQ(data.GetPlayer(), nullptr);
    auto peo = data.peoManager.CreatePeo(false);
    EXPECT_EQ(data.GetPlayer(), peo);
    data.StartNewGame();
    EXPECT_TRUE(peo->IsPersisted());
}

TEST(GameDataState, TicksReachTheRosterAndTheDungeonOfThePlayersRealm) {
    GameData data;
    auto peo = data.peoManager.CreatePeo(false);
    // The level is set before the ticks because the dungeon manager is handed the player's level
    // together with the tick count.
    peo->SetBigLvl(6);
    data.StartNewGame();
    data.AdvanceTicks(220);
    EXPECT_EQ(data.dungeonManager.LastTicks(), 220);
    EXPECT_EQ(data.dungeonManager.LastBigLvl(), 6);
}

TEST(GameDataState, CountersAndFixedBonuses) {
    GameData data;
    EXPECT_FALSE(data.IsGiftCodeUsed(3));
    data.MarkGiftCodeUsed(3);
    // Marking a code a second time must do no harm; the code simply stays used.
    data.MarkGiftCodeUsed(3);
    EXPECT_TRUE(data.IsGiftCodeUsed(3));
    data.AddBossCount();
    data.AddBossCount();
    EXPECT_EQ(data.GetBossCount(), 2);
    data.ResetBossCount();
    EXPECT_EQ(data.GetBossCount(), 0);
    EXPECT_EQ(data.GetLingshiRateBonus(), 1.0);
    EXPECT_EQ(data.GetExtraBossFights(), 55);
}

TEST(GameDataState, SlotTextAndSaveWithoutPlayer) {
    // The slot text comes from the language table, so the assets root and the language must be set
    // before GetSlotText.
    eng::Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
    TextTable::LoadLanguage(LanguageId::cn);
    test::TempDir dir;
    eng::DataFolder::SetMain(std::make_shared<eng::DataFolder>(dir.Path()));
    GameData data;
    EXPECT_EQ(data.GetSlotText(), "存档0");
    // A slot without a player could never be loaded again: nothing of the slot
    // is written and the save reports failure.
    EXPECT_FALSE(data.Save());
    EXPECT_FALSE(eng::DataFolder::Main().Exists(GlobalData::GetSlotFileName(0)));
    // The main folder is process-wide while dir ends with this test, so it is unset here for the
    // tests that follow.
    eng::DataFolder::SetMain(nullptr);
}

}  // namespace
}  // namespace lingtai
