// The achievement list: 33 rows, claims one stage per click, the three row
// states, level kinds shown as names, and the badge off on closing.
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/characters/PeoManager.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/screens/ui/ArchieveListUI.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/Util.h"
#include "game/shell/ui/ListCell.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <string>

namespace lingtai {
namespace {

// Drives the achievement panel through its list cells and compares what the rows show with the
// records kept by the harness's AchieveManager. A test changes progress through achieves(), opens
// the panel and looks a row up by its kind; the click, text, visibility and star helpers all go
// through Cell. Where progress is made while the panel is open, RefreshOnTick is run before the
// row is read again. Claims are made by clicking cells, except in the full-ladder test, which
// claims on the record itself.
class AchieveList : public test::PanelTest<ArchieveListUI, PanelId::archievelistui> {
protected:
    AchieveManager& achieves() { return h.data().achieveManager; }
    // The cell of the kind's row, the list scrolled to it; null when none.
    ListCell* Cell(AchieveType kind) {
        ListView& list = *panel().GetListView();
        // The offset is the kind's number times the row pitch, which works because rows stand in
        // enum order: with a size of 100 and a gap of 10, kind 5 gives 550. The scroll comes first
        // because a row out of view may have no cell to find.
        list.UpdateVisible(static_cast<float>(static_cast<int>(kind) * (list.GetCellSize().second + list.GetRowGap())));
        // ShowMap pairs a row with the index of the pooled cell that displays it, so the cell has
        // to be reached through the pool.
        for (auto [row, pool] : list.ShowMap()) {
            ListCell* c = list.CellPool()[static_cast<size_t>(pool)];
            // A cell may hold no row, and the cast gives null for a row of another type; both
            // cases are passed over before the kind is compared.
            auto* r = c->GetRow() ? dynamic_cast<AchieveData*>(c->GetRow().get()) : nullptr;
            if (r && r->GetKind() == kind) return c;
        }
        return nullptr;
    }
    // ASSERT_NE returns from this helper only, so after a missing cell the calling test is marked
    // failed but runs on.
    void Click(AchieveType kind) {
        ListCell* c = Cell(kind);
        ASSERT_NE(c, nullptr);
        c->OnClickEvent(0);
    }
    // The fallback text turns a missing row into a readable mismatch in the caller's comparison.
    std::string RowText(AchieveType kind, const char* child) {
        ListCell* c = Cell(kind);
        return c ? TextOf(&c->node(), child) : "no cell";
    }
    bool RowShows(AchieveType kind, const char* child) {
        ListCell* c = Cell(kind);
        // Active wants a path relative to the panel, so the panel's own path and one slash are cut
        // off: panel "a/b" and cell "a/b/c/d" leave "c/d", to which the child is added. A missing
        // cell gives false, just as a hidden child does.
        return c && Active(c->node().Path().substr(panel().node().Path().size() + 1) + "/" + child);
    }
    // Goes through all the stars instead of stopping at the first dark one, so the count is right
    // wherever the lit ones stand.
    int LitStars(AchieveType kind) {
        ListCell* c = Cell(kind);
        int lit = 0;
        for (int k = 0; k < ArchieveListUI::kStarCount; ++k)
            if (c->node().Find("stars/star_" + std::to_string(k) + "/lit")->ActiveSelf()) ++lit;
        return lit;
    }
    std::string Header() { return TextOf(ArchieveListUI::kHeaderPath); }
};

// Row i must hold kind i; Cell depends on this order when it turns a kind into a scroll offset.
TEST_F(AchieveList, OpensWithEveryKindInOrder) {
    panel().Open();
    const auto& rows = panel().GetListView()->Rows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(AchieveType::count));
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(dynamic_cast<AchieveData&>(*rows[i]).GetKind(), static_cast<AchieveType>(i));
    // The total is written out as 33 here, while the row count above follows the enum.
    EXPECT_EQ(Header(), Label(TextTable::GetText(Txt::ProgressLabel), TextTable::FormatLongPair(0, 33)));
    // A row with no progress shows its bar toward the first stage.
    EXPECT_TRUE(RowShows(AchieveType::ads, "bar"));
    EXPECT_FALSE(RowShows(AchieveType::ads, "claim"));
    EXPECT_FALSE(RowShows(AchieveType::ads, "done"));
    // The expected texts are built from the record's own stage info, so the checks below cover the
    // wording and which value goes where, not particular amounts.
    const auto [progress, threshold, type, reward] = achieves().FindRecord(AchieveType::ads)->GetStageInfo();
    EXPECT_EQ(RowText(AchieveType::ads, "reward"),
              TextTable::Format(Txt::AchieveRewardLine, TextTable::GetText(Txt::AchieveRewardName),
                                AchieveManager::GetRewardName(type), Util::FormatLongText(reward)));
    EXPECT_EQ(RowText(AchieveType::ads, "bar/label"),
              TextTable::Format(Txt::AchieveBarPair, AchieveManager::GetValueText(AchieveType::ads, progress),
                                AchieveManager::GetValueText(AchieveType::ads, threshold)));
}

// Stages are paid from the lowest up, and the row then moves on to the fourth stage with its
// reward of 20000.
TEST_F(AchieveList, ThreePassedStagesNeedThreeClicksEachPayingOne) {
    achieves().AddAchieveProgress(AchieveType::kill_mj_boss, 800);  // thresholds 2, 50, 800 reached
    panel().Open();
    const auto kind = AchieveType::kill_mj_boss;
    ASSERT_TRUE(RowShows(kind, "claim"));
    EXPECT_EQ(RowText(kind, "claim/Label"), TextTable::GetText(Txt::AchieveClaim));
    // Jade and notices are read anew in each round, which holds every click to one reward and one
    // notice. A click that paid all three stages at once would add 6300 and fail in the first
    // round.
    for (int64_t reward : {300, 1000, 5000}) {
        SCOPED_TRACE(reward);
        const int64_t jade = Jade();
        const size_t notices = Notices().size();
        Click(kind);
        EXPECT_EQ(Jade(), jade + reward);
        EXPECT_EQ(Notices().size(), notices + 1);
    }
    EXPECT_EQ(LitStars(kind), 3);
    EXPECT_FALSE(RowShows(kind, "claim"));
    EXPECT_TRUE(RowShows(kind, "bar"));
    // A search is enough because the line also carries the label and the reward's name.
    EXPECT_NE(RowText(kind, "reward").find(Util::FormatLongText(20000)), std::string::npos);
    // Nothing more to claim: a click pays nothing.
    const int64_t jade = Jade();
    Click(kind);
    EXPECT_EQ(Jade(), jade);
}

TEST_F(AchieveList, AFullLadderShowsCompletedWithEightMarksAndCounts) {
    achieves().AddAchieveProgress(AchieveType::kill_mj_boss, 1'000'000'000);
    // The loop stops as soon as nothing is claimable, which also happens when progress runs short
    // of the next threshold; the assert after it makes sure the ladder is really full.
    AchieveData& r = *achieves().FindRecord(AchieveType::kill_mj_boss);
    while (r.IsClaimable()) r.ClaimStage(false);
    ASSERT_TRUE(r.IsAllClaimed());
    panel().Open();
    const auto kind = AchieveType::kill_mj_boss;
    EXPECT_TRUE(RowShows(kind, "done"));
    EXPECT_FALSE(RowShows(kind, "bar"));
    EXPECT_FALSE(RowShows(kind, "claim"));
    EXPECT_EQ(RowText(kind, "done"), TextTable::GetText(Txt::AchieveCompleted));
    EXPECT_EQ(LitStars(kind), 8);
    // Element 1 of the stage info is the threshold, and the description of a finished row is built
    // from it.
    const int64_t last = std::get<1>(r.GetStageInfo());
    EXPECT_EQ(RowText(kind, "desc"), AchieveManager::GetTexts(kind, last).second);
    EXPECT_EQ(Header(), Label(TextTable::GetText(Txt::ProgressLabel), TextTable::FormatLongPair(1, 33)));
}

TEST_F(AchieveList, ALevelKindShowsRealmNamesOnItsBar) {
    achieves().SetAchieveProgress(AchieveType::playerlvl, 3);
    panel().Open();
    // The label also holds the threshold, so only the part for the progress is searched for.
    EXPECT_NE(RowText(AchieveType::playerlvl, "bar/label").find(AchieveManager::GetValueText(AchieveType::playerlvl, 3)),
              std::string::npos);
}

TEST_F(AchieveList, ProgressMadeWhileOpenShowsOnTheNextRefresh) {
    panel().Open();
    // Fixes the starting state, so that a claim button seen later must come from the progress
    // added while the panel was open.
    ASSERT_FALSE(RowShows(AchieveType::ads, "claim"));
    achieves().AddAchieveProgress(AchieveType::ads, 1'000'000);
    EXPECT_TRUE(panel().RefreshOnTick());
    EXPECT_TRUE(RowShows(AchieveType::ads, "claim"));
}

TEST_F(AchieveList, ClosingTurnsTheBadgeOffEvenWithClaimsLeft) {
    achieves().AddAchieveProgress(AchieveType::kill_mj_boss, 800);
    eng::Node* badge = h.gm().GetMainFun()->GetBadgeButton(BadgeId::archive)->node().Find(MainFunUI::kBadgeChild);
    EXPECT_TRUE(badge->ActiveSelf());
    panel().Open();
    // Tap returns an error text; empty means that the tap went through.
    ASSERT_EQ(Tap(BaseUI::kClosePath), "");
    EXPECT_FALSE(panel().IsOpen());
    EXPECT_FALSE(badge->ActiveSelf());
    // The stage is still claimable, so the badge went off because of the closing and not for want
    // of claims.
    EXPECT_TRUE(achieves().FindRecord(AchieveType::kill_mj_boss)->IsClaimable());
}

}  // namespace
}  // namespace lingtai
