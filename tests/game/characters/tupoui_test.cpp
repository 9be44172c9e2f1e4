// The breakthrough panel: what it shows of the next step, when it lets the
// player try, what the attempt spends, records and saves, the boost items,
// and the pill buttons.
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/characters/TuPoRecordData.h"
#include "game/characters/ui/TuPoUI.h"
#include "game/items/ItemManager.h"
#include "game/screens/AchieveData.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/state/GlobalData.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lingtai {
namespace {

// Drives the breakthrough panel of a running game and checks its texts, the player, the log, the
// bag and the save files after each action. OpenAt sets a level and opens the panel;
// MeetConditions then reads the terms of that level and fulfils them, so it has to follow OpenAt.
// It changes the player but not the picture, which is why Refresh comes next where texts or
// buttons matter. SeedSuccess or SeedFailure goes directly before the attempt, because another
// draw in between would use up the chosen one.
class TuPoPanel : public test::PanelTest<TuPoUI, PanelId::tupoui> {
protected:
    // The clock source is set through a static function, so a fixed clock from SeedNextDraw would
    // otherwise reach later tests. The destructor clears it even when a test stops at a failed
    // assertion.
    ~TuPoPanel() override { Util::SetClockTicksSource(nullptr); }

    eng::Node* Find(const std::string& child) { return panel().node().Find(child); }
    std::vector<DuJieTermInfo> Terms() {
        std::vector<DuJieTermInfo> list;
        PeoManager::GetDujieTerms(list, player());
        return list;
    }
    // Meets every required condition of the player's level.
    void MeetConditions() {
        PeoInfo& p = player();
        // The switch below has no case for zdl, so that term relies on these aptitudes. They are
        // raised before Terms() is read, so the list is computed with them in place.
        for (int a = 0; a < 5; ++a) p.SetAptitude(static_cast<AptitudeType>(a), 10000000);
        for (const DuJieTermInfo& t : Terms()) {
            switch (t.type) {
                case DuJieTermType::lvlexp: p.GetXiuweiTrack().SetExp(t.needv); break;
                case DuJieTermType::battleexp: p.GetBattleExpTrack().SetExp(t.needv); break;
                case DuJieTermType::wulinggen:
                    // Adds only the shortfall: with 180 needed and none in the bag it adds 180, so
                    // the bag ends up with exactly the need.
                    // SpiritLiquidIsSpentBeforeTheRollEvenWhenItFails counts on that.
                    bag().AddItem(ItemId::dy_other_wxly, 0, static_cast<int64_t>(t.needv - t.curv));
                    break;
                case DuJieTermType::linghuan: p.SetLinghuanFill(p.GetBigLvl(), static_cast<int64_t>(t.needv)); break;
                default: break;
            }
        }
        // The terms are read afresh after the changes, and an optional term may stay unmet. A
        // failed ASSERT leaves only this helper; the calling test goes on.
        for (const DuJieTermInfo& t : Terms()) ASSERT_TRUE(t.isfinish || t.iskexuan) << static_cast<int>(t.type);
    }
    // The seed of the next draw also stands in for the clock that generated
    // opponents reseed from.
    void SeedNextDraw(const std::function<bool(float)>& want) {
        const int seed = PanelTest::SeedNextDraw(want);
        // The seed is captured by value because the clock source outlives this call.
        Util::SetClockTicksSource([seed] { return static_cast<int64_t>(seed); });
    }
    // Draws this close to the ends of the range keep the outcome from hinging on the exact chance
    // of a level.
    void SeedSuccess() { SeedNextDraw([](float r) { return r < 0.005f; }); }
    void SeedFailure() { SeedNextDraw([](float r) { return r > 0.995f; }); }
    // Both save files, removed so a test sees whether the attempt wrote them.
    void RemoveSaves() {
        // Removing a file that does not exist is no error, so this also works before the first
        // save.
        std::filesystem::remove(GlobalData::GetGlobalPath());
        std::filesystem::remove(GlobalData::GetSlotPath(h.data().slotIndex));
    }
    bool SavesWritten() {
        return std::filesystem::exists(GlobalData::GetGlobalPath()) &&
               std::filesystem::exists(GlobalData::GetSlotPath(h.data().slotIndex));
    }
    void OpenAt(int32_t big, int32_t small) {
        // The level is set before opening so that the panel paints the new one. Tests also call
        // this again while the panel is still open.
        player().SetLvl(big, small);
        panel().Open();
    }
};

// ---- repaint ---------------------------------------------------------------------

TEST_F(TuPoPanel, ShowsTheLevelNowAndTheNextOne) {
    struct Case {
        int32_t big, small, nextBig, nextSmall;
    };
    // Small level 10 is the last of a realm: 3/5 leads to 3/6, but 0/10 leads to 1/1 and 7/10 to
    // 8/1.
    for (const Case& c : {Case{0, 1, 0, 2}, Case{3, 5, 3, 6}, Case{0, 10, 1, 1}, Case{7, 10, 8, 1}}) {
        OpenAt(c.big, c.small);
        EXPECT_EQ(TextOf(TuPoUI::kCurLvlPath),
                  Label(MainFunUI::RealmTierTitle(c.big), PeoManager::GetJingjieInfo(c.big, c.small).name));
        EXPECT_EQ(TextOf(TuPoUI::kNextLvlPath),
                  Label(MainFunUI::RealmTierTitle(c.nextBig), PeoManager::GetJingjieInfo(c.nextBig, c.nextSmall).name));
    }
    EXPECT_EQ(TextOf(TuPoUI::kTermsTitlePath), TextTable::GetText(Txt::TuPoTermsTitle));
}

TEST_F(TuPoPanel, ConditionRowsFollowTheRulesAndGateTheButton) {
    OpenAt(3, 5);
    EXPECT_FALSE(Interactable(TuPoUI::kTupoPath));
    EXPECT_TRUE(Active("terms/rows/row_0") && Active("terms/rows/row_1"));
    EXPECT_FALSE(Active("terms/rows/row_0/done"));
    for (int i = 2; i < TuPoUI::kTermRows; ++i) EXPECT_FALSE(Active("terms/rows/row_" + std::to_string(i))) << i;
    // The numbers are met and total, first for required and then for optional terms: here 0 of 2
    // and 0 of 0.
    EXPECT_EQ(TextOf(TuPoUI::kTermsSummaryPath),
              TextTable::FormatWith(TuPoUI::kSummaryFormat, TextTable::GetText(Txt::TuPoRequired), 0, 2,
                                    TextTable::GetText(Txt::TuPoOptional), 0, 0));
    const std::vector<DuJieTermInfo> before = Terms();
    EXPECT_EQ(TextOf("terms/rows/row_0/text"),
              Label(TextTable::GetText(Txt::Xiuwei), TextTable::FormatHaveNeed(before[0].curv, before[0].needv)));

    MeetConditions();
    // MeetConditions changed the player behind the panel's back; the button and the done marks
    // follow only after a repaint.
    panel().Refresh();
    EXPECT_TRUE(Interactable(TuPoUI::kTupoPath));
    EXPECT_TRUE(Active("terms/rows/row_0/done") && Active("terms/rows/row_1/done"));

    // Realm 4, small 10: all six kinds, the optional ladder place unmet does not block.
    OpenAt(4, 10);
    MeetConditions();
    panel().Refresh();
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(Active("terms/rows/row_" + std::to_string(i))) << i;
    EXPECT_FALSE(Active("terms/rows/row_6"));
    // Row 5 is the optional ladder term. It shows no done mark, yet the button stays usable, and
    // the summary counts it as 0 of 1 optional beside 5 of 5 required.
    EXPECT_FALSE(Active("terms/rows/row_5/done"));
    EXPECT_TRUE(Interactable(TuPoUI::kTupoPath));
    EXPECT_EQ(TextOf(TuPoUI::kTermsSummaryPath),
              TextTable::FormatWith(TuPoUI::kSummaryFormat, TextTable::GetText(Txt::TuPoRequired), 5, 5,
                                    TextTable::GetText(Txt::TuPoOptional), 0, 1));
    const std::string realm = PeoManager::GetJingjieName(4);
    EXPECT_EQ(TextOf("terms/rows/row_5/text"),
              Label(TextTable::Format(Txt::TuPoXianbangTerm, realm),
                    TextTable::Format(Txt::TuPoXianbangValue,
                                      TextTable::Emphasize(TextTable::GetText(Txt::TuPoUnranked)),
                                      TextTable::GetText(Txt::TuPoOptional))));
    // rfind from position 0 compares the beginning only: the row has to start with the label and
    // the "met" text, while the points that follow are left open.
    EXPECT_EQ(TextOf("terms/rows/row_4/text").rfind(Label(TextTable::Format(Txt::TuPoLinghuanTerm, realm),
                                                          TextTable::GetText(Txt::TuPoTermMet)), 0), 0u)
        << TextOf("terms/rows/row_4/text");
}

TEST_F(TuPoPanel, TermTextsByKind) {
    const std::string realm = PeoManager::GetJingjieName(2);
    struct Case {
        DuJieTermInfo term;
        std::string text;
    };
    // The fields are type, current value, needed value, finished and optional. The last case casts
    // 99, which is no known kind, and still has to get a text back.
    const std::vector<Case> cases = {
        {{DuJieTermType::zdl, 5, 9, false, false},
         Label(TextTable::GetText(Txt::CombatPower), TextTable::FormatHaveNeed(5, 9))},
        {{DuJieTermType::wulinggen, 40, 40, true, false},
         Label(TextTable::GetText(Txt::ItemDyOtherWxlyName), TextTable::FormatHaveNeed(40, 40))},
        {{DuJieTermType::linghuan, 3, 100, false, false},
         Label(TextTable::Format(Txt::TuPoLinghuanTerm, realm),
               TextTable::Emphasize(TextTable::GetText(Txt::TuPoTermNotMet)) +
                   TextTable::Format(Txt::TuPoLinghuanValue, "3", "100", TextTable::GetText(Txt::PointsUnit)))},
        {{DuJieTermType::xianbang, 2, 0, true, true},
         Label(TextTable::Format(Txt::TuPoXianbangTerm, realm),
               TextTable::Format(Txt::TuPoXianbangValue, TuPoUI::GetRankText(2),
                                 TextTable::GetText(Txt::TuPoOptional)))},
        {{static_cast<DuJieTermType>(99), 0, 0, false, false}, Label("", "")},
    };
    for (const Case& c : cases) EXPECT_EQ(TuPoUI::GetTermText(c.term, 2), c.text) << static_cast<int>(c.term.type);
    EXPECT_EQ(TuPoUI::GetRankText(-1), TextTable::GetText(Txt::TuPoUnranked));
    // Places are stored counting upward but shown counting down from 10: stored 0 reads as rank 10
    // and stored 9 as rank 1. A stored -1 means unranked.
    EXPECT_EQ(TuPoUI::GetRankText(0), TextTable::Format(Txt::TuPoRank, 10));
    EXPECT_EQ(TuPoUI::GetRankText(9), TextTable::Format(Txt::TuPoRank, 1));
}

TEST_F(TuPoPanel, AtMostNineConditionRowsAreShown) {
    std::vector<DuJieTermInfo> list;
    for (int i = 0; i < 11; ++i) list.push_back({DuJieTermType::zdl, static_cast<double>(i), 100, i % 2 == 0, false});
    // The list is handed over directly, as level 4/10 yields six terms and this needs eleven.
    // Entries past kTermRows have no row and must be dropped.
    panel().FillTermRows(list, 0);
    for (int i = 0; i < TuPoUI::kTermRows; ++i) {
        const std::string row = "terms/rows/row_" + std::to_string(i);
        EXPECT_EQ(TextOf(row + "/text"), TuPoUI::GetTermText(list[static_cast<size_t>(i)], 0));
        // Even entries are finished and odd ones are not, so a mark that carried over from a
        // neighbouring row would show up.
        EXPECT_EQ(Find(row + "/done")->ActiveSelf(), i % 2 == 0) << i;
    }
}

// ---- the attempt -----------------------------------------------------------------

TEST_F(TuPoPanel, UnmetConditionsRefuseWithoutAnything) {
    OpenAt(0, 3);
    RemoveSaves();
    // Calling the method directly goes past the disabled button and shows that the attempt checks
    // the conditions itself.
    panel().TryTuPo();
    EXPECT_EQ(player().GetLvlPair(), std::make_pair(0, 3));
    EXPECT_TRUE(player().GetTuPoLog().empty());
    EXPECT_FALSE(SavesWritten());
    EXPECT_TRUE(panel().IsOpen());
}

TEST_F(TuPoPanel, SuccessInsideARealmRecordsRaisesSavesAndCloses) {
    OpenAt(0, 3);
    player().SetAge(42);
    MeetConditions();
    // Slots 0 and 1 hold the two boost items and slot 2 the count of failures in a row. Starting
    // above zero makes the reset after the success visible.
    player().SetTupoBoost(0, 2);
    player().SetTupoBoost(2, 3);
    panel().Refresh();
    // Removed only now, after the setup, so files found afterwards must come from the attempt.
    RemoveSaves();
    SeedSuccess();
    EXPECT_EQ(Tap(TuPoUI::kTupoPath), "");
    EXPECT_EQ(LastSound(), "audio/btn");
    EXPECT_EQ(player().GetLvlPair(), std::make_pair(0, 4));
    ASSERT_EQ(player().GetTuPoLog().size(), 1u);
    const TuPoRecordData& rec = *player().GetTuPoLog()[0];
    EXPECT_EQ(rec.GetKind(), TuPoRecordType::tuposucess);
    EXPECT_EQ(rec.GetTime(), 42);
    EXPECT_EQ(rec.GetBigLvl(), 0);
    // The record holds the level aimed at: from 0/3 it stores 4. A failed attempt from 2/4
    // likewise stores 5, although the player stays at 4.
    EXPECT_EQ(rec.GetSmallLvl(), 4);
    EXPECT_EQ(rec.GetXiuweiLoss(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(player().GetTupoBoost(i), 0) << i;
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::TuPoSuccess));
    EXPECT_FALSE(panel().IsOpen());
    EXPECT_TRUE(SavesWritten());
}

TEST_F(TuPoPanel, SuccessIntoANewRealmTellsTheLifespanGainedExceptInTheTribulationStage) {
    // Into realm 4: the new realm's name and its lifespan years.
    OpenAt(3, 10);
    MeetConditions();
    player().SetTupoBoost(0, 10 * 4);  // enough success pills to make it certain
    // Read before the attempt, because the gain is the difference between the two lifespans. It
    // has to equal the 1000 years named in the notice.
    const int64_t lifespan = player().GetLifespan();
    SeedSuccess();
    panel().TryTuPo();
    ASSERT_EQ(player().GetLvlPair(), std::make_pair(4, 1));
    EXPECT_EQ(player().GetLifespan() - lifespan, 1000);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::TuPoSuccessRealm, player().GetJingjie().bigname, 1000));
    const TuPoRecordData& rec = *player().GetTuPoLog().back();
    EXPECT_EQ(rec.GetBigLvl(), 4);
    EXPECT_EQ(rec.GetSmallLvl(), 1);

    // Into realm 8, the first of the tribulation stage: the plain notice.
    OpenAt(7, 10);
    MeetConditions();
    // The amount grows with the realm being entered: 40 pills for realm 4 above, 80 for realm 8
    // here.
    player().SetTupoBoost(0, 10 * 8);
    SeedSuccess();
    panel().TryTuPo();
    ASSERT_EQ(player().GetLvlPair(), std::make_pair(8, 1));
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::TuPoSuccess));
}

TEST_F(TuPoPanel, FailureCostsExperienceRecordsItAndRaisesTheNextChance) {
    OpenAt(2, 4);
    player().SetAge(30);
    MeetConditions();
    player().SetTupoBoost(0, 1);
    player().SetTupoBoost(1, 2);
    panel().Refresh();
    // Taken after MeetConditions, which overwrites both tracks. The losses in the record are later
    // subtracted from these two values.
    const double xiuwei = player().GetXiuweiTrack().GetExp();
    const double battle = player().GetBattleExpTrack().GetExp();
    // The chance with no boosts and no failures. Further down the same call is made with one
    // failure, so a higher result can come only from that failure.
    const float chanceBefore = PeoManager::GetTupoRates(2, 4, 0, 0, 0).finalSuccess;
    RemoveSaves();
    SeedFailure();
    panel().TryTuPo();

    EXPECT_EQ(player().GetLvlPair(), std::make_pair(2, 4));
    ASSERT_EQ(player().GetTuPoLog().size(), 1u);
    const TuPoRecordData& rec = *player().GetTuPoLog()[0];
    EXPECT_EQ(rec.GetKind(), TuPoRecordType::tupofail);
    EXPECT_EQ(rec.GetTime(), 30);
    EXPECT_EQ(rec.GetBigLvl(), 2);
    EXPECT_EQ(rec.GetSmallLvl(), 5);
    // A failure costs at least 1 of each kind, and the tracks have to drop by exactly the amounts
    // written to the record.
    EXPECT_GE(rec.GetXiuweiLoss(), 1);
    EXPECT_GE(rec.GetBattleExpLoss(), 1);
    EXPECT_DOUBLE_EQ(player().GetXiuweiTrack().GetExp(), xiuwei - rec.GetXiuweiLoss());
    EXPECT_DOUBLE_EQ(player().GetBattleExpTrack().GetExp(), battle - rec.GetBattleExpLoss());
    // The two item boosts are used up by a failure just as by a success, while the failure count
    // goes up from 0 to 1.
    EXPECT_EQ(player().GetTupoBoost(0), 0);
    EXPECT_EQ(player().GetTupoBoost(1), 0);
    EXPECT_EQ(player().GetTupoBoost(2), 1);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::TuPoFailNotice, Util::FormatDouble(rec.GetXiuweiLoss()),
                                             Util::FormatDouble(rec.GetBattleExpLoss())));
    EXPECT_TRUE(panel().IsOpen());
    EXPECT_TRUE(SavesWritten());
    // Repainted at once: the failure count and the raised chance.
    EXPECT_EQ(TextOf(TuPoUI::kFailCountPath), TextTable::Format(Txt::TuPoFailStreak, 1));
    // The arguments after the level are the three boost slots as the failure left them: 0, 0 and
    // 1.
    const TupoRates after = PeoManager::GetTupoRates(2, 4, 0, 0, 1);
    EXPECT_GT(after.finalSuccess, chanceBefore);
    EXPECT_NE(TextOf("boost_0/value").find(TextTable::FormatPercent(after.finalSuccess)), std::string::npos)
        << TextOf("boost_0/value");
}

TEST_F(TuPoPanel, SpiritLiquidIsSpentBeforeTheRollEvenWhenItFails) {
    OpenAt(4, 10);
    player().SetLinggenPoint(ElementType::jin, 10);
    player().SetLinggenPoint(ElementType::huo, 10);  // two elements: 180 units of liquid
    MeetConditions();
    // At level 4/10 the liquid term is fourth in the list. The check for 180 would also catch a
    // change in that order.
    const int64_t need = static_cast<int64_t>(Terms()[3].needv);
    ASSERT_EQ(need, 180);
    // The bag now holds 185. Taking 180 leaves 5, so a count of 5 after the failed roll proves
    // that the liquid was spent in full.
    bag().AddItem(ItemId::dy_other_wxly, 0, 5);  // five to spare
    SeedFailure();
    panel().TryTuPo();
    ASSERT_EQ(player().GetTuPoLog().back()->GetKind(), TuPoRecordType::tupofail);
    EXPECT_EQ(bag().GetItemCount(ItemId::dy_other_wxly, 0), 5);
    // Now short of liquid: the attempt stops before the roll and takes none.
    const size_t records = player().GetTuPoLog().size();
    panel().TryTuPo();
    EXPECT_EQ(player().GetTuPoLog().size(), records);
    EXPECT_EQ(bag().GetItemCount(ItemId::dy_other_wxly, 0), 5);
}

TEST_F(TuPoPanel, DeadPlayerCannotTryUseBoostsOrTakePills) {
    OpenAt(0, 3);
    MeetConditions();
    bag().AddItem(ItemId::dy_dj, 0, 1);
    // Death comes after the conditions are met and the boost item is in the bag, so the refusals
    // below cannot be blamed on a shortage.
    player().RecordDeath();
    panel().Refresh();
    for (const char* path : {TuPoUI::kTupoPath, "boost_0"}) {
        // The tap still arrives, and the panel answers it with the death notice; the level, log,
        // bag and boosts checked next have to be unchanged.
        EXPECT_EQ(Tap(path), "") << path;
        EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::DeadNotice)) << path;
    }
    EXPECT_EQ(player().GetLvlPair(), std::make_pair(0, 3));
    EXPECT_TRUE(player().GetTuPoLog().empty());
    EXPECT_EQ(bag().GetItemCount(ItemId::dy_dj, 0), 1);
    EXPECT_EQ(player().GetTupoBoost(0), 0);
    // Pills are an action too; choosing the amount still works.
    bag().AddItem(ItemId::dy_other_xiuwei, 0, 1);
    panel().Refresh();
    const double exp = player().GetXiuweiTrack().GetExp();
    EXPECT_EQ(Tap("pill_0"), "");
    EXPECT_EQ(bag().GetItemCount(ItemId::dy_other_xiuwei, 0), 1);
    EXPECT_EQ(player().GetXiuweiTrack().GetExp(), exp);
    EXPECT_EQ(Tap("pill_0/step"), "");
    EXPECT_EQ(panel().GetPillStep(0), 1);
}

// ---- boost items -----------------------------------------------------------------

TEST_F(TuPoPanel, BoostItemsOfTheCurrentRealmOnly) {
    OpenAt(3, 2);
    bag().AddItem(ItemId::dy_dj, 2, 4);  // left over from realm 2
    bag().AddItem(ItemId::dy_jh, 3, 1);
    panel().Refresh();
    const std::string pillName = ItemManager::GetItemConfig(ItemId::dy_dj, 3).GetName();
    // The line counts items of realm 3 only: it reads 0 of 1, even though four of the same kind
    // from realm 2 are in the bag.
    EXPECT_EQ(TextOf("boost_0/item"), TextTable::FormatWith(TuPoUI::kItemLineFormat, pillName, TextTable::FormatHaveNeed(0, 1)));
    EXPECT_EQ(TextOf("boost_0/des"), TextTable::GetText(Txt::TuPoBoostPoJingDes));
    EXPECT_EQ(TextOf("boost_1/des"), TextTable::GetText(Txt::TuPoBoostHuYuanDes));

    // Without a matching item the call reports the shortage, raises no boost and leaves the four
    // older items alone.
    panel().UseBoostItem(0);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::ShortOfNotice, pillName));
    EXPECT_EQ(player().GetTupoBoost(0), 0);
    EXPECT_EQ(bag().GetItemCount(ItemId::dy_dj, 2), 4);

    EXPECT_EQ(Tap("boost_1"), "");
    EXPECT_EQ(player().GetTupoBoost(1), 1);
    EXPECT_EQ(bag().GetItemCount(ItemId::dy_jh, 3), 0);
    EXPECT_EQ(TextOf("boost_1/count"), TextTable::Format(Txt::TuPoBoostHuYuanUsed, 1));
    // One item was used in slot 1, hence the 1 in the fourth argument. The expected text is built
    // from these odds, so it follows the rate tables.
    const TupoRates odds = PeoManager::GetTupoRates(3, 2, 0, 1, 0);
    EXPECT_EQ(TextOf("boost_1/value"),
              Label(TextTable::GetText(Txt::TuPoLoss),
                    TextTable::Format(Txt::TuPoLossValue, TextTable::FormatPercent(odds.finalLoss),
                                      fmt::format("{:.2f}", odds.baseLoss), fmt::format("{:.2f}", odds.lossCut))));
}

// ---- pills -----------------------------------------------------------------------

TEST_F(TuPoPanel, PillAmountsCycleAndSixthPressReturnsToOne) {
    // The 0 at step 5 is not an amount but stands for every pill in the bag; step 6 starts over at
    // 1.
    const std::vector<int64_t> amounts = {1, 10, 99, 999, 9999, 0, 1};
    for (size_t step = 0; step < amounts.size(); ++step)
        EXPECT_EQ(TuPoUI::GetPillAmount(static_cast<int>(step)).first, amounts[step]) << step;
    EXPECT_EQ(TuPoUI::GetPillAmount(5).second, TextTable::GetText(Txt::TuPoAllPills));
    OpenAt(0, 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Tap("pill_1/step"), "");
    // Compared modulo 6, so the check holds whether the counter keeps rising or wraps to 0. The
    // amount shown is the same either way.
    EXPECT_EQ(panel().GetPillStep(1) % 6, 0);
    EXPECT_EQ(TextOf("pill_1/step/amount"), TextTable::FormatWith(TuPoUI::kAmountFormat, 1));
    // Each pill row has its own step: six presses on row 1 leave row 0 where it was.
    EXPECT_EQ(panel().GetPillStep(0), 0);
}

TEST_F(TuPoPanel, PillsTurnIntoYearsOfTheirOwnGains) {
    OpenAt(1, 2);
    bag().AddItem(ItemId::dy_other_xiuwei, 0, 7);
    // Five presses lead from step 0 to step 5. With 7 pills in the bag the amount becomes 7, so
    // the count reads 7 of 7.
    for (int i = 0; i < 5; ++i) panel().CyclePillStep(0);  // all pills
    EXPECT_TRUE(Interactable("pill_0"));
    EXPECT_EQ(TextOf("pill_0/count"), TextTable::FormatHaveNeed(7, 7));
    EXPECT_EQ(TextOf("pill_0/step/amount"), TextTable::GetText(Txt::TuPoAllPills));
    EXPECT_FALSE(Interactable("pill_1"));  // none in the bag

    LvlExpTrack& track = player().GetXiuweiTrack();
    const double before = track.GetExp();
    // Each pill is worth 36 times the track's rate: at a rate of 2, seven pills would give 504.
    // Computed before the tap, so the expected gain uses the rate from before the experience is
    // added.
    const double gain = track.GetRate() * 36.0 * 7.0;
    EXPECT_EQ(Tap("pill_0"), "");
    EXPECT_DOUBLE_EQ(track.GetExp(), before + gain);
    EXPECT_EQ(bag().GetItemCount(ItemId::dy_other_xiuwei, 0), 0);
    EXPECT_EQ(h.data().achieveManager.GetProgress(AchieveType::use_xiuweidan), 7);
    EXPECT_EQ(LastNotice(),
              TextTable::Format(Txt::PillGainNotice,
                                TextTable::Format(Txt::TuPoPillUsed,
                                                  ItemManager::GetItemConfig(ItemId::dy_other_xiuwei, 0).GetName(), 7),
                                TextTable::GetText(Txt::Xiuwei), Util::FormatDouble(gain)));
    // The bag is empty again, and the button has to go dead without a further Refresh from the
    // test.
    EXPECT_FALSE(Interactable("pill_0"));

    // Ten at a press: three in the bag are not enough.
    bag().AddItem(ItemId::dy_other_battleexp, 0, 3);
    panel().CyclePillStep(1);
    EXPECT_FALSE(Interactable("pill_1"));
    // The direct call bypasses the disabled button. It must take nothing at all, not the three
    // pills that are there.
    panel().UsePills(1);
    EXPECT_EQ(bag().GetItemCount(ItemId::dy_other_battleexp, 0), 3);
}

TEST_F(TuPoPanel, BackClosesAndRepaintsTheMainScreen) {
    OpenAt(0, 1);
    EXPECT_EQ(Tap(TuPoUI::kBackPath), "");
    EXPECT_EQ(LastSound(), "audio/back");
    EXPECT_FALSE(panel().IsOpen());
    // Once closed, the panel must report that it has nothing to repaint on a tick.
    EXPECT_FALSE(panel().RefreshOnTick());
}

}  // namespace
}  // namespace lingtai
