// The breakthrough-record panel: rows in log order, the summary of attempts,
// reopening after new entries, and the back button.
#include "engine/core/Assets.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/TuPoRecordData.h"
#include "game/characters/ui/TuPoRecordListUI.h"
#include "game/shell/ui/ListCell.h"
#include "game/shell/ui/ListView.h"
#include "game/shell/TextTable.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace lingtai {
namespace {

// Fills a player's breakthrough log, opens the record panel inside a running game and compares the
// displayed text with the log. The fixture starts a new game for each test and keeps its player in
// p. A test adds its records first and calls Open() afterwards, which also runs a frame;
// ShownRows() and Summary() then read the panel's own text nodes.
class TuPoRecordListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shipped texts, with the summary line made to show its four slots.
        auto text = eng::Assets::ReadText("text/cn/texts.txt");
        ASSERT_TRUE(text);
        std::istringstream in(*text);
        std::string out, line;
        while (std::getline(in, line)) {
            if (!out.empty()) out += "\n";
            // Only the line starting with "296|" is swapped. Its slots come out as attempts, won,
            // lost and rate, so tests can compare the numbers without depending on the wording.
            out += line.rfind("296|", 0) == 0 ? "296|{0}/{1}/{2}/{3}" : line;
        }
        TextTable::Clear();
        ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "texts", out, TextTable::Pool::texts), 0);
        h.Frame();  // start-up opens the title screen
        h.EnterNewGame();
        p = h.data().GetPlayer();
        // A fatal failure in SetUp keeps the test body from running, so tests can use p without
        // checking it for null.
        ASSERT_TRUE(p);
    }
    TuPoRecordListUI& panel() {
        return static_cast<TuPoRecordListUI&>(h.gm().GetPanel(PanelId::tuporecordlistui));
    }
    void Open() {
        panel().Open();
        h.Frame();
    }
    // The texts of the shown rows, top to bottom.
    std::vector<std::string> ShownRows() {
        std::vector<std::string> texts;
        ListView& list = *panel().GetListView();
        // Each entry pairs a row with the index of the pooled cell that displays it, so cells are
        // looked up by pool index and not by row.
        for (auto [row, pool] : list.ShowMap()) {
            ListCell& cell = *list.CellPool()[static_cast<size_t>(pool)];
            EXPECT_TRUE(cell.node().ActiveSelf());
            texts.push_back(cell.node().Find("text")->GetComponent<eng::Text>()->GetText());
        }
        return texts;
    }
    std::string Summary() { return panel().GetSummaryText()->GetText(); }

    test::GameHarness h;
    std::shared_ptr<PeoInfo> p;
};

TEST_F(TuPoRecordListTest, RowsInLogOrderUnderTheSummary) {
    TuPoRecordData fail(TuPoRecordType::tupofail, 19, 0, 4);
    fail.SetXiuweiLoss(120);
    fail.SetBattleExpLoss(35);
    const std::vector<TuPoRecordData> log = {
        TuPoRecordData(TuPoRecordType::tuposucess, 18, 0, 2), fail,
        TuPoRecordData(TuPoRecordType::rank, 20, 0, 4), TuPoRecordData(TuPoRecordType::tuposucess, 21, 0, 4),
        TuPoRecordData(TuPoRecordType::tuposucess, 22, 0, 5)};
    for (const auto& r : log) p->AddTuPoRecord(r);
    Open();
    ASSERT_TRUE(panel().IsOpen());

    std::vector<std::string> expected;
    for (const auto& r : log) expected.push_back(r.GetRecordText());
    EXPECT_EQ(ShownRows(), expected);
    EXPECT_NE(expected[1].find("冲击"), std::string::npos);  // the real texts, not placeholders
    // Ranks are listed but not counted: 4 attempts, 3 won, 1 lost.
    EXPECT_EQ(Summary(), "4/3/1/" + TextTable::FormatPercent(0.75f));
}

TEST_F(TuPoRecordListTest, LogsWithoutAttempts) {
    // The log is still empty here. With no attempts there is nothing to divide by, and the rate is
    // expected to be 0.
    Open();
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_EQ(Summary(), "0/0/0/" + TextTable::FormatPercent(0.f));
    panel().Close();

    p->AddTuPoRecord(TuPoRecordData(TuPoRecordType::rank, 30, 1, 10));
    p->AddTuPoRecord(TuPoRecordData(TuPoRecordType::rank, 40, 2, 10));
    Open();
    EXPECT_EQ(ShownRows().size(), 2u);
    EXPECT_EQ(Summary(), "0/0/0/" + TextTable::FormatPercent(0.f));
}

TEST_F(TuPoRecordListTest, ReopeningShowsNewEntriesFromTheTop) {
    // i = 0 gives the arguments 18, 0, 1 and i = 39 gives 57, 3, 10, so small levels run from 1 to
    // 10 within each realm.
    for (int i = 0; i < 40; ++i) p->AddTuPoRecord(TuPoRecordData(TuPoRecordType::tuposucess, 18 + i, i / 10, i % 10 + 1));
    Open();
    const auto first = ShownRows();
    ASSERT_FALSE(first.empty());
    EXPECT_LT(first.size(), 40u);  // a long log shows a screenful
    EXPECT_EQ(first.front(), p->GetTuPoLog().front()->GetRecordText());
    panel().Close();

    TuPoRecordData fail(TuPoRecordType::tupofail, 60, 4, 1);
    fail.SetXiuweiLoss(1);
    fail.SetBattleExpLoss(1);
    p->AddTuPoRecord(fail);
    Open();
    // Rows() counts the whole log, displayed or not. The new entry is the 41st, yet the top row
    // has to stay the oldest one.
    EXPECT_EQ(panel().GetListView()->Rows().size(), 41u);
    EXPECT_EQ(ShownRows().front(), first.front());
    EXPECT_EQ(Summary(), "41/40/1/" + TextTable::FormatPercent(40.f / 41.f));
}

TEST_F(TuPoRecordListTest, BackButtonClosesWithItsSound) {
    Open();
    // The count before the tap shows that the last sound came from the tap and not from opening
    // the panel.
    const size_t before = h.audio->Calls().size();
    EXPECT_EQ(h.canvas->Tap(test::GameHarness::PanelPath("TuPoRecordListUI", "box/back")), "");
    EXPECT_FALSE(panel().IsOpen());
    ASSERT_GT(h.audio->Calls().size(), before);
    EXPECT_EQ(h.audio->Calls().back().assetPath, "audio/back");
}

}  // namespace
}  // namespace lingtai
