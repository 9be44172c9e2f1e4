// The sect hall: the summary and bonus columns, the salary at once for
// immortal jade, the years still missing for the next office, the office
// ladder with its requirements, the guard of an office and the promotion
// that a won duel gives.
#include "game/battles/ui/BattleUI.h"
#include "game/battles/ui/SectDaBiUI.h"
#include "game/battles/ui/SectDaDianUI.h"
#include "game/characters/AttrBonusSet.h"
#include "game/characters/PeoManager.h"
#include "game/characters/ui/AddTianfuListUI.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/shell/BigNum.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "tests/game/battles/sect_panel_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lingtai {
namespace {

using D = SectDaDianUI;

// Drives the sect hall through its panel and through its static rules. The fixture's helpers look
// a row up by office number and read its text or buttons, and they build the expected strings from
// the panel's own formats, so a test pins figures rather than wording. A test puts the player's
// realm, the membership and the jade in place first and then opens the panel, because the rows and
// buttons are painted from that state. Buttons are tapped through the canvas, while handlers are
// also called directly to show that they repeat the checks of their buttons. Duel results reach
// the member through the panel's battle-end handler, either called by the test or fired when the
// battle panel closes.
class SectDaDianPanel : public test::SectPanelTest<SectDaDianUI, PanelId::sect_dadian> {
protected:
    // f is the row's id, which is the office number, not its position. With the rows {1, 0},
    // office 1 sits in row_0.
    std::string Des(int64_t f) { return TextOf(&Cell(f)->node(), D::kCellDes); }
    bool Shows(int64_t f, const char* child) { return test::ShowsChild(&Cell(f)->node(), child); }
    bool CanTap(int64_t f) { return Interactable(&Cell(f)->node(), D::kCellPromote); }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    static std::string Contribution(int64_t v) {
        return TextTable::FormatWith(D::kPairFormat, Util::FormatLong(v), TextTable::GetText(Txt::SectGongxian));
    }
    // A tier carries the name of the office with the same number, so office 3, which needs tier 2,
    // shows the name of office 2 here.
    static std::string TierNeed(int32_t tier) {
        return TextTable::FormatWith(D::kTierNeedFormat, TextTable::GetText(Txt::SectClearTier),
                                     TextTable::GetText(Txt::SectDaBi), SectManager::GetOfficeName(tier));
    }
};

TEST_F(SectDaDianPanel, ANewMemberSeesTheNextOfficeOutOfReach) {
    player().SetLvl(1, 1);
    auto m = SetMember(2, 0, 0);
    OpenPanel();
    ASSERT_TRUE(panel().IsOpen());
    // The ids run downwards from the next office to office 0, so the office to strive for is the
    // top row and the held one comes second.
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{1, 0}));
    EXPECT_EQ(TextOf(D::kSummaryPath), SectDaBiUI::GetSummaryText(*m));
    EXPECT_EQ(SectDaBiUI::GetSummaryText(*m),
              TextTable::FormatWith(SectDaBiUI::kSummaryFormat,
                                    Label(TextTable::GetText(Txt::SectGongxian), TextTable::FormatLongPair(0, 0)),
                                    Label(TextTable::GetText(Txt::SectOfficeLabel), SectManager::GetOfficeName(0))));

    // Row 1: the realm is reached, the contribution and the competition tier 0 are not.
    EXPECT_TRUE(Shows(1, D::kCellPromote));
    EXPECT_FALSE(Shows(1, D::kCellCurrent));
    EXPECT_FALSE(CanTap(1));
    EXPECT_EQ(TextOf(&Cell(1)->node(), D::kCellPromoteCaption),
              TextTable::Format(Txt::SectPromote, SectManager::GetOfficeName(0)));
    const std::string des = Des(1);
    // The salary line belongs to office 1, the row's own office, at 200 a year. The office held
    // earns 100.
    EXPECT_TRUE(Has(des, Label(TextTable::GetText(Txt::SectSalary), Contribution(200)))) << des;
    // Emphasis marks a requirement that is not met. The member has earned 0 of the 6100 needed, so
    // this part must be in its emphasized form.
    EXPECT_TRUE(Has(des, TextTable::Emphasize(Contribution(6100)))) << des;
    EXPECT_TRUE(Has(des, TextTable::Emphasize(TierNeed(0)))) << des;
    // The missing emphasis alone would also pass if the realm were left out of the text
    // altogether. The next check, for the plain name, rules that out.
    EXPECT_FALSE(Has(des, TextTable::Emphasize(PeoManager::GetJingjieName(1)))) << des;
    EXPECT_TRUE(Has(des, PeoManager::GetJingjieName(1))) << des;

    // Row 0: the office held, with no competition requirement.
    EXPECT_FALSE(Shows(0, D::kCellPromote));
    EXPECT_TRUE(Shows(0, D::kCellCurrent));
    EXPECT_FALSE(Has(Des(0), TextTable::GetText(Txt::SectDaBi)));
    // 6100 contribution still to earn at 100 a year makes 61 years.
    EXPECT_EQ(TextOf(D::kSalaryYearsPath), TextTable::Format(Txt::SectYearsToPromotion, 61));
}

TEST_F(SectDaDianPanel, EveryRequirementMetMakesThePromotionTappable) {
    player().SetLvl(3, 1);
    // Exactly the need of office 3, so this pins that reaching the figure is enough. One less is
    // refused further down.
    auto m = SetMember(0, 2, 110200);
    // The tier to clear is the one of the office held: tier 2 opens office 3, as tier 0 opens
    // office 1.
    ClearTier(*m, 2);
    OpenPanel();
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{3, 2, 1, 0}));
    EXPECT_TRUE(CanTap(3));
    EXPECT_FALSE(Has(Des(3), TextTable::Emphasize(TierNeed(2))));
    EXPECT_TRUE(Has(Des(3), TierNeed(2)));
    EXPECT_TRUE(Shows(2, D::kCellCurrent));
    // An office already passed shows neither the promote button nor the mark of the current
    // office.
    EXPECT_FALSE(Shows(1, D::kCellCurrent));
    EXPECT_FALSE(Shows(1, D::kCellPromote));

    // Each requirement alone keeps the button shut.
    EXPECT_TRUE(D::CanPromote(*m, 3, 3));
    EXPECT_FALSE(D::CanPromote(*m, 2, 3)) << "realm";
    EXPECT_FALSE(D::CanPromote(*m, 3, 2)) << "not the next office";
    EXPECT_FALSE(D::CanPromote(*m, 3, 4)) << "two offices up";
    auto poorer = SetMember(0, 2, 110199);
    ClearTier(*poorer, 2);
    EXPECT_FALSE(D::CanPromote(*poorer, 3, 3)) << "contribution";
    auto unbeaten = SetMember(0, 2, 110200);
    // Slots 0 to 8 are won and one bout is still missing, so a tier counts as cleared with ten
    // wins and not before.
    for (int slot = 0; slot < 9; ++slot) unbeaten->AddWin(2, slot);
    EXPECT_FALSE(D::CanPromote(*unbeaten, 3, 3)) << "one bout missing";
}

TEST_F(SectDaDianPanel, YearsToTheNextOfficeAndTheTopOffice) {
    struct Case {
        int32_t office;
        int64_t earned;
        int64_t years;
    };
    // Need of office 3 is 110200 and office 2 earns 300 a year: 10200 / 300 = 34.
    for (const Case c : {Case{2, 100000, 34}, Case{2, 100001, 34}, Case{2, 110200, 0}, Case{2, 900000, 0},
                         Case{0, 0, 61}, Case{0, 6050, 1}}) {
        auto m = SetMember(0, c.office, c.earned);
        // A started year counts as a whole one: with 100001 earned, 10199 are missing, 10199 / 300
        // is just under 34 and gives 34, and 50 missing at 100 a year gives 1. A surplus, as with
        // 900000 earned, gives 0 and not a negative number.
        EXPECT_EQ(D::GetYearsToPromotion(*m), c.years) << c.office << " " << c.earned;
    }

    // Office 47 is the top of the ladder, so no row for a next office is added and the list starts
    // with the office held.
    SetMember(0, 47, 0);
    OpenPanel();
    std::vector<int64_t> all;
    for (int64_t f = 47; f >= 0; --f) all.push_back(f);
    EXPECT_EQ(RowIds(), all);
    EXPECT_EQ(TextOf(D::kSalaryYearsPath), TextTable::GetText(Txt::SectTopOffice));
    for (auto [row, pool] : panel().GetListView()->ShowMap()) {
        // ShowMap gives positions in the list, which run against the offices: position 0 is office
        // 47. The office has to be read from the row before its cell can be looked up.
        const int64_t f = panel().GetListView()->Rows()[static_cast<size_t>(row)]->GetId();
        EXPECT_FALSE(Shows(f, D::kCellPromote)) << f;
        EXPECT_EQ(Shows(f, D::kCellCurrent), f == 47) << f;
    }
}

TEST_F(SectDaDianPanel, BonusColumnsShowTheSectBonusOfTheOffice) {
    auto m = SetMember(1, 4, 0);
    OpenPanel();
    AttrDict b;
    // The dictionary starts empty, so it holds the sect's share alone and nothing from the
    // player's other attributes.
    m->AddSectAttrs(b);
    // b is captured by reference and must already be filled when a line is built. The helper
    // formats values the way the talent list does, which the panel is expected to share.
    auto line = [&](AttrType a) { return AddTianfuListUI::AttrText(a, b); };
    EXPECT_EQ(TextOf(D::kAttr0Path),
              TextTable::FormatWith(D::kAttrsFormat, line(AttrType::hp), line(AttrType::atk), line(AttrType::def),
                                    line(AttrType::sudu), line(AttrType::baoji), line(AttrType::rengxing)));
    EXPECT_EQ(TextOf(D::kAttr1Path),
              TextTable::FormatWith(D::kAttrsFormat, line(AttrType::shanbi), line(AttrType::mingzhong),
                                    line(AttrType::lingshidudu), line(AttrType::xiuweisudu),
                                    line(AttrType::battleexpsudu), line(AttrType::gf_sudu)));
    // The column checks compare the panel with the same source and would also pass if every bonus
    // were equal. This one shows that the sect shapes the values.
    EXPECT_GT(b.Get(AttrType::atk), b.Get(AttrType::hp)) << "sect 1 favours attack";
}

TEST_F(SectDaDianPanel, InstantSalaryPaysOnePeriodForJade) {
    // Office 8 with 100 days left on the salary countdown, so that a later restart of the
    // countdown can be told from an extension.
    auto m = SetMember(0, 8, 0, 0, 100);
    // One short of the price of 500, which is the closest case that must still be refused.
    SetJade(499);
    OpenPanel();
    EXPECT_EQ(TextOf(D::kSalaryCostPath),
              TextTable::FormatCost(CurrencyType::xianyu, BigNum::FromLong(500), BigNum::FromLong(499)));
    EXPECT_EQ(TextOf(D::kSalaryCountdownPath),
              TextTable::Format(Txt::SectSalaryCountdown, TextTable::FormatYearDay(0, 100)));
    EXPECT_FALSE(Interactable(D::kSalaryPath));
    // The engine drops a tap on a button that takes none.
    EXPECT_NE(Tap(D::kSalaryPath), "");
    EXPECT_EQ(Jade(), 499);
    EXPECT_EQ(m->GetEarnedGongxian(), 0);
    // A press that reaches the handler anyway is refused by the purse.
    panel().OnQuickSalaryClick();
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::ShortOfNotice, TextTable::GetCurrencyName(CurrencyType::xianyu)));
    // A refusal must leave both sides untouched: no contribution is credited and the countdown
    // stays at 100.
    EXPECT_EQ(m->GetEarnedGongxian(), 0);
    EXPECT_EQ(m->GetSalaryCountdown(), 100);

    SetJade(700);
    // Opened again so that the salary button is painted for the new purse.
    OpenPanel();
    ASSERT_TRUE(Interactable(D::kSalaryPath));
    ASSERT_EQ(Tap(D::kSalaryPath), "");
    // 700 less the price of 500.
    EXPECT_EQ(Jade(), 200);
    // One full period of office 8: 36000 days are 100 years of 360 days, and 900 a year for 100
    // years makes 90000.
    EXPECT_EQ(m->GetEarnedGongxian(), 90000);
    // The countdown starts over at the whole period. The 100 days that were left are dropped,
    // otherwise this would read 36100.
    EXPECT_EQ(m->GetSalaryCountdown(), 36000);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::SectQuickSalaryDone, Util::FormatLong(90000)));
    EXPECT_EQ(TextOf(D::kSummaryPath), SectDaBiUI::GetSummaryText(*m));
    EXPECT_EQ(TextOf(D::kSalaryCountdownPath),
              TextTable::Format(Txt::SectSalaryCountdown, TextTable::FormatYearDay(100, 0)));
    // The 200 jade left no longer pay for a second salary, so the purchase itself must repaint the
    // button as shut.
    EXPECT_FALSE(Interactable(D::kSalaryPath));

    Kill();
    // Ten times the price, so that death is what stops the payment and not the purse.
    SetJade(5000);
    panel().OnQuickSalaryClick();
    EXPECT_EQ(m->GetEarnedGongxian(), 90000);
    EXPECT_EQ(Jade(), 5000);
}

TEST_F(SectDaDianPanel, AWonDuelPromotesAndALostOneChangesNothing) {
    auto m = SetMember(5, 3, 300000);
    ClearTier(*m, 3);
    // One purchase is put on record so that the test can see when the shop's counts are cleared:
    // not by a lost duel, but by a promotion.
    m->AddPurchase(SectGoodsKind::item, 4);
    player().SetLvl(4, 1);
    OpenPanel();
    // The context ties a result to the member and to the office that was fought for, so the
    // handler does not have to work out the target when the duel ends.
    const D::PromotionContext to4{m, 4};

    // The last two arguments are the bouts won and the bouts fought: 0 of 1 is a defeat.
    panel().OnOfficeBattleEnd(to4, 0, 1);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::BattleLost));
    EXPECT_EQ(m->GetOffice(), 3);
    EXPECT_EQ(m->GetPurchaseCount(SectGoodsKind::item, 4), 1);
    EXPECT_EQ(m->GetSalaryCountdown(), 360);

    panel().OnOfficeBattleEnd(to4, 1, 1);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::BattleWon));
    EXPECT_EQ(m->GetOffice(), 4);
    EXPECT_EQ(m->GetOfficeFactor(), 15);
    // The promotion starts a new salary period of the new office's length: factor 15 times 360
    // days makes 5400.
    EXPECT_EQ(m->GetSalaryCountdown(), 5400);
    // Purchase counts belong to the old office and are wiped, which gives the shop's limits
    // afresh.
    EXPECT_EQ(m->GetPurchaseCount(SectGoodsKind::item, 4), 0);
    // The open panel rebuilds its list on a win: office 5 joins at the top as the next one.
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{5, 4, 3, 2, 1, 0}));
    EXPECT_TRUE(Shows(4, D::kCellCurrent));
}

TEST_F(SectDaDianPanel, ThePromoteButtonStartsTheDuelOnTheBattlePanel) {
    // Far above the guard's realm, the duel is won.
    player().SetLvl(20, 1);
    auto m = SetMember(0, 0, 6100);
    ClearTier(*m, 0);
    OpenPanel();
    ASSERT_TRUE(CanTap(1));
    // The battle panel is fetched while still closed. The reference stays good when the tap opens
    // it.
    auto& battle = h.gm().GetPanelAs<BattleUI>(PanelId::battleui);
    // The list starts with the next office, so row_0 is office 1.
    ASSERT_EQ(Tap("box/list/Viewport/Content/row_0/" + std::string(D::kCellPromote)), "");
    ASSERT_TRUE(battle.IsOpen());
    EXPECT_TRUE(panel().IsOpen()) << "the hall waits beneath";
    EXPECT_EQ(TextOf(&battle.node(), BattleUI::kTitlePath),
              TextTable::FormatWith(D::kDuelTitleFormat, TextTable::GetText(Txt::SectPromotionDuel),
                                    SectManager::GetOfficeName(1)));
    ASSERT_EQ(battle.EnemyCount(), 1u);
    EXPECT_EQ(battle.GetCurrentEnemy().name, SectManager::GetOfficeName(1));
    // Starting the duel settles nothing. The promotion is applied when the battle panel closes.
    EXPECT_EQ(m->GetOffice(), 0) << "nothing changes before the panel is closed";

    // The playback runs on frame time, so frames are fed until the close button appears. The limit
    // of 3000 frames, 300 seconds of game time, keeps a stuck duel from hanging the test.
    for (int i = 0; i < 3000 && !test::ShowsChild(&battle.node(), BattleUI::kClosePath); ++i) h.Frame(0.1);
    ASSERT_EQ(battle.GetWinCount(), 1);
    // Closing the battle panel is what hands the result to the hall, so every check of the
    // promotion has to come after it.
    ASSERT_EQ(h.canvas->Tap(battle.node().Path() + "/" + BattleUI::kClosePath), "");
    EXPECT_FALSE(battle.IsOpen());
    EXPECT_EQ(m->GetOffice(), 1);
    // Office 1 has a period of two years, 2 x 360 days.
    EXPECT_EQ(m->GetSalaryCountdown(), 720);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::BattleWon));
    EXPECT_EQ(RowIds(), (std::vector<int64_t>{2, 1, 0}));

    // The same result reported again promotes no further.
    panel().OnOfficeBattleEnd({m, 1}, 1, 1);
    EXPECT_EQ(m->GetOffice(), 1);
}

TEST_F(SectDaDianPanel, APromotionTapWithoutItsRequirementsFightsNobody) {
    player().SetLvl(1, 1);
    SetMember(0, 0, 6100);  // tier 0 not cleared
    OpenPanel();
    ASSERT_FALSE(CanTap(1));
    // ClickRow goes to the row handler past the shut button, so the handler has to test the
    // requirements by itself.
    ClickRow(1, 0);
    EXPECT_FALSE(h.gm().GetPanel(PanelId::battleui).IsOpen());
    ClickRow(0, 0);  // the office held
    EXPECT_FALSE(h.gm().GetPanel(PanelId::battleui).IsOpen());
}

TEST_F(SectDaDianPanel, TheGuardOfAnOfficeIsGeneratedFromItsRank) {
    auto m = SetMember(0, 5, 0);
    const BattleUnit guard = D::MakeGuard(*m, 6);
    // The guard of office 6 is an ordinary generated enemy of realm 6, level 1, with seed -60.
    // Equal arguments must give equal figures, so the guard is the same at each attempt.
    const BattleUnit same = MainFunUI::MakeEnemy(6, 1, -60, D::GetGuardRate(6));
    EXPECT_EQ(guard.side, BattleSide::right);
    EXPECT_EQ(guard.name, SectManager::GetOfficeName(6));
    EXPECT_EQ(guard.realmName, PeoManager::GetJingjieInfo(6, 1).name);
    EXPECT_EQ(guard.hp, same.hp);
    EXPECT_EQ(guard.attack, same.attack);
    EXPECT_EQ(guard.defense, same.defense);
    EXPECT_EQ(guard.sudu, same.sudu);
    // Another seed has to give other figures, otherwise the equalities above would say nothing
    // about the seed in use.
    EXPECT_NE(guard.hp, MainFunUI::MakeEnemy(6, 1, -50, D::GetGuardRate(6)).hp) << "the seed counts";
    EXPECT_FLOAT_EQ(D::GetGuardRate(0), 0.75f);
    // The rate climbs from 0.75 and has reached its ceiling by office 11, so office 30 gets no
    // more than 0.96.
    EXPECT_FLOAT_EQ(D::GetGuardRate(11), 0.96f);
    EXPECT_FLOAT_EQ(D::GetGuardRate(30), 0.96f);
}

TEST_F(SectDaDianPanel, TheTickRepaintsOnlyTheSummary) {
    auto m = SetMember(0, 0, 0);
    OpenPanel();
    // The member changes behind the open panel, so the new summary can only come from the tick.
    m->PaySalary(3);
    m->SetSalaryCountdown(12);
    EXPECT_TRUE(panel().RefreshOnTick());
    EXPECT_EQ(TextOf(D::kSummaryPath), SectDaBiUI::GetSummaryText(*m));
    EXPECT_EQ(TextOf(D::kSalaryCountdownPath),
              TextTable::Format(Txt::SectSalaryCountdown, TextTable::FormatYearDay(1, 0)));
    ASSERT_EQ(Tap(D::kClosePath), "");
    EXPECT_FALSE(panel().IsOpen());
    EXPECT_EQ(LastSound(), "audio/back");
}

}  // namespace
}  // namespace lingtai
