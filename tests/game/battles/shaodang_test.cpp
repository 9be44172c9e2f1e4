// The sweep: every run rolled and banked at once, the report written floor by
// floor and revealed a line at a time, and the main screen's explore button
// that sweeps once the realm's last boss has fallen.
#include "game/battles/DungeonData.h"
#include "game/battles/DungeonManager.h"
#include "game/battles/ui/MiJingUI.h"
#include "game/battles/ui/ShaoDangUI.h"
#include "game/items/GfManager.h"
#include "game/items/ItemManager.h"
#include "game/screens/AchieveData.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/TextTable.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lingtai {
namespace {

// Runs dungeon sweeps and checks what they bank and what they show, which happen at different
// times. ShowSweepReport rolls all runs and writes the rewards to the player, the bag and the
// achievement counters at once, and the panel then reveals the finished report line by line as
// frames pass. Tests of rewards therefore need no frames, while the reveal test has to feed them.
// The last tests enter through the main screen's explore button, where the dungeon record decides
// between sweep, map and refusal.
class Sweep : public test::PanelTest<ShaoDangUI, PanelId::shaodangui> {
protected:
    // A reference to the live record, so entries and the unlock flag set through it are what the
    // panel and the main screen see.
    DungeonData& Record() { return h.data().dungeonManager.GetCurDungeon(); }
    MainFunUI& screen() { return *h.gm().GetMainFun(); }
    int64_t Progress(AchieveType k) { return h.data().achieveManager.GetProgress(k); }
    std::vector<std::string> GfLines() {
        std::vector<std::string> out;
        for (const auto& l : panel().GetReportLines())
            if (l.rfind(TextTable::GetText(Txt::SweepGfLine), 0) == 0) out.push_back(l);
        return out;
    }
    // Sum over the bag of every stack of the realm's level.
    int64_t MaterialsAt(int32_t lvl) {
        int64_t n = 0;
        // Walks the enum by number, both ends included, so it depends on the material ids lying
        // between stuff_1 and stuff_19_03.
        for (int i = static_cast<int>(ItemId::stuff_1); i <= static_cast<int>(ItemId::stuff_19_03); ++i)
            n += bag().GetItemCount(static_cast<ItemId>(i), lvl);
        return n;
    }
};

TEST_F(Sweep, OneRunReportsEachFloorAndBanksBeforeShowing) {
    // Counts are taken beforehand and compared as differences, so whatever the player starts with
    // does not matter.
    const size_t owned = player().GetOwnedGfIds().size();
    const int64_t beastsBefore = Progress(AchieveType::kill_mj_monster);
    const int64_t bossesBefore = Progress(AchieveType::kill_mj_boss);
    panel().ShowSweepReport(Record(), 1);
    ASSERT_TRUE(panel().IsOpen());
    EXPECT_TRUE(h.gm().IsPausingPanelOpen());
    EXPECT_EQ(player().GetOwnedGfIds().size(), owned + 4) << "one technique per floor, owned at once";
    EXPECT_EQ(Progress(AchieveType::kill_mj_boss), bossesBefore + 4);

    const auto& lines = panel().GetReportLines();
    // The start and end lines plus at least three lines for each of the four floors make 14. Finds
    // add more, and their number depends on the rolls.
    ASSERT_GE(lines.size(), 2u + 4 * 3);
    EXPECT_EQ(lines.front(), TextTable::GetText(Txt::SweepStart));
    EXPECT_EQ(lines.back(), TextTable::GetText(Txt::SweepDone));
    // Per floor: the header, the finds, the beasts and the technique.
    int64_t beasts = 0;
    // Index 0 is the start line. From here i moves through the report floor by floor and checks
    // the order as it goes.
    size_t i = 1;
    for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(lines[i], TextTable::Format(Txt::DungeonStage, k + 1, 4)) << i;
        ++i;
        const std::string beastHead = TextTable::GetText(Txt::SweepBeasts);
        while (lines[i].rfind(beastHead, 0) != 0) ++i;
        // The count stands behind the last multiplication sign. That sign takes more than one byte
        // in UTF-8, so its string length is skipped and not a single character.
        beasts += std::stoll(lines[i].substr(lines[i].rfind("×") + std::string("×").size()));
        ++i;
        EXPECT_EQ(lines[i].rfind(TextTable::GetText(Txt::SweepGfLine), 0), 0u) << lines[i];
        ++i;
    }
    // The walk must stop exactly on the closing line, which shows that no line follows the fourth
    // floor's technique.
    EXPECT_EQ(i, lines.size() - 1);
    // The achievement counter and the report must tell the same number of beasts.
    EXPECT_EQ(Progress(AchieveType::kill_mj_monster), beastsBefore + beasts);
    EXPECT_LE(beasts, 200);
    EXPECT_GT(MaterialsAt(Record().GetDungeonId()), 0) << "finds go to the bag at the realm's level";
}

TEST_F(Sweep, ReportRevealsALineAtATimeThenTheCloseButton) {
    panel().ShowSweepReport(Record(), 1);
    EXPECT_EQ(panel().LinesShown(), 1u) << "the first line at once";
    EXPECT_FALSE(Active(ShaoDangUI::kClosePath));
    EXPECT_EQ(TextOf(ShaoDangUI::kReportTextPath), TextTable::GetText(Txt::SweepStart));
    // Slightly longer than the delay of one line, so one frame brings exactly one more line.
    h.Frame(0.021);
    EXPECT_EQ(panel().LinesShown(), 2u);
    // The number of lines is random, so the loop waits for the close button, with 200 frames as
    // its limit.
    for (int i = 0; i < 200 && !Active(ShaoDangUI::kClosePath); ++i) h.Frame(0.021);
    EXPECT_EQ(panel().LinesShown(), panel().GetReportLines().size());
    ASSERT_TRUE(Active(ShaoDangUI::kClosePath));
    // The report text holds all revealed lines, so the part after the last line break is the
    // newest one.
    EXPECT_EQ(TextOf(ShaoDangUI::kReportTextPath).substr(TextOf(ShaoDangUI::kReportTextPath).rfind('\n') + 1),
              TextTable::GetText(Txt::SweepDone));
    EXPECT_EQ(Tap(ShaoDangUI::kClosePath), "");
    EXPECT_FALSE(panel().IsOpen());
}

TEST_F(Sweep, HundredRunsListAHundredTechniquesPerFloor) {
    panel().ShowSweepReport(Record(), 100);
    // 100 runs of four floors give 400 lines. Techniques are listed one by one and not merged
    // across runs.
    EXPECT_EQ(GfLines().size(), 400u);
}

TEST_F(Sweep, RealmFourBanksTenPillsARun) {
    player().SetLvl(4, 1);
    panel().ShowSweepReport(Record(), 2);
    // Ten pills a run and two runs make 20.
    EXPECT_EQ(bag().GetItemCount(ItemId::dy_other_wxly, 0), 20);
    for (const std::string& l : GfLines())
        EXPECT_NE(l.find(ItemManager::GetItemConfig(ItemId::dy_other_wxly, 0).GetName()), std::string::npos) << l;
}

TEST_F(Sweep, ExploreSweepsOnceTheRealmIsCleared) {
    Record().SetEntries(150);
    // Set by hand here, in place of beating the last boss.
    Record().sweepUnlocked = true;
    screen().ExploreDungeon();
    ASSERT_TRUE(panel().IsOpen());
    EXPECT_EQ(GfLines().size(), 400u);
    // One press spends at most 100 entries: of 150, 100 become runs and 50 stay.
    EXPECT_EQ(Record().GetEntries().first, 50);
    EXPECT_FALSE(h.gm().GetPanel(PanelId::mijingui).IsOpen());
}

TEST_F(Sweep, ExploreOpensTheMapUntilClearedAndNeedsAnEntry) {
    // A single entry with the sweep still locked, so the first press opens the map and the second
    // has nothing left to spend.
    Record().SetEntries(1);
    screen().ExploreDungeon();
    EXPECT_TRUE(h.gm().GetPanel(PanelId::mijingui).IsOpen());
    // The entry is paid on opening the map, not on finishing it.
    EXPECT_EQ(Record().GetEntries().first, 0);
    EXPECT_FALSE(panel().IsOpen());
    h.gm().GetPanelAs<MiJingUI>(PanelId::mijingui).CloseMap();

    screen().ExploreDungeon();
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::NoEntriesLeft));
    EXPECT_FALSE(h.gm().GetPanel(PanelId::mijingui).IsOpen());
}

}  // namespace
}  // namespace lingtai
