// The talent panel: aptitude rows, pills with their chance (one, until
// refused, all five), the talent level-up from the trial-stage material
// total, and buying talent stones through the quantity dialog.
#include "game/battles/DungeonManager.h"
#include "game/characters/ui/AddLinggenListUI.h"
#include "game/characters/ui/AddTianfuListUI.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/GfManager.h"
#include "game/screens/AchieveData.h"
#include "game/screens/AchieveManager.h"
#include "game/shell/TextTable.h"
#include "tests/support/PanelTest.h"
#include "tests/support/LookCheck.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace lingtai {

// The growth panels' look helpers (defined with the meridian panel's tests).
namespace {

using T = AddTianfuListUI;

TEST(GrowthLvlUpCost, FollowsTheTrialStageMaterialTotal) {
    struct Case {
        int32_t lvl;
        int64_t need;
    };
    // The factor 0.7 + 0.005 L reaches 1 at level 60 and stays there.
    const int64_t s60 = DungeonManager::GetStageStuffTotal(60);
    // Without the cap the factor here would be 0.7 + 75 × 0.005 = 1.075, so this case shows that
    // the cost never exceeds the stage total.
    const int64_t s75 = DungeonManager::GetStageStuffTotal(75);
    for (const Case& c : {Case{0, 144}, Case{1, 321}, Case{2, 710}, Case{3, 975}, Case{10, 4504}, Case{60, s60},
                          Case{75, s75}}) {
        const LvlUpCost tf = AddTianfuListUI::GetLvlUpCost(c.lvl);
        EXPECT_EQ(tf.item, ItemId::stuff_tf_uplvl);
        EXPECT_EQ(tf.lvl, 0);
        EXPECT_EQ(tf.count, c.need) << "level " << c.lvl;
        // Both growth panels must charge the same count at the same level; they differ only in the
        // item, and the stones of both are kept at item level 0.
        const LvlUpCost lg = AddLinggenListUI::GetLvlUpCost(c.lvl);
        EXPECT_EQ(lg.item, ItemId::stuff_lg_uplvl);
        EXPECT_EQ(lg.lvl, 0);
        EXPECT_EQ(lg.count, c.need) << "level " << c.lvl;
    }
    // Level 59 still has the factor 0.995. Together with the exact match at 60, this fixes where
    // the discount ends.
    EXPECT_LT(AddTianfuListUI::GetLvlUpCost(59).count, DungeonManager::GetStageStuffTotal(59));
}

TEST(GrowthLvlUpCost, AptitudePillsAreBoundToTheAptitudeAndLevel) {
    // The order must match the values of AptitudeType, since the loop casts the index to the enum.
    // The level passes through unchanged as the pill's item level.
    const std::array<ItemId, 5> pills = {ItemId::dy_qg, ItemId::dy_ss, ItemId::dy_gg, ItemId::dy_wx, ItemId::dy_jy};
    for (int k = 0; k < 5; ++k) {
        const auto [item, lvl] = AddTianfuListUI::GetAptitudePill(static_cast<AptitudeType>(k), 7);
        EXPECT_EQ(item, pills[static_cast<size_t>(k)]);
        EXPECT_EQ(lvl, 7);
    }
}

// Helpers for the talent panel on top of the shared panel fixture. The expected texts are built
// with the panel's own formats and the text table, so rewording a text does not break the tests,
// while a wrong value or a wrong order does.
class TianfuPanel : public test::PanelTest<AddTianfuListUI, PanelId::addtianfulistui> {
protected:
    void SetAll(int32_t v) {
        for (int k = 0; k < 5; ++k) player().SetAptitude(static_cast<AptitudeType>(k), v);
    }
    // The level is part of the pill's identity in the bag: pills of another level are a separate
    // stack, which several tests add to show that it stays untouched.
    void AddPills(AptitudeType k, int32_t lvl, int64_t n) {
        bag().AddItem(T::GetAptitudePill(k, lvl).first, lvl, n);
    }
    int64_t Pills(AptitudeType k, int32_t lvl) { return bag().GetItemCount(T::GetAptitudePill(k, lvl).first, lvl); }
    int64_t Stones() { return bag().GetItemCount(ItemId::stuff_tf_uplvl, 0); }
    // Tests also call this on a panel that is already open, to repaint it after they have changed
    // the player or the bag directly.
    void OpenPanel() {
        panel().Open();
        h.Frame();
    }
    std::string RowTitle(AptitudeType k, int32_t v, int32_t cap) {
        return TextTable::FormatWith(T::kRowTitleFormat, JingjieInfo::GetAptitudeName(k), v, cap);
    }
    // The count is passed in and not read from the bag, so each test states the number it expects.
    // One use needs one pill.
    std::string PillCaption(AptitudeType k, int32_t lvl, int64_t have) {
        const auto [item, l] = T::GetAptitudePill(k, lvl);
        return TextTable::FormatWith(T::kPillCaptionFormat, ItemManager::GetItemConfig(item, l).GetName(),
                                     TextTable::FormatHaveNeed(static_cast<double>(have), 1));
    }
    std::string Tally(int64_t successes,
                      int64_t failures) { return TextTable::Format(Txt::PillTally, successes, failures); }
};

// ---- repaint ---------------------------------------------------------------------

TEST_F(TianfuPanel, OpenShowsFiveAptitudeRowsWithChanceAndPills) {
    // Three rows in three states: qg below the cap with pills, ss below the cap with none of the
    // right level, and gg at the cap of 40 with pills to spare.
    player().SetAptitude(AptitudeType::qg, 12);
    player().SetAptitude(AptitudeType::gg, 40);
    AddPills(AptitudeType::qg, 0, 3);
    AddPills(AptitudeType::gg, 0, 3);
    AddPills(AptitudeType::ss, 1, 3);  // another item level: does not count
    OpenPanel();

    EXPECT_TRUE(panel().IsOpen());
    // Row ids equal the AptitudeType values, which is why the cells below are fetched by 0, 1 and
    // 2 for qg, ss and gg.
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(TextOf(T::kLvlPath), Label(TextTable::GetText(Txt::TianfuLvl), PeoManager::GetJingjieName(0)));
    EXPECT_EQ(TextOf(std::string(T::kLvlUpPath) + "/" + T::kLvlUpCaptionChild),
              TextTable::Format(Txt::TianfuLvlUp, PeoManager::GetJingjieName(0), PeoManager::GetJingjieName(1)));

    eng::Node* qg = &Cell(0)->node();
    EXPECT_EQ(qg->Name(), "row_0");
    EXPECT_EQ(TextOf(qg, T::kCellTitle), RowTitle(AptitudeType::qg, 12, 40));
    EXPECT_EQ(TextOf(qg, T::kCellDes), T::GetAptitudeDes(AptitudeType::qg));
    // The chance belongs to the talent level, here 0, and not to the aptitude's own value.
    EXPECT_EQ(TextOf(qg, T::kCellRate),
              Label(TextTable::GetText(Txt::PillSuccessRate), TextTable::FormatPercent(0.95f)));
    EXPECT_EQ(TextOf(qg, T::kCellPillCaption), PillCaption(AptitudeType::qg, 0, 3));
    EXPECT_TRUE(Interactable(qg, T::kCellPill));

    eng::Node* ss = &Cell(1)->node();
    // The three ss pills in the bag are of level 1, so the row counts 0 and its button is off.
    EXPECT_EQ(TextOf(ss, T::kCellPillCaption), PillCaption(AptitudeType::ss, 0, 0));
    EXPECT_FALSE(Interactable(ss, T::kCellPill));

    // At the cap the pill button gives way to the next talent level, pills or not.
    eng::Node* gg = &Cell(2)->node();
    EXPECT_EQ(TextOf(gg, T::kCellTitle), RowTitle(AptitudeType::gg, 40, 40));
    EXPECT_EQ(TextOf(gg, T::kCellPillCaption), TextTable::Format(Txt::TianfuPillCapped, PeoManager::GetJingjieName(1)));
    EXPECT_FALSE(Interactable(gg, T::kCellPill));

    // The description names what the aptitude raises.
    EXPECT_EQ(T::GetAptitudeDes(AptitudeType::ss),
              TextTable::Format(Txt::LabelFormat, TextTable::GetText(Txt::PillRaises),
                                TextTable::Format(Txt::ListJoin, GfManager::GetAttrName(AttrType::atk),
                                                      GfManager::GetAttrName(AttrType::battleexpsudu))));
}

TEST_F(TianfuPanel, AttributeLinesShowTheAptitudeBonuses) {
    SetAll(20);
    // One aptitude differs from the rest, so that a panel passing them in the wrong order would
    // print other numbers.
    player().SetAptitude(AptitudeType::wx, 33);
    OpenPanel();
    AttrDict attrs;
    // The expected values come from the same bonus function that has its own tests, so only the
    // choice, order and format of the attributes are checked here.
    PeoManager::AddTianfuAttrs(0, attrs, {20, 20, 20, 33, 20});
    auto line = [&](AttrType a) { return GfManager::GetAttrText(a, attrs.Get(a)); };
    EXPECT_EQ(TextOf(T::kAttr0Path), TextTable::FormatWith(T::kAttr4Format, line(AttrType::hp), line(AttrType::atk),
                                                           line(AttrType::def), line(AttrType::xiuweisudu)));
    EXPECT_EQ(TextOf(T::kAttr1Path),
              TextTable::FormatWith(T::kAttr3Format, line(AttrType::battleexpsudu), line(AttrType::lingshidudu),
                                    line(AttrType::gf_sudu)));
    // An attribute the dictionary lacks reads as 0.
    EXPECT_EQ(T::AttrText(AttrType::sudu, attrs), GfManager::GetAttrText(AttrType::sudu, 0));
}

TEST_F(TianfuPanel, TickRefreshEndsTheWalkWithoutRepainting) {
    OpenPanel();
    player().SetAptitude(AptitudeType::qg, 9);
    // The tick reports true but leaves the old title of 0 on screen although the aptitude is
    // already 9. Only opening the panel again paints the new value.
    EXPECT_TRUE(panel().RefreshOnTick());
    EXPECT_EQ(TextOf(&Cell(0)->node(), T::kCellTitle), RowTitle(AptitudeType::qg, 0, 40));
    OpenPanel();
    EXPECT_EQ(TextOf(&Cell(0)->node(), T::kCellTitle), RowTitle(AptitudeType::qg, 9, 40));
}

// ---- pills -----------------------------------------------------------------------

TEST_F(TianfuPanel, OnePillSucceedsOrIsUsedUpInVain) {
    // Two pills allow one success and one failure on the same row, and the second tap also empties
    // the stack.
    AddPills(AptitudeType::ss, 0, 2);
    OpenPanel();
    const std::string pill = "list/Viewport/Content/row_1/" + std::string(T::kCellPill);

    // The seed is set right before the tap because any draw in between would shift the outcome.
    SeedSuccess();
    ASSERT_EQ(Tap(pill), "");
    EXPECT_EQ(LastSound(), "audio/btn");
    EXPECT_EQ(player().GetAptitude(AptitudeType::ss), 1);
    EXPECT_EQ(Pills(AptitudeType::ss, 0), 1);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::PillGainNotice, TextTable::GetText(Txt::PillTaken),
                                              JingjieInfo::GetAptitudeName(AptitudeType::ss), 1));
    EXPECT_EQ(TextOf(&Cell(1)->node(), T::kCellTitle), RowTitle(AptitudeType::ss, 1, 40));

    // At a chance of 0.95 a failure is rare, so it has to be forced. It must cost the pill, leave
    // the aptitude at 1 and, with the stack empty, switch the button off.
    SeedFailure();
    ASSERT_EQ(Tap(pill), "");
    EXPECT_EQ(player().GetAptitude(AptitudeType::ss), 1);
    EXPECT_EQ(Pills(AptitudeType::ss, 0), 0);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::PillFailed));
    EXPECT_FALSE(Interactable(&Cell(1)->node(), T::kCellPill));
}

TEST_F(TianfuPanel, PillIsRefusedAtTheCapOrWithoutAPillOfTheTalentLevel) {
    OpenPanel();
    // The aptitude and the pills change after the panel was painted, and UsePill is called
    // directly, so the refusal has to come from the method's own checks and not from a disabled
    // button.
    player().SetAptitude(AptitudeType::qg, 40);
    AddPills(AptitudeType::qg, 0, 5);
    AddPills(AptitudeType::wx, 1, 5);
    const size_t notices = Notices().size();
    EXPECT_EQ(panel().UsePill(AptitudeType::qg, true), T::kPillRefused);
    // Here the aptitude is far below its cap, but the five pills are of level 1 while the talent
    // level is 0.
    EXPECT_EQ(panel().UsePill(AptitudeType::wx, true), T::kPillRefused);
    EXPECT_EQ(Pills(AptitudeType::qg, 0), 5);
    EXPECT_EQ(Pills(AptitudeType::wx, 1), 5);
    EXPECT_EQ(player().GetAptitude(AptitudeType::wx), 0);
    // A refusal is silent: the return value is all that the caller learns.
    EXPECT_EQ(Notices().size(), notices);
}

TEST_F(TianfuPanel, PillsUntilRefusedStopAtTheCapOrWhenThePillsRunOut) {
    // Starting at 37 of 40 leaves room for exactly three successes, and 500 pills make sure that
    // the cap ends the run and not the stack.
    player().SetAptitude(AptitudeType::qg, 37);
    AddPills(AptitudeType::qg, 0, 500);
    AddPills(AptitudeType::ss, 0, 6);
    AddPills(AptitudeType::ss, 1, 7);
    OpenPanel();

    // The seed only makes the run repeatable. The checks do not depend on how many pills fail,
    // since the failures are worked out from the pills used.
    eng::Random::InitState(11);
    ASSERT_EQ(Tap("list/Viewport/Content/row_0/" + std::string(T::kCellPillAll)), "");
    EXPECT_EQ(player().GetAptitude(AptitudeType::qg), 40);
    const int64_t used = 500 - Pills(AptitudeType::qg, 0);
    EXPECT_GE(used, 3);
    EXPECT_EQ(LastNotice(), Tally(3, used - 3));

    // Click type 1 uses pills until one is refused, while type 0 uses a single one. Here the stack
    // of six runs out long before the cap, and the seven pills of level 1 must not be drawn in to
    // go on.
    ClickRow(1, 1);
    const int32_t gained = player().GetAptitude(AptitudeType::ss);
    EXPECT_EQ(Pills(AptitudeType::ss, 0), 0);
    EXPECT_EQ(Pills(AptitudeType::ss, 1), 7);
    EXPECT_LE(gained, 6);
    EXPECT_EQ(LastNotice(), Tally(gained, 6 - gained));

    // At the cap the run uses nothing and says so.
    ClickRow(0, 1);
    EXPECT_EQ(LastNotice(), Tally(0, 0));
    // Compared with the count from the first run, so a single pill wasted at the cap would show.
    EXPECT_EQ(500 - Pills(AptitudeType::qg, 0), used);

    // Any other click type uses no pill.
    AddPills(AptitudeType::gg, 0, 3);
    const size_t notices = Notices().size();
    // An unknown click type must do nothing at all, not fall back to one of the two pill actions.
    ClickRow(2, 7);
    EXPECT_EQ(Pills(AptitudeType::gg, 0), 3);
    EXPECT_EQ(Notices().size(), notices);
}

TEST_F(TianfuPanel, UseAllRunsEveryAptitudeAndReportsOnce) {
    OpenPanel();
    ASSERT_EQ(Tap(T::kUseAllPath), "");
    EXPECT_EQ(LastSound(), "audio/btn");
    // With no pills at all the run still reports, with 0 successes and 0 failures.
    EXPECT_EQ(LastNotice(), Tally(0, 0));

    AddPills(AptitudeType::qg, 0, 3);
    AddPills(AptitudeType::ss, 0, 2);
    AddPills(AptitudeType::jy, 0, 4);
    // These five are of level 1 and must be left out of the run, so only 3 + 2 + 4 = 9 pills
    // count.
    AddPills(AptitudeType::gg, 1, 5);
    eng::Random::InitState(5);
    const size_t notices = Notices().size();
    ASSERT_EQ(Tap(T::kUseAllPath), "");
    int32_t gained = 0;
    for (int k = 0; k < 5; ++k) gained += player().GetAptitude(static_cast<AptitudeType>(k));
    EXPECT_EQ(Pills(AptitudeType::qg, 0) + Pills(AptitudeType::ss, 0) + Pills(AptitudeType::jy, 0), 0);
    EXPECT_EQ(Pills(AptitudeType::gg, 1), 5);
    EXPECT_EQ(player().GetAptitude(AptitudeType::gg), 0);
    // The tally covers all five aptitudes in one notice; a notice for each aptitude would raise
    // the count by more than one.
    EXPECT_EQ(Notices().size(), notices + 1);
    // The aptitudes started at 0, so their sum is the number of successes and the rest of the nine
    // pills failed.
    EXPECT_EQ(LastNotice(), Tally(gained, 9 - gained));
    EXPECT_EQ(TextOf(&Cell(0)->node(), T::kCellPillCaption), PillCaption(AptitudeType::qg, 0, 0));
}

TEST_F(TianfuPanel, DeadPlayerIsRefusedAfterTheSoundButMayStillBuy) {
    SetAll(40);
    player().SetLvl(1, 1);
    AddPills(AptitudeType::qg, 0, 5);
    bag().AddItem(ItemId::stuff_tf_uplvl, 0, 200);
    // With qg at 0 and pills of its level in the bag, a living player could use them, so it is the
    // death check that stops the pill actions.
    player().SetAptitude(AptitudeType::qg, 0);
    OpenPanel();
    Kill();

    // Since qg is below its cap, LvlUp would be refused without a notice for a living player.
    // Getting the death notice here shows that the death check comes before the cap check.
    const std::vector<std::function<void()>> actions = {
        [&] { ClickRow(0, 0); }, [&] { ClickRow(0, 1); }, [&] { panel().UseAllPills(); }, [&] { panel().LvlUp(); }};
    for (const auto& act : actions) {
        const size_t sounds = Sounds().size();
        act();
        // Each refused action still plays its click sound, exactly once, so the sound has to come
        // before the check.
        EXPECT_EQ(Sounds().size(), sounds + 1);
        EXPECT_EQ(LastSound(), "audio/btn");
        EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::DeadNotice));
    }
    // Nothing may be paid or gained by the four refused actions.
    EXPECT_EQ(Pills(AptitudeType::qg, 0), 5);
    EXPECT_EQ(Stones(), 200);
    EXPECT_EQ(player().GetTianfuLvl(), 0);

    // Set all to the cap again so the buy button shows; buying has no death check.
    player().SetAptitude(AptitudeType::qg, 40);
    OpenPanel();
    ASSERT_EQ(Tap(T::kBuyPath), "");
    EXPECT_TRUE(dialog().IsOpen());
}

// ---- level-up and buying ---------------------------------------------------------

TEST_F(TianfuPanel, LevelUpStateFollowsCapsRealmAndStones) {
    // The states follow from three conditions: all aptitudes at the cap, the big level above the
    // talent level, and enough stones. The first two decide whether the buy button shows; the
    // level-up button needs all three.
    struct Case {
        const char* what;
        int32_t big;
        int32_t aptitudes;
        int64_t stones;
        bool buyShown;
        bool enabled;
    };
    const std::string itemName = ItemManager::GetItemConfig(ItemId::stuff_tf_uplvl, 0).GetName();
    const std::string costPath = std::string(T::kLvlUpPath) + "/" + T::kLvlUpCostChild;
    for (const Case& c : {Case{"below the caps", 3, 39, 500, false, false},
                          Case{"talent level at the big level", 0, 40, 500, false, false},
                          Case{"one stone short", 1, 40, 143, true, false},
                          Case{"enough stones", 1, 40, 144, true, true}}) {
        SCOPED_TRACE(c.what);
        player().SetLvl(c.big, 1);
        SetAll(c.aptitudes);
        // The rows share one player and one bag, so the stones of the previous case are removed
        // before the new amount is added.
        bag().TakeItem(ItemId::stuff_tf_uplvl, 0, Stones());
        bag().AddItem(ItemId::stuff_tf_uplvl, 0, c.stones);
        OpenPanel();
        EXPECT_EQ(Active(T::kBuyPath), c.buyShown);
        EXPECT_EQ(Interactable(T::kLvlUpPath), c.enabled);
        std::string cost;
        // The branches follow the order in which the panel names its obstacles: missing aptitudes
        // first, then the realm, and the stone cost only when both are met.
        if (c.aptitudes < 40)
            cost = TextTable::GetText(Txt::TianfuLvlUpNeed);
        else if (c.big == 0)
            cost = TextTable::Format(Txt::UnlocksAtRealm, PeoManager::GetJingjieName(1));
        else
            cost = TextTable::FormatWith(T::kCostLineFormat, itemName,
                                         TextTable::FormatHaveNeed(static_cast<double>(c.stones), 144));
        EXPECT_EQ(TextOf(costPath), cost);
        if (c.buyShown) {
            EXPECT_EQ(TextOf(std::string(T::kBuyPath) + "/" + T::kBuyCaptionChild),
                      TextTable::FormatWith(T::kBuyCaptionFormat, TextTable::GetText(Txt::Buy), itemName));
        }
        // Calling the method directly shows that a blocked level-up is refused there as well,
        // without taking stones or showing a notice.
        if (!c.enabled) {
            const size_t notices = Notices().size();
            panel().LvlUp();
            EXPECT_EQ(player().GetTianfuLvl(), 0);
            EXPECT_EQ(Stones(), c.stones);
            EXPECT_EQ(Notices().size(), notices);
        }
    }
}

TEST_F(TianfuPanel, LevelUpPaysStonesRaisesTheCapAndMovesToTheNextPills) {
    // Big level 1 is just enough for one level-up from talent level 0, and 150 stones cover the
    // cost of 144 with 6 left over.
    player().SetLvl(1, 3);
    SetAll(40);
    bag().AddItem(ItemId::stuff_tf_uplvl, 0, 150);
    AddPills(AptitudeType::qg, 0, 5);
    OpenPanel();

    ASSERT_EQ(Tap(T::kLvlUpPath), "");
    EXPECT_EQ(player().GetTianfuLvl(), 1);
    EXPECT_EQ(Stones(), 6);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::TianfuLvlUpDone));
    // The level-up must also report the new talent level to the achievements, not only store it in
    // the player.
    EXPECT_EQ(h.data().achieveManager.GetProgress(AchieveType::tf_lvl), 1);
    // The aptitudes keep their values. Only the cap moves, by 40 per talent level, so each row
    // goes from 40/40 to 40/80.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(player().GetAptitude(static_cast<AptitudeType>(k)), 40);
    EXPECT_EQ(TextOf(&Cell(0)->node(), T::kCellTitle), RowTitle(AptitudeType::qg, 40, 80));
    EXPECT_EQ(TextOf(T::kLvlPath), Label(TextTable::GetText(Txt::TianfuLvl), PeoManager::GetJingjieName(1)));
    // The raised cap is not reached yet.
    EXPECT_EQ(TextOf(std::string(T::kLvlUpPath) + "/" + T::kLvlUpCostChild), TextTable::GetText(Txt::TianfuLvlUpNeed));
    // The talent level now equals the big level too, but the caps are named first, and no stones
    // are offered while a level-up is out of reach.
    EXPECT_FALSE(Active(T::kBuyPath));

    // Pills of level 0 no longer count; those of level 1 do, at level 1's chance.
    EXPECT_EQ(TextOf(&Cell(0)->node(), T::kCellPillCaption), PillCaption(AptitudeType::qg, 1, 0));
    EXPECT_EQ(TextOf(&Cell(0)->node(), T::kCellRate),
              Label(TextTable::GetText(Txt::PillSuccessRate),
                    TextTable::FormatPercent(PeoManager::GetTianfuPillRate(1))));
    // Five pills of the old level are still in the bag, yet the use is refused because only level
    // 1 is looked up now.
    EXPECT_EQ(panel().UsePill(AptitudeType::qg, false), T::kPillRefused);
    AddPills(AptitudeType::qg, 1, 1);
    // No seed is set, so the pill may succeed or fail. Either way it is not a refusal, and the one
    // pill is gone.
    EXPECT_NE(panel().UsePill(AptitudeType::qg, false), T::kPillRefused);
    EXPECT_EQ(Pills(AptitudeType::qg, 0), 5);
    EXPECT_EQ(Pills(AptitudeType::qg, 1), 0);
}

TEST_F(TianfuPanel, StonesAreBoughtThroughTheQuantityDialog) {
    // All aptitudes at the cap and a big level above the talent level are what makes the buy
    // button appear.
    player().SetLvl(1, 1);
    SetAll(40);
    SetJade(1000);
    OpenPanel();

    ASSERT_EQ(Tap(T::kBuyPath), "");
    EXPECT_EQ(LastSound(), "audio/btn");
    ASSERT_EQ(BuyInDialog(3), "");
    EXPECT_EQ(Stones(), 3);
    // The price is charged per stone, so the starting jade has to cover three of them.
    EXPECT_EQ(Jade(), 1000 - 3 * T::kLvlUpItemPrice);
    EXPECT_FALSE(dialog().IsOpen());
    // The cost line must show the new count of 3 at once, without the test opening the panel
    // again.
    EXPECT_EQ(TextOf(std::string(T::kLvlUpPath) + "/" + T::kLvlUpCostChild),
              TextTable::FormatWith(T::kCostLineFormat, ItemManager::GetItemConfig(ItemId::stuff_tf_uplvl, 0).GetName(),
                                    TextTable::FormatHaveNeed(3, 144)));

    // A purchase the jade cannot pay leaves the bag alone.
    SetJade(100);
    // This case needs two stones to cost more than the 100 jade left, so a lower price would call
    // for a smaller sum here.
    ASSERT_EQ(Tap(T::kBuyPath), "");
    EXPECT_NE(BuyInDialog(2), "");
    // After a failed payment the dialog stays open, so the player can choose a smaller quantity.
    EXPECT_TRUE(dialog().IsOpen());
    EXPECT_EQ(Stones(), 3);
    EXPECT_EQ(Jade(), 100);
}

TEST_F(TianfuPanel, BackClosesAndRepaintsBeneath) {
    OpenPanel();
    ASSERT_EQ(Tap(T::kBackPath), "");
    EXPECT_FALSE(panel().IsOpen());
    // Closing has its own sound, unlike the other buttons.
    EXPECT_EQ(LastSound(), "audio/back");
}

// ---- look ------------------------------------------------------------------------

TEST_F(TianfuPanel, EveryTextFitsFromANewPlayerToLongRealmNames) {
    // Each case paints one mix of level, realm name and number lengths, and the texts are then
    // measured for cut-offs. A shot name also saves a picture of that case.
    struct Case {
        int32_t lvl, big, aptitude;
        int64_t pills, stones;
        const char* shot;
    };
    // The talent level can only be raised step by step on the shared player, so the cases must be
    // listed by rising level. Except in the second row, the aptitude is the cap of the level, for
    // example (24 + 1) × 40 = 1000.
    const Case cases[] = {{0, 1, 40, 12, 57, nullptr},
                          {0, 0, 17, 3, 0, "tianfu"},
                          {24, 30, 1000, 0, 0, nullptr},
                          {31, 40, 1280, 99'999, 123'456'789, nullptr},
                          {39, 39, 1600, 5, 5, nullptr}};
    for (const Case& c : cases) {
        player().SetLvl(c.big, 10);
        while (player().GetTianfuLvl() < c.lvl) player().TianfuLvlUp();
        SetAll(c.aptitude);
        // Half the cap for ss puts a row with an ordinary pill caption next to the capped ones, so
        // both texts are measured.
        player().SetAptitude(AptitudeType::ss, c.aptitude / 2);
        for (int k = 0; k < 5; ++k) AddPills(static_cast<AptitudeType>(k), c.lvl, c.pills);
        // The bag is not emptied between cases, so stones add up: the second case adds 0 and still
        // shows the 57 from the first.
        bag().AddItem(ItemId::stuff_tf_uplvl, 0, c.stones);
        OpenPanel();
        EXPECT_EQ(test::CutOffTexts(panel().node()), std::vector<std::string>{}) << "level " << c.lvl;
        if (c.shot) test::RenderShot(*h.canvas, c.shot);
    }
}

}  // namespace
}  // namespace lingtai
