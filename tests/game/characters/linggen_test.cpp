// The spirit-root panel: rows only for elements that hold points, the total
// cap over all elements, pills with their chance, the bar and efficiency, the
// level-up from the trial-stage material total, buying spirit fruit and help.
#include "engine/core/Log.h"
#include "game/characters/ui/AddLinggenListUI.h"
#include "game/characters/ui/AddTianfuListUI.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfManager.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/screens/ui/HelpUI.h"
#include "game/shell/TextTable.h"
#include "game/shell/ui/LinggenBar.h"
#include "tests/support/PanelTest.h"
#include "tests/support/LookCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lingtai {

// The growth panels' look helpers (defined with the meridian panel's tests).
namespace {

using L = AddLinggenListUI;

// Fixture for the spirit-root panel. Tests set the player's points, pills and fruit directly, call
// OpenPanel() to paint that state, then press widgets or call the panel and read back the player,
// the bag and the painted texts. A change made directly on the player does not show until
// OpenPanel() runs again, so tests that change the state midway reopen the panel first.
class LinggenPanel : public test::PanelTest<AddLinggenListUI, PanelId::addlingggenlistui> {
protected:
    // Writes all eight elements, not just the ones listed: a short list is filled up with 0.
    // SetPoints({10, 0, 5}) therefore also clears elements 3 to 7, which lets looping tests reuse
    // one player without points left over from the case before.
    void SetPoints(const std::vector<int32_t>& points) {
        for (int k = 0; k < 8; ++k)
            player().SetLinggenPoint(static_cast<ElementType>(k),
                                     k < static_cast<int>(points.size()) ? points[static_cast<size_t>(k)] : 0);
    }
    // Pills are stacked by level, and only the stack that matches the player's spirit-root level
    // is used by the panel, so lvl matters here as much as the count.
    void AddPills(int32_t lvl, int64_t n) { bag().AddItem(ItemId::dy_lg, lvl, n); }
    int64_t Pills(int32_t lvl) { return bag().GetItemCount(ItemId::dy_lg, lvl); }
    int64_t Fruit() { return bag().GetItemCount(ItemId::stuff_lg_uplvl, 0); }
    void OpenPanel() {
        panel().Open();
        h.Frame();
    }
    int32_t Point(ElementType e) { return player().GetLinggenPoint(e); }
    // The expected notice after a run of several pills; successes come first, then failures, and
    // both are 0 when no pill could be used.
    std::string Tally(int64_t successes,
                      int64_t failures) { return TextTable::Format(Txt::PillTally, successes, failures); }
    std::string CostLine() { return TextOf(std::string(L::kLvlUpPath) + "/" + L::kLvlUpCostChild); }
};

// ---- repaint ---------------------------------------------------------------------

TEST_F(LinggenPanel, RowsAreTheElementsThatHoldPointsWithBarAndEfficiency) {
    // Three elements hold points: 40 + 25 + 10 = 75 of the 200 allowed at level 0, and three
    // elements give 75% efficiency. The two 75s below are separate results that happen to match.
    SetPoints({0, 40, 0, 25, 0, 0, 10, 0});
    AddPills(0, 2);
    std::vector<std::string> log;
    // The capture writes into a local vector, so it has to be switched off before that vector goes
    // out of scope; it is on only while the panel opens.
    eng::Log::SetCapture(&log);
    OpenPanel();
    eng::Log::SetCapture(nullptr);

    // Row ids are the element numbers, not places in the list; elements with 0 points leave gaps
    // in the ids.
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{1, 3, 6}));
    EXPECT_EQ(TextOf(L::kLvlPath), Label(TextTable::GetText(Txt::LinggenLvl), PeoManager::GetJingjieName(0)));
    EXPECT_EQ(TextOf(L::kEfficiencyPath),
              TextTable::Format(Txt::LabelFormat, TextTable::GetText(Txt::LinggenEfficiency), "75%"));
    EXPECT_EQ(TextOf(std::string(L::kBarPath) + "/" + LinggenBar::kTotalName), "75/200");
    EXPECT_EQ(TextOf(std::string(L::kLvlUpPath) + "/" + L::kLvlUpCaptionChild),
              TextTable::Format(Txt::LinggenLvlUp, PeoManager::GetJingjieName(0), PeoManager::GetJingjieName(1)));
    // Looks for one info line that names both the level and the cap, without fixing its full
    // wording.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.rfind("I ", 0) == 0 && line.find("level 0") != std::string::npos &&
               line.find("200") != std::string::npos;
    }));

    // Rows are named by their place in the list: wood, the first element held, is row_0.
    eng::Node* mu = &Cell(1)->node();
    EXPECT_EQ(mu->Name(), "row_0");
    EXPECT_EQ(TextOf(mu, L::kCellTitle),
              TextTable::FormatWith(L::kRowTitleFormat, JingjieInfo::GetElementName(ElementType::mu), 40));
    EXPECT_EQ(TextOf(mu, L::kCellDes), AddTianfuListUI::GetElementDes(ElementType::mu));
    EXPECT_EQ(TextOf(mu, L::kCellRate),
              Label(TextTable::GetText(Txt::PillSuccessRate), TextTable::FormatPercent(0.95f)));
    // The caption shows pills held against the one pill a try costs, here 2 and 1.
    EXPECT_EQ(TextOf(mu, L::kCellPillCaption),
              TextTable::FormatWith(L::kPillCaptionFormat, ItemManager::GetItemConfig(ItemId::dy_lg, 0).GetName(),
                                    TextTable::FormatHaveNeed(2, 1)));
    EXPECT_TRUE(Interactable(mu, L::kCellPill));

    // The expected values come from the same points through PeoManager, so these checks cover
    // which attribute lands in which place and how it is written, not the bonus formula itself.
    AttrDict attrs;
    PeoManager::AddLinggenAttrs(0, attrs, {0, 40, 0, 25, 0, 0, 10, 0});
    auto line = [&](AttrType a) { return GfManager::GetAttrText(a, attrs.Get(a)); };
    EXPECT_EQ(TextOf(L::kAttr0Path),
              TextTable::FormatWith(L::kAttr5Format, line(AttrType::gfsudu_jin), line(AttrType::gfsudu_mu),
                                    line(AttrType::gfsudu_shui), line(AttrType::gfsudu_huo),
                                    line(AttrType::gfsudu_tu)));
    EXPECT_EQ(TextOf(L::kAttr1Path),
              TextTable::FormatWith(L::kAttr4Format, line(AttrType::gfsudu_feng), line(AttrType::gfsudu_lei),
                                    line(AttrType::gfsudu_guang), line(AttrType::xiuweisudu)));
}

// Below big level 5 each further element lowers the efficiency; from 5 on the count no longer
// matters. Eight elements give 30% at big level 4 but 100% at 5, and the two elements of the last
// case give 100% at 6 where the second case gives 80% at 2.
TEST_F(LinggenPanel, EfficiencyFollowsTheElementCountBelowBigLevelFive) {
    struct Case {
        int32_t big;
        std::vector<int32_t> points;
        const char* percent;
    };
    for (const Case& c : {Case{0, {9}, "100%"}, Case{2, {9, 9}, "80%"}, Case{4, {1, 1, 1, 1, 1, 1, 1, 1}, "30%"},
                          Case{5, {1, 1, 1, 1, 1, 1, 1, 1}, "100%"}, Case{6, {3, 0, 3}, "100%"}}) {
        // Only the big level changes; the efficiency rule looks at it and not at the spirit-root
        // level, which stays 0 throughout.
        player().SetLvl(c.big, 1);
        SetPoints(c.points);
        OpenPanel();
        EXPECT_EQ(TextOf(L::kEfficiencyPath),
                  TextTable::Format(Txt::LabelFormat, TextTable::GetText(Txt::LinggenEfficiency), c.percent))
            << "big " << c.big;
    }
}

// ---- pills -----------------------------------------------------------------------

TEST_F(LinggenPanel, OnePillRaisesTheChosenElementOrIsUsedUpInVain) {
    SetPoints({10, 0, 5});
    AddPills(0, 2);
    OpenPanel();
    // Water is the second row: metal and water hold points.
    const std::string pill = "list/Viewport/Content/row_1/" + std::string(L::kCellPill);

    // The outcome of a pill is a random draw, so the seed is set right before the tap to force the
    // wanted result.
    SeedSuccess();
    ASSERT_EQ(Tap(pill), "");
    EXPECT_EQ(LastSound(), "audio/btn");
    EXPECT_EQ(Point(ElementType::shui), 6);
    EXPECT_EQ(Point(ElementType::jin), 10);
    // A pill is paid for either way: two pills go to 1 after the success and to 0 after the
    // failure, while the points rise only once, from 5 to 6.
    EXPECT_EQ(Pills(0), 1);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::PillGainNotice, TextTable::GetText(Txt::PillTaken),
                                              JingjieInfo::GetElementName(ElementType::shui), 1));

    SeedFailure();
    ASSERT_EQ(Tap(pill), "");
    EXPECT_EQ(Point(ElementType::shui), 6);
    EXPECT_EQ(Pills(0), 0);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::PillFailed));
    // Cell() takes the element number, so Cell(2) is water, the same row the path above reaches as
    // row_1. With no pills left its button goes off without reopening the panel.
    EXPECT_FALSE(Interactable(&Cell(2)->node(), L::kCellPill));
}

TEST_F(LinggenPanel, TheCapIsOneTotalOverAllElements) {
    // Three elements at level 0 share a cap of 200: one may hold far more than 25.
    SetPoints({150, 30, 19});
    // 150 + 30 + 19 = 199, one point below the cap, so exactly one success fits however many pills
    // are at hand.
    AddPills(0, 50);
    OpenPanel();
    eng::Random::InitState(3);
    // Type 1 keeps using pills until the cap is reached or the pills run out; type 0 is a single
    // pill.
    ClickRow(0, 1);
    EXPECT_EQ(Point(ElementType::jin), 151);
    EXPECT_EQ(player().GetLinggenTotal().first, 200);
    // How many pills fail before the one success depends on the random draws, so the count is read
    // from the bag: every pill used but one must be a failure.
    const int64_t used = 50 - Pills(0);
    EXPECT_EQ(LastNotice(), Tally(1, used - 1));

    // Full: every row's pill button is off and names the next level; pills stay.
    for (int64_t id : {0, 1, 2}) {
        eng::Node* cell = &Cell(id)->node();
        EXPECT_FALSE(Interactable(cell, L::kCellPill)) << id;
        EXPECT_EQ(TextOf(cell, L::kCellPillCaption),
                  TextTable::Format(Txt::LinggenPillCapped, PeoManager::GetJingjieName(1))) << id;
        EXPECT_EQ(TextOf(cell, L::kCellRate), "") << id;
    }
    // Calls the panel directly because the button is off; the cap has to hold there too, not only
    // in the button's state.
    EXPECT_EQ(panel().UsePill(ElementType::mu, true), L::kPillRefused);
    // A run at the cap uses nothing and reports 0 and 0, and the bag count stays where the first
    // run left it.
    ClickRow(1, 1);
    EXPECT_EQ(LastNotice(), Tally(0, 0));
    EXPECT_EQ(50 - Pills(0), used);
}

TEST_F(LinggenPanel, PillsOnlyOfTheSpiritRootLevelCount) {
    SetPoints({3, 3});
    // The player's spirit root is at level 0, so these level 1 pills are ignored: the run ends
    // with an empty tally and all four are still there.
    AddPills(1, 4);
    OpenPanel();
    ClickRow(0, 1);
    EXPECT_EQ(LastNotice(), Tally(0, 0));
    EXPECT_EQ(Pills(1), 4);
    EXPECT_EQ(Point(ElementType::jin), 3);

    // Six pills can add at most 6 points to the total of 6, far below 200, so the pills and not
    // the cap end this run.
    AddPills(0, 6);
    OpenPanel();
    ClickRow(1, 1);
    // The split between success and failure is random, but the two must add up to the 6 pills
    // used.
    const int32_t gained = Point(ElementType::mu) - 3;
    EXPECT_EQ(Pills(0), 0);
    EXPECT_EQ(Pills(1), 4);
    EXPECT_EQ(LastNotice(), Tally(gained, 6 - gained));
}

TEST_F(LinggenPanel, DeadPlayerIsRefusedButMayReadHelpAndBuy) {
    SetPoints({100, 100});
    player().SetLvl(1, 1);
    AddPills(0, 5);
    // More than the 144 fruit a level-up costs, and big level 1 is above spirit-root level 0, so
    // later only death can stop the level-up.
    bag().AddItem(ItemId::stuff_lg_uplvl, 0, 200);
    // 190 of 200 points leaves room for pills, so the refusals below come from death and not from
    // the cap.
    SetPoints({100, 90});
    OpenPanel();
    Kill();
    for (int type : {0, 1}) {
        // The sound count must rise by exactly one per press, which shows that a refused press
        // still clicks, and clicks only once.
        const size_t sounds = Sounds().size();
        ClickRow(0, type);
        EXPECT_EQ(Sounds().size(), sounds + 1);
        EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::DeadNotice));
    }
    // Fills the total to 200, so that every other condition for the level-up is met when LvlUp()
    // is refused.
    SetPoints({100, 100});
    panel().LvlUp();
    EXPECT_EQ(LastSound(), "audio/btn");
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::DeadNotice));
    EXPECT_EQ(Pills(0), 5);
    EXPECT_EQ(Fruit(), 200);
    EXPECT_EQ(player().GetLinggenLvl(), 0);

    // Repaints with the full total, because the buy button is shown only once the total is reached
    // and the big level allows the next step.
    OpenPanel();
    ASSERT_EQ(Tap(L::kBuyPath), "");
    EXPECT_TRUE(dialog().IsOpen());
    dialog().Close();
    ASSERT_EQ(Tap(L::kHelpPath), "");
    HelpUI& help = h.gm().GetHelpUI();
    EXPECT_TRUE(help.IsOpen());
    EXPECT_EQ(TextOf(&help.node(), HelpUI::kTextPath), TextTable::GetText(Txt::LinggenHelp));
}

// ---- level-up and buying ---------------------------------------------------------

TEST_F(LinggenPanel, LevelUpStateFollowsTheTotalRealmAndFruit) {
    struct Case {
        const char* what;
        int32_t big;
        std::vector<int32_t> points;
        int64_t fruit;
        bool buyShown;
        bool enabled;
    };
    const std::string itemName = ItemManager::GetItemConfig(ItemId::stuff_lg_uplvl, 0).GetName();
    // Each case sits on an edge: 120 + 79 = 199 is one short of 200, big level 0 is not above
    // spirit-root level 0, and 143 fruit is one short of 144. The first two hold 500 fruit, so
    // fruit cannot be what blocks them.
    for (const Case& c : {Case{"one point short", 3, {120, 79}, 500, false, false},
                          Case{"level at the big level", 0, {120, 80}, 500, false, false},
                          Case{"one fruit short", 1, {120, 80}, 143, true, false},
                          Case{"enough fruit", 1, {120, 80}, 144, true, true}}) {
        SCOPED_TRACE(c.what);
        player().SetLvl(c.big, 1);
        SetPoints(c.points);
        // Empties the stack first; the cases share one bag, and the fruit of the case before would
        // otherwise add up.
        bag().TakeItem(ItemId::stuff_lg_uplvl, 0, Fruit());
        bag().AddItem(ItemId::stuff_lg_uplvl, 0, c.fruit);
        OpenPanel();
        EXPECT_EQ(Active(L::kBuyPath), c.buyShown);
        EXPECT_EQ(Interactable(L::kLvlUpPath), c.enabled);
        std::string cost;
        // The first element holds 120 in every case, so a second one below 80 means a total below
        // 200.
        if (c.points[1] < 80)
            cost = TextTable::GetText(Txt::LinggenLvlUpNeed);
        else if (c.big == 0)
            cost = TextTable::Format(Txt::UnlocksAtRealm, PeoManager::GetJingjieName(1));
        else
            cost = TextTable::FormatWith(L::kCostLineFormat, itemName,
                                         TextTable::FormatHaveNeed(static_cast<double>(c.fruit), 144));
        EXPECT_EQ(CostLine(), cost);
        if (c.buyShown) {
            EXPECT_EQ(TextOf(std::string(L::kBuyPath) + "/" + L::kBuyCaptionChild),
                      TextTable::FormatWith(L::kBuyCaptionFormat, TextTable::GetText(Txt::Buy), itemName));
        }
        if (!c.enabled) {
            // Calls LvlUp() past the disabled button. It must change nothing and also stay silent:
            // unlike a dead player, an unmet condition gives no notice.
            const size_t notices = Notices().size();
            panel().LvlUp();
            EXPECT_EQ(player().GetLinggenLvl(), 0);
            EXPECT_EQ(Fruit(), c.fruit);
            EXPECT_EQ(Notices().size(), notices);
        }
    }
}

// The step costs 144 of the 145 fruit and moves the cap from 200 to 400. Points are kept, so the
// full bar becomes 200/400 and the cost line asks for more points again, even though big level 1
// is now also too low for a further step.
TEST_F(LinggenPanel, LevelUpPaysFruitAndDoublesTheCap) {
    player().SetLvl(1, 2);
    SetPoints({120, 80});
    bag().AddItem(ItemId::stuff_lg_uplvl, 0, 145);
    OpenPanel();
    ASSERT_EQ(Tap(L::kLvlUpPath), "");
    EXPECT_EQ(player().GetLinggenLvl(), 1);
    EXPECT_EQ(Fruit(), 1);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::LinggenLvlUpDone));
    EXPECT_EQ(h.data().achieveManager.GetProgress(AchieveType::lg_lvl), 1);
    EXPECT_EQ(Point(ElementType::jin), 120);
    EXPECT_EQ(TextOf(std::string(L::kBarPath) + "/" + LinggenBar::kTotalName), "200/400");
    EXPECT_EQ(TextOf(L::kLvlPath), Label(TextTable::GetText(Txt::LinggenLvl), PeoManager::GetJingjieName(1)));
    EXPECT_EQ(CostLine(), TextTable::GetText(Txt::LinggenLvlUpNeed));
    // The rows now ask for level 1 pills, of which the player holds none.
    EXPECT_EQ(TextOf(&Cell(0)->node(), L::kCellPillCaption),
              TextTable::FormatWith(L::kPillCaptionFormat, ItemManager::GetItemConfig(ItemId::dy_lg, 1).GetName(),
                                    TextTable::FormatHaveNeed(0, 1)));
}

TEST_F(LinggenPanel, FruitIsBoughtThroughTheQuantityDialog) {
    player().SetLvl(1, 1);
    // A single full element is enough to bring up the buy button, since only the total counts.
    SetPoints({200});
    SetJade(500);
    OpenPanel();
    ASSERT_EQ(Tap(L::kBuyPath), "");
    EXPECT_EQ(LastSound(), "audio/btn");
    ASSERT_EQ(BuyInDialog(6), "");
    EXPECT_EQ(Fruit(), 6);
    // Six fruit cost 480 of the 500 jade, which leaves 20, less than the price of 80 for one more.
    EXPECT_EQ(Jade(), 500 - 6 * L::kLvlUpItemPrice);
    EXPECT_EQ(CostLine(), TextTable::FormatWith(L::kCostLineFormat,
                                                ItemManager::GetItemConfig(ItemId::stuff_lg_uplvl, 0).GetName(),
                                                TextTable::FormatHaveNeed(6, 144)));
    // One unit more than the jade pays is refused before any fruit arrives.
    ASSERT_EQ(Tap(L::kBuyPath), "");
    // The helper returns an empty string when the purchase goes through, so a non-empty one is the
    // expected refusal here.
    EXPECT_NE(BuyInDialog(1), "");
    EXPECT_EQ(Fruit(), 6);
    EXPECT_EQ(Jade(), 20);
}

TEST_F(LinggenPanel, BackClosesAndTickRefreshLeavesThePanelAsIs) {
    SetPoints({5});
    OpenPanel();
    player().SetLinggenPoint(ElementType::jin, 9);
    // The tick reports true but does not repaint: the title still reads 5 after the player's point
    // was set to 9.
    EXPECT_TRUE(panel().RefreshOnTick());
    EXPECT_EQ(TextOf(&Cell(0)->node(), L::kCellTitle),
              TextTable::FormatWith(L::kRowTitleFormat, JingjieInfo::GetElementName(ElementType::jin), 5));
    ASSERT_EQ(Tap(L::kBackPath), "");
    EXPECT_FALSE(panel().IsOpen());
    EXPECT_EQ(LastSound(), "audio/back");
}

// ---- look ------------------------------------------------------------------------

TEST_F(LinggenPanel, EveryTextFitsFromANewPlayerToLongRealmNames) {
    struct Case {
        int32_t lvl, big;
        std::vector<int32_t> points;
        int64_t pills, fruit;
        const char* shot;
    };
    const Case cases[] = {{0, 0, {60, 0, 45, 0, 30}, 7, 0, "linggen"},
                          {0, 1, {120, 80}, 0, 57, nullptr},
                          {24, 30, {650, 650, 650, 650, 650, 650, 650, 650}, 99'999, 123'456'789, nullptr},
                          {39, 39, {8000}, 3, 3, nullptr}};
    // The cases run in rising order of level because the spirit root can only be raised here,
    // never lowered; a smaller level placed later would keep the higher one.
    for (const Case& c : cases) {
        player().SetLvl(c.big, 10);
        while (player().GetLinggenLvl() < c.lvl) player().LinggenLvlUp();
        SetPoints(c.points);
        // Pills are added at the case's own level, since pills of another level would not show in
        // the captions.
        AddPills(c.lvl, c.pills);
        // Fruit is not taken out between cases, so the amounts add up: the last case holds 0 + 57
        // + 123,456,789 + 3 = 123,456,849, which keeps the long number in the text.
        bag().AddItem(ItemId::stuff_lg_uplvl, 0, c.fruit);
        OpenPanel();
        EXPECT_EQ(test::CutOffTexts(panel().node()), std::vector<std::string>{}) << "level " << c.lvl;
        // Only the case with a name is saved as a picture; the others just have their texts
        // checked.
        if (c.shot) test::RenderShot(*h.canvas, c.shot);
    }
}

}  // namespace
}  // namespace lingtai
