// The main screen: what its repaint shows, where its buttons lead, the
// start/stop button and the red-dot badges.
#include "engine/core/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "game/battles/DungeonData.h"
#include "game/characters/JingjieInfo.h"
#include "game/characters/PeoInfo.h"
#include "game/characters/PeoManager.h"
#include "game/items/EqmData.h"
#include "game/items/EqmManager.h"
#include "game/items/ui/GfListUI.h"
#include "game/screens/ui/HelpUI.h"
#include "game/battles/ui/BossUI.h"
#include "game/screens/ui/MainFunUI.h"
#include "game/screens/ui/PlayAdsUI.h"
#include "game/shell/SoundManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "game/shell/ui/BaseUI.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PanelReads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace lingtai {
namespace {

// Enters a new game and tests the main screen through its node tree: the tests change the model,
// repaint, and read texts and flags by child path. Money is set to a known 2000 before the first
// repaint, as the tests compare literal texts.
class MainScreen : public ::testing::Test {
protected:
    MainScreen() {
        h.Frame();  // the first frame opens the agreement; the game then covers it
        h.EnterNewGame();
        player().SetMoney(CurrencyType::lingshi, BigNum::FromLong(2000));
        screen().RefreshMainFun();
        h.canvas->Layout();
    }

    PeoInfo& player() { return *h.data().GetPlayer(); }
    MainFunUI& screen() { return *h.gm().GetMainFun(); }
    // Gives null for a path that does not exist; tests that dereference the result rely on the
    // child being there.
    eng::Node* Find(const std::string& child) { return screen().node().Find(child); }
    std::string TextOf(const std::string& child) { return test::TextOf(&screen().node(), child); }
    bool Active(const std::string& child) { return test::ShowsChild(&screen().node(), child); }
    bool Interactable(const std::string& child) { return test::InteractableChild(&screen().node(), child); }
    // Changing the player does not by itself redraw the screen at once. The layout pass comes last
    // because taps and sizes depend on the rectangles it computes.
    void Repaint() {
        screen().RefreshMainFun();
        h.canvas->Layout();
    }
    // Scrolls the main screen so that the child is inside the scroll view.
    void ScrollIntoView(const std::string& child) {
        eng::Node* n = Find(child);
        eng::Node* scrollNode = Find("scroll");
        // A missing child is passed over quietly, so the failure surfaces in the tap that follows,
        // which reports it for that path.
        if (!n || !scrollNode) return;
        auto* scroll = scrollNode->GetComponent<eng::ScrollRect>();
        bool inside = false;
        // Walks up the parents to learn whether the child lies in the scrolled content. The
        // calendar, the top boxes and the bottom bar do not, and they must be tapped where they
        // are.
        for (eng::Node* p = n->Parent(); p; p = p->Parent()) inside = inside || p == scroll->Content();
        if (!inside) return;
        h.canvas->Layout();
        const eng::RectF view = scroll->Viewport()->Rect().WorldRect();
        const eng::RectF r = n->Rect().WorldRect();
        // Moves by the distance between the two centres: a view from 0 to 1000 has its centre at
        // 500, and a child at 1400 with height 100 has its centre at 1450, which gives a shift of
        // -950. The second layout then puts the child at its new place before the tap.
        scroll->ScrollBy({0.f, (view.y + view.h * 0.5f) - (r.y + r.h * 0.5f)});
        h.canvas->Layout();
    }
    std::string Tap(const std::string& child) {
        ScrollIntoView(child);
        return h.canvas->Tap(screen().node().Path() + "/" + child);
    }
    std::string LastSound() { return test::LastSound(*h.audio); }
    // Texts of the floating notices on screen, oldest first.
    std::vector<std::string> Notices() { return test::Notices(*h.game); }
    std::string LastNotice() { return test::LastNotice(*h.game); }
    void SetLevel(int32_t big, int32_t small) {
        player().SetLvl(big, small);
        Repaint();
    }

    test::GameHarness h;
};

// ---- repaint --------------------------------------------------------------------

TEST_F(MainScreen, ANewGameShowsTheCalendarCurrenciesAndAgeAndTheDateFollowsTheClock) {
    EXPECT_TRUE(screen().IsOpen());
    EXPECT_EQ(TextOf("calendar/day/date"), "第0年 第0/360日");
    EXPECT_EQ(TextOf("top/lingshi/amount"), "灵石：2000");
    EXPECT_EQ(TextOf("top/xianyu/amount"), "仙玉：0");
    // The summary shows the age against the lifespan, 18 of 100 for a fresh character in realm 0.
    EXPECT_NE(TextOf("scroll/Viewport/Content/card/summary").find("年岁：18/100"), std::string::npos);
    EXPECT_TRUE(Active("calendar/day/running"));
    EXPECT_FALSE(Active("calendar/day/halted"));

    // The values are plain texts in the dump, under stable names.
    std::ostringstream dump;
    h.canvas->DumpTree(dump);
    EXPECT_NE(dump.str().find("MainFunUI/calendar/day/date\tText\t\"第0年 第0/360日\""), std::string::npos);

    // One second of play: one tick batch, and the refresh walk repaints the date.
    h.Frames(30);
    const int32_t day = h.data().GetDay();
    // Thirty frames make the one second, and one batch moves the calendar by 220 days. The slider
    // shows the same day as a share of the 360-day year, about 0.61.
    EXPECT_EQ(day, 220);
    EXPECT_EQ(TextOf("calendar/day/date"), TextTable::Format(Txt::CalendarDate, h.data().GetYear(), day, 360));
    auto* slider = Find("calendar/day")->GetComponent<eng::Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 220.f / 360.f);
}

TEST_F(MainScreen, BreakthroughButtonDisappearsOnlyAtTheLastLevelOfTheLastRealm) {
    EXPECT_TRUE(Active("scroll/Viewport/Content/tupo"));
    // Realm 47 is the last and level 10 its last level. Level 9 is tested as well, because being
    // in the last realm alone must not hide the button.
    SetLevel(47, 9);
    EXPECT_TRUE(Active("scroll/Viewport/Content/tupo"));
    SetLevel(47, 10);
    EXPECT_FALSE(Active("scroll/Viewport/Content/tupo"));
}

TEST_F(MainScreen, DeathShowsTheDeadMarkAndReviveButtonUntilRevived) {
    EXPECT_FALSE(Active("scroll/Viewport/Content/card/dead"));
    EXPECT_FALSE(Active("scroll/Viewport/Content/card/revive"));
    // Set on the model directly, so the marks change only with the repaint that follows.
    player().RecordDeath();
    Repaint();
    EXPECT_TRUE(Active("scroll/Viewport/Content/card/dead"));
    EXPECT_TRUE(Active("scroll/Viewport/Content/card/revive"));
    player().Revive();
    Repaint();
    EXPECT_FALSE(Active("scroll/Viewport/Content/card/dead"));
    EXPECT_FALSE(Active("scroll/Viewport/Content/card/revive"));
}

TEST_F(MainScreen, GenderMarksFollowTheGenderFlag) {
    EXPECT_TRUE(Active("scroll/Viewport/Content/card/gender0"));
    EXPECT_FALSE(Active("scroll/Viewport/Content/card/gender1"));
    // A new game from the harness starts with the flag false, so turning it on must swap both
    // marks and not just add the second.
    player().SetGender(true);
    Repaint();
    EXPECT_FALSE(Active("scroll/Viewport/Content/card/gender0"));
    EXPECT_TRUE(Active("scroll/Viewport/Content/card/gender1"));
}

TEST_F(MainScreen, EquipmentSlotsAreLockedBelowTheFirstRealmAndOpenFromIt) {
    const std::string realm = PeoManager::GetJingjieInfo(1, 1).name;
    for (int s = 0; s < MainFunUI::kSlotCount; ++s) {
        SCOPED_TRACE(s);
        const std::string slot = "scroll/Viewport/Content/slots/slot_" + std::to_string(s);
        // In a locked slot, one text node carries the realm that opens it, and the name and label
        // are hidden. After unlocking, the same lock node is used again to say that the slot is
        // empty, and it hides only when a piece is worn.
        EXPECT_FALSE(Interactable(slot));
        EXPECT_TRUE(Active(slot + "/lock"));
        EXPECT_FALSE(Active(slot + "/name"));
        EXPECT_FALSE(Active(slot + "/label"));
        EXPECT_EQ(TextOf(slot + "/lock"), realm + "\n" + TextTable::GetText(Txt::UnlocksSuffix));
    }
    SetLevel(1, 1);
    for (int s = 0; s < MainFunUI::kSlotCount; ++s) {
        SCOPED_TRACE(s);
        const std::string slot = "scroll/Viewport/Content/slots/slot_" + std::to_string(s);
        EXPECT_TRUE(Interactable(slot));
        EXPECT_EQ(TextOf(slot + "/lock"),
                  TextTable::Format(Txt::EqmSlotEmpty, EqmManager::GetSlotName(static_cast<EqmSlot>(s))));
    }
    // A worn piece shows its name and title in its slot.
    auto piece = h.data().eqmManager.CreateEqm(true);
    ASSERT_TRUE(piece);
    // The piece may have been made for any slot, so the test follows the slot it got. The player
    // is given the piece before wearing it.
    const int s = static_cast<int>(piece->GetSlot());
    player().AddOwnedEqm(piece->GetId());
    player().EquipEqm(s, piece->GetId());
    Repaint();
    const std::string worn = "scroll/Viewport/Content/slots/slot_" + std::to_string(s);
    EXPECT_FALSE(Active(worn + "/lock"));
    EXPECT_EQ(TextOf(worn + "/name"), piece->GetName());
    EXPECT_EQ(TextOf(worn + "/label"),
              EqmManager::GetEqmTitle(piece->GetGrade(), piece->GetQuality(), piece->GetSlot()));
    EXPECT_TRUE(Interactable(worn));
    // A perfect piece is named as every panel names it.
    piece->SetPerfect(true);
    Repaint();
    EXPECT_EQ(TextOf(worn + "/name"), GfListUI::FormatPerfectName(piece->GetName()));
    // The slots share the grid's width.
    auto* grid = Find("scroll/Viewport/Content/slots")->GetComponent<eng::GridLayoutGroup>();
    // Four columns share what is left after three gaps of 24 and another 48: a grid 1000 wide
    // gives (1000 - 72 - 48) / 4 = 220 for each cell.
    EXPECT_FLOAT_EQ(grid->CellSize().x, (Find("scroll/Viewport/Content/slots")->Rect().Width() - 3 * 24 - 48) / 4);
}

TEST_F(MainScreen, TrialAndRingButtonsFollowTheirPricesAndTheTrialHidesWhenCleared) {
    const std::string trial = "scroll/Viewport/Content/trial";
    const std::string ring = "scroll/Viewport/Content/ringRoll";
    DungeonData& d = h.data().dungeonManager.GetCurDungeon();
    // Having exactly the price must be enough. One stone less, set below, disables both buttons
    // but leaves them visible, with the price still shown.
    player().SetMoney(CurrencyType::lingshi, d.GetChallengeCost());
    Repaint();
    EXPECT_TRUE(Interactable(trial));
    EXPECT_TRUE(Interactable(ring));

    player().SetMoney(CurrencyType::lingshi, d.GetChallengeCost() - BigNum::FromInt(1));
    Repaint();
    EXPECT_TRUE(Active(trial));
    EXPECT_FALSE(Interactable(trial));
    EXPECT_FALSE(Interactable(ring));
    EXPECT_EQ(TextOf(trial + "/cost"), TextTable::FormatCost(CurrencyType::lingshi, d.GetChallengeCost(),
                                                              player().GetMoney(CurrencyType::lingshi)));
    // The colour tag around the price marks it as more than the player has.
    EXPECT_NE(TextOf(ring + "/cost").find("<color=#c8402f>"), std::string::npos);

    while (!d.IsTrialCleared()) d.NextTrialLayer();
    Repaint();
    // Clearing the last stage leaves nothing to challenge, so the trial button goes away, while
    // the ring can still be rolled.
    EXPECT_FALSE(Active(trial));
    EXPECT_TRUE(Active(ring));
}

TEST_F(MainScreen, ExploreNeedsEntriesLeft) {
    DungeonData& d = h.data().dungeonManager.GetCurDungeon();
    // One entry is the smallest number that still allows exploring. The button's name also shows
    // how many are left, next to the place's name.
    d.SetEntries(1);
    Repaint();
    EXPECT_TRUE(Interactable("scroll/Viewport/Content/explore"));
    EXPECT_EQ(TextOf("scroll/Viewport/Content/explore/name"),
              d.GetMijingName() + "  " + TextTable::Format(Txt::ExploreLeft, 1));
    d.SetEntries(0);
    Repaint();
    EXPECT_FALSE(Interactable("scroll/Viewport/Content/explore"));
}

TEST_F(MainScreen, TribulationStageShowsItsButtonAndTheAgeAlone) {
    const std::string tj = "scroll/Viewport/Content/tianjie";
    EXPECT_FALSE(Active(tj));
    player().SetLvl(8, 1);
    player().SetAge(900);
    // With a 360-day year, 361 days are one year and one day, which tells the two parts of the
    // countdown apart.
    player().SetTianjieCountdown(361);
    Repaint();
    ASSERT_TRUE(Active(tj));
    EXPECT_EQ(TextOf(tj + "/countdown"), TextTable::Format(Txt::TianjieCountdown, TextTable::FormatYearDay(1, 1)));
    EXPECT_EQ(TextOf(tj + "/stage"), PeoManager::GetTianjieStageText(player().GetTianjieStage()));
    // The title stresses the first two characters (code points, not bytes).
    const std::string& t = TextTable::GetText(Txt::TianjieTitle);
    // Each of the two characters takes three bytes in UTF-8, so the stressed part ends at byte 6.
    EXPECT_EQ(TextOf(tj + "/title"), "<b>" + t.substr(0, 6) + "</b>" + t.substr(6));
    const std::string summary = TextOf("scroll/Viewport/Content/card/summary");
    // The line break right behind 900 proves that no lifespan follows the age in this stage.
    EXPECT_NE(summary.find("年岁：900\n"), std::string::npos) << summary;

    // Zero is the moment of arrival and gets its own text, not a countdown of no days.
    player().SetTianjieCountdown(0);
    Repaint();
    EXPECT_EQ(TextOf(tj + "/countdown"), TextTable::GetText(Txt::TianjieArrived));
}

TEST(MainScreenTexts, RealmTierTitles) {
    // This test runs without the harness, so it has to load the texts itself and clear them at the
    // end to leave nothing for other tests.
    eng::Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
    TextTable::LoadLanguage(LanguageId::cn);
    // The titles change every eight realms, and the cases sit on both sides of the edges: 7 / 8 is
    // 0 and gives 346, 8 / 8 is 1 and gives 347, 39 / 8 is 4 and gives 350, and from realm 40 on
    // it is 351.
    const std::pair<int, int> cases[] = {{0, 346}, {7, 346}, {8, 347}, {39, 350}, {40, 351}, {47, 351}};
    for (auto [big, id] : cases)
        EXPECT_EQ(MainFunUI::RealmTierTitle(big),
                  TextTable::GetText(Txt::RealmTierTitles, id - ToInt(Txt::RealmTierTitles)))
            << big;
    EXPECT_EQ(MainFunUI::LunhuiAgeCap(), 2700);
    TextTable::Clear();
}

TEST_F(MainScreen, SummaryHasFourLinesInTheStyleOfTheStrongestElementTiesGoingLater) {
    // All elements are cleared first, so that nothing left from the character's own roll can be
    // stronger than the three values set here.
    for (int e = 0; e < 8; ++e) player().SetLinggenPoint(static_cast<ElementType>(e), 0);
    player().SetLinggenPoint(ElementType::shui, 30);
    player().SetLinggenPoint(ElementType::lei, 30);
    // One point below the tie, so jin must lose although it is close; a comparison that went wrong
    // by one would show here.
    player().SetLinggenPoint(ElementType::jin, 29);
    const BattleUnit u = PeoManager::MakeBattleUnit(player());
    const std::string s = MainFunUI::FormatUnitSummary(u);
    // lei (138, 43, 226) wins the tie with shui.
    ASSERT_EQ(s.rfind("<color=#8a2be2>", 0), 0u) << s;
    // Cuts off the opening tag of 15 characters and the closing tag of 8, which leaves only the
    // four lines to compare.
    const std::string body = s.substr(15, s.size() - 15 - 8);
    EXPECT_EQ(body,
              TextTable::FormatWith(TextTable::GetLabelFormat(), TextTable::GetText(Txt::CardName),
                                    player().GetName()) +
                        "\n" + TextTable::FormatWith(TextTable::GetLabelFormat(), TextTable::GetText(Txt::CardAge),
                                                     "18/100") +
                        "\n" +
                        TextTable::FormatWith(TextTable::GetLabelFormat(), TextTable::GetText(Txt::RealmTierTitles, 0),
                                              player().GetJingjie().name) +
                        "\n" +
                        TextTable::FormatWith(TextTable::GetLabelFormat(), TextTable::GetText(Txt::CombatPower),
                                              Util::FormatNum(PeoInfo::GetZdl(u))));
    EXPECT_EQ(s.substr(s.size() - 8), "</color>");
}

TEST_F(MainScreen, BarsAndAttributeTextsComeFromTheGainRecordAndTheBattleUnit) {
    const ResAddRateConfig r = player().CalcResAddRate(false);
    auto* bar = Find("scroll/Viewport/Content/card/xiuwei")->GetComponent<eng::Slider>();
    // Half of the amount the current level needs. The check allows a small tolerance, because
    // halving a whole number may drop a remainder.
    player().GetXiuweiTrack().SetExp(r.xiuwei_set_sn / 2);
    Repaint();
    EXPECT_NEAR(bar->Value(), 0.5f, 0.01f);
    EXPECT_EQ(TextOf("scroll/Viewport/Content/card/xiuwei/label"),
              TextTable::FormatWith(TextTable::GetLabelFormat(), TextTable::GetText(Txt::Xiuwei),
                                    Util::FormatNum(player().GetXiuweiTrack().GetExp()) + "/" +
                                        Util::FormatNum(r.xiuwei_set_sn)));
    const BattleUnit u = PeoManager::MakeBattleUnit(player());
    const std::string a0 = TextOf("scroll/Viewport/Content/attr0");
    EXPECT_EQ(a0.substr(0, a0.find('\n')),
              TextTable::FormatWith(TextTable::GetLabelFormat(), TextTable::GetText(Txt::AttrHp),
                                    Util::FormatDouble(u.hp)));
    // Three line breaks make four lines in the block. Only the first is compared in full above.
    EXPECT_EQ(std::count(a0.begin(), a0.end(), '\n'), 3);

    // A bar whose need is 0 stays empty instead of dividing by zero.
    MainFunUI::SetProgressBar({bar, Find("scroll/Viewport/Content/card/xiuwei/label")->GetComponent<eng::Text>()},
                              Txt::Xiuwei, 5,
                              0);
    // The earlier repaint left the bar at about one half, so a zero here was really written by
    // this call.
    EXPECT_FLOAT_EQ(bar->Value(), 0.f);
}

// ---- routing ----------------------------------------------------------------------

TEST_F(MainScreen, EveryRoutingButtonPlaysItsSoundAndOpensItsPanelBehindItsGuard) {
    // A fixed count, so that a route added or lost makes the test fail until the number is changed
    // on purpose.
    ASSERT_EQ(MainFunUI::Routes().size(), 33u);
    for (const MainFunUI::Route& r : MainFunUI::Routes()) {
        SCOPED_TRACE(r.path);
        // The tribulation button exists only in the tribulation stage.
        const bool tianjie = r.panel == PanelId::tianjieui;
        // A route with a required realm is first tried at the highest level of the realm below:
        // for realm 4 that is realm 3, level 10. The sound must play all the same, but the panel
        // stays closed and exactly one notice appears.
        if (r.minBigLvl > 0) {
            SetLevel(r.minBigLvl - 1, 10);
            const size_t before = Notices().size();
            ASSERT_EQ(Tap(r.path), "");
            EXPECT_EQ(LastSound(), SoundManager::ClipPath(r.sound));
            EXPECT_FALSE(h.gm().GetPanel(r.panel).IsOpen());
            ASSERT_EQ(Notices().size(), before + 1);
            const std::string realm = PeoManager::GetJingjieName(r.minBigLvl);
            // The route itself decides between two wordings of the same refusal.
            EXPECT_EQ(LastNotice(),
                      r.idleNotice ? realm + TextTable::GetText(Txt::UnlocksSuffix)
                                   : TextTable::Format(Txt::UnlocksAtRealm, realm));
        }
        // The first level of the required realm must be enough. The tribulation route also needs
        // realm 8 and a countdown before its button is shown at all.
        SetLevel(tianjie ? 8 : r.minBigLvl, 1);
        if (tianjie) {
            player().SetTianjieCountdown(100);
            Repaint();
        }
        // Forgets the sound of the refused tap, which was the same clip and would otherwise
        // satisfy the next check.
        h.audio->ClearCalls();
        ASSERT_EQ(Tap(r.path), "");
        EXPECT_EQ(LastSound(), SoundManager::ClipPath(r.sound));
        BaseUI& panel = h.gm().GetPanel(r.panel);
        EXPECT_TRUE(panel.IsOpen());
        // Closed before the next turn, so that an open panel cannot catch the taps meant for the
        // main screen.
        panel.Close();
        h.canvas->Layout();
    }
}

TEST_F(MainScreen, GuardsSitExactlyAtTheirRealms) {
    struct Case {
        const char* path;
        int32_t big;
        bool opens;
        PanelId panel;
    };
    // Most guards are checked from both sides of their edge, such as realm 7 refused and realm 8
    // let in. The last two rows lead to the same panel, but only the forge is guarded; alchemy
    // opens in realm 0.
    const Case cases[] = {
        {"scroll/Viewport/Content/gifts/cuiti", 7, false, PanelId::tianjiecuitiui},
        {"scroll/Viewport/Content/gifts/cuiti", 8, true, PanelId::tianjiecuitiui},
        {"scroll/Viewport/Content/gifts/lunhui", 4, false, PanelId::lunhuiui},
        {"scroll/Viewport/Content/gifts/lunhui", 5, true, PanelId::lunhuiui},
        {"bottom/guaji", 3, false, PanelId::guajisetui},
        {"bottom/guaji", 4, true, PanelId::guajisetui},
        {"bottom/sect", 0, false, PanelId::zmlistui},
        {"bottom/boss", 0, false, PanelId::bossui},
        {"scroll/Viewport/Content/eqm/forge", 0, false, PanelId::lianzhiui},
        {"scroll/Viewport/Content/gifts/alchemy", 0, true, PanelId::lianzhiui},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " at " + std::to_string(c.big));
        // Level 10 keeps the refused cases as close to the edge as they can get, since the guards
        // look at the realm and not at the level within it.
        SetLevel(c.big, 10);
        ASSERT_EQ(Tap(c.path), "");
        BaseUI& panel = h.gm().GetPanel(c.panel);
        EXPECT_EQ(panel.IsOpen(), c.opens);
        panel.Close();
        h.canvas->Layout();
    }
}

TEST_F(MainScreen, HelpButtonsOpenTheHelpPopupAndOtherHelpTypesOnlyPlayTheSound) {
    ASSERT_EQ(Tap("scroll/Viewport/Content/dungeonHelp"), "");
    EXPECT_TRUE(h.gm().GetHelpUI().IsOpen());
    h.gm().GetHelpUI().Close();
    h.audio->ClearCalls();
    // Calls the handler with a type that opens nothing. The sound must still play, and the calls
    // were cleared before it because the earlier tap had played one too.
    screen().HelpCLick(7);
    EXPECT_EQ(LastSound(), SoundManager::ClipPath(SoundId::btn));
    EXPECT_FALSE(h.gm().GetHelpUI().IsOpen());
    EXPECT_FALSE(h.gm().GetPanel(PanelId::bufflistui).IsOpen());
}

TEST_F(MainScreen, PauseButtonFlipsTheClockButHoldsItForTheDeadAndADueTribulation) {
    TickManager& clock = h.data().tickManager;
    ASSERT_EQ(Tap("calendar/day/pause"), "");
    EXPECT_TRUE(clock.halted);
    EXPECT_TRUE(Active("calendar/day/halted"));
    EXPECT_FALSE(Active("calendar/day/running"));
    const int32_t day = h.data().GetDay();
    // A little more than the second a running clock needs for its next batch of days, so an
    // unchanged date means that it really stands still.
    h.Frames(31);
    EXPECT_EQ(h.data().GetDay(), day);
    ASSERT_EQ(Tap("calendar/day/pause"), "");
    EXPECT_FALSE(clock.halted);
    EXPECT_TRUE(Active("calendar/day/running"));

    player().RecordDeath();
    // Set running by hand, so the first tap has something to stop. The second tap would restart
    // the clock for a living player, but here it must stay halted.
    clock.halted = false;
    ASSERT_EQ(Tap("calendar/day/pause"), "");
    EXPECT_TRUE(clock.halted);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::DeadNotice));
    ASSERT_EQ(Tap("calendar/day/pause"), "");
    EXPECT_TRUE(clock.halted);
    // Brought back to life before the tribulation part, so that the refusal and its notice there
    // can only come from the countdown.
    player().Revive();

    player().SetLvl(8, 1);
    // A countdown of 0 in realm 8 means that the tribulation is due, and the clock must wait for
    // it.
    player().SetTianjieCountdown(0);
    clock.halted = false;
    ASSERT_EQ(Tap("calendar/day/pause"), "");
    EXPECT_TRUE(clock.halted);
    EXPECT_EQ(LastNotice(), TextTable::GetText(Txt::TianjieBlocksTime));
}

// ---- badges -------------------------------------------------------------------------

TEST_F(MainScreen, BadgesShowOnTheMarketAndAchievementsButtonsAndPulse) {
    eng::Node* market = Find("bottom/fangshi/badge");
    eng::Node* achieve = Find("bottom/achieve/badge");
    ASSERT_TRUE(market && achieve);
    EXPECT_FALSE(market->ActiveSelf());
    h.gm().SetBadge(BadgeId::fansghi, true);
    EXPECT_TRUE(market->ActiveSelf());
    EXPECT_FALSE(achieve->ActiveSelf());
    h.gm().SetBadge(BadgeId::archive, true);
    h.gm().SetBadge(BadgeId::archive, true);  // restarts the pulse, never stacks it
    EXPECT_TRUE(achieve->ActiveSelf());
    h.Frames(30);
    // The pulse shrinks the badge to 0.8 within 30 frames and brings it back to full size in the
    // next 30. Two stacked pulses would not match this rhythm.
    EXPECT_NEAR(achieve->Rect().LocalScale().x, 0.8f, 0.02f);
    h.Frames(30);
    EXPECT_NEAR(achieve->Rect().LocalScale().x, 1.0f, 0.02f);
    // The call returns how many tweens it stopped under this name. One is expected, although the
    // badge was switched on twice.
    EXPECT_EQ(eng::Tweens::Kill("achieve"), 1);
    h.gm().SetBadge(BadgeId::archive, false);
    EXPECT_FALSE(achieve->ActiveSelf());
    EXPECT_TRUE(market->ActiveSelf());

    // Each badge lights only its own button.
    for (BadgeId id : {BadgeId::ads_ls, BadgeId::ads_xy, BadgeId::boss}) {
        ASSERT_NE(screen().GetBadgeButton(id), nullptr);
        h.gm().SetBadge(id, true);
        EXPECT_TRUE(screen().GetBadgeButton(id)->node().Find(MainFunUI::kBadgeChild)->ActiveSelf());
        // Switched off again before the next badge, so that each turn of the loop starts with only
        // the market's badge lit.
        h.gm().SetBadge(id, false);
    }
    EXPECT_TRUE(market->ActiveSelf());
    EXPECT_FALSE(achieve->ActiveSelf());
}

TEST_F(MainScreen, AdvertBadgesShowWhetherTodaysClaimsAreLeft) {
    auto badge = [&](BadgeId id) { return screen().GetBadgeButton(id)->node().Find(MainFunUI::kBadgeChild)->ActiveSelf(); };
    TickManager& clock = h.data().tickManager;
    h.gm().RefreshBadges();
    EXPECT_TRUE(badge(BadgeId::ads_ls));
    EXPECT_TRUE(badge(BadgeId::ads_xy));
    // Only the xianyu count is pushed to its limit. The lingshi badge staying on shows that each
    // currency has its own daily count.
    clock.SetDailyCount(CurrencyType::xianyu, PlayAdsUI::kDailyLimit);
    h.gm().RefreshBadges();
    EXPECT_TRUE(badge(BadgeId::ads_ls));
    EXPECT_FALSE(badge(BadgeId::ads_xy));
    // Opening the rewards from a box clears that box's badge.
    ASSERT_EQ(Tap("top/lingshi/ads"), "");
    // The badge goes out through opening the panel alone, with no claim made and no refresh asked
    // for.
    EXPECT_FALSE(badge(BadgeId::ads_ls));
}

TEST_F(MainScreen, TheBossBadgeShowsWhetherTodaysTriesAreLeft) {
    auto badge = [&] { return screen().GetBadgeButton(BadgeId::boss)->node().Find(MainFunUI::kBadgeChild)->ActiveSelf(); };
    h.gm().RefreshBadges();
    EXPECT_TRUE(badge());
    while (BossUI::HasTriesLeft(h.data())) h.data().AddBossCount();
    // Using up the tries changes the data only, so the badges are worked out again before the
    // check.
    h.gm().RefreshBadges();
    EXPECT_FALSE(badge());
}

TEST_F(MainScreen, ABadgeSwitchedOnWhileTheScreenIsHiddenPulsesOnceItOpens) {
    screen().Close();
    h.gm().SetBadge(BadgeId::archive, true);
    h.Frames(30);
    eng::Node* achieve = Find("bottom/achieve/badge");
    // Half a pulse would have passed by now on a visible screen. The unchanged scale shows that
    // none runs while the badge is hidden.
    EXPECT_FLOAT_EQ(achieve->Rect().LocalScale().x, 1.f);
    screen().Open();
    EXPECT_TRUE(achieve->ActiveInHierarchy());
    h.Frames(30);
    // The pulse starts from the opening and not from the earlier switch, so 30 frames later the
    // badge is at its smallest.
    EXPECT_NEAR(achieve->Rect().LocalScale().x, 0.8f, 0.02f);
}

}  // namespace
}  // namespace lingtai
