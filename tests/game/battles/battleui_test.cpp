// The battle panel: a series of duels simulated one at a time and played back
// hit by hit on the frame loop, the result it reports when closed, the finish
// callback, the speed button and the timed mode that hides the opponent.
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "game/battles/BattleInfoConfig.h"
#include "game/battles/ui/BattleUI.h"
#include "game/characters/PeoManager.h"
#include "game/shell/TextTable.h"
#include "game/shell/Util.h"
#include "tests/support/PanelTest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace lingtai {
namespace {

// The defaults take luck out of a duel. With shanbi 0 against mingzhong 1 the dodge chance is 1 -
// 1/(1 + 0) = 0, and with baoji 0 against renxing 1 the critical chance is 0/(0 + 1) = 0. A test
// raises only the figures it is about.
struct Stats {
    double hp = 100;
    double attack = 0;
    double defense = 0;
    double sudu = 1;
    double baoji = 0;
    double renxing = 1;
    double shanbi = 0;
    double mingzhong = 1;
};

BattleUnit Unit(BattleSide side, const char* name, const Stats& s) {
    BattleUnit u;
    u.side = side;
    u.name = name;
    u.realmName = "R";
    // Units start at full health, so an untouched one with 100 points reads 100/100.
    u.hp = u.maxHp = s.hp;
    u.attack = s.attack;
    u.defense = s.defense;
    u.sudu = s.sudu;
    u.baoji = s.baoji;
    u.renxing = s.renxing;
    u.shanbi = s.shanbi;
    u.mingzhong = s.mingzhong;
    return u;
}

// The player strikes first and kills with one blow.
BattleUnit Hero() { return Unit(BattleSide::left, "hero", {.hp = 100, .attack = 1000, .sudu = 10}); }
// Falls to the hero's first blow.
BattleUnit Weakling() { return Unit(BattleSide::right, "weak", {.hp = 100, .attack = 1}); }
// Strikes before the hero and kills with one blow.
BattleUnit Brute() { return Unit(BattleSide::right, "brute", {.hp = 1e6, .attack = 1e6, .sudu = 100}); }
// Neither side can hurt the other: the duel runs to the attack limit.
BattleUnit Wall() { return Unit(BattleSide::right, "wall", {.hp = 100, .attack = 0, .defense = 1e9}); }

// Opens the real panel through the test harness: h.Frame moves time on, Tap presses a button and
// TextOf reads a label by its node path. The outcome of a duel is fixed by the stats of the units
// below, so the tests can expect exact hit counts.
class BattlePanel : public test::PanelTest<BattleUI, PanelId::battleui> {
protected:
    // Plays the series to its end; false when it did not end in time.
    bool PlayToEnd(int maxFrames = 2000) {
        // The close button shows only when the series is over, which makes it the end signal. The
        // default cap is 2000 frames of 0.1 s, or 200 s of game time.
        for (int i = 0; i < maxFrames; ++i) {
            if (Active(BattleUI::kClosePath)) return true;
            h.Frame(0.1);
        }
        // Catches a series that ended on the very last frame.
        return Active(BattleUI::kClosePath);
    }
    // Runs frames until n hits have been played (at most 10 s of game time).
    void PlayHits(int n) {
        // Gives up without a failure when time runs out, so callers have to assert the hit count
        // themselves.
        for (int i = 0; i < 300 && panel().GetHitsPlayed() < n; ++i) h.Frame();
    }
    std::string Log() { return TextOf(BattleUI::kLogTextPath); }
    std::string CloseCaption() { return TextOf(std::string(BattleUI::kClosePath) + "/Label"); }
    std::string SpeedCaption() { return TextOf(std::string(BattleUI::kSpeedPath) + "/Label"); }
    // The floating numbers now shown over a side's panel.
    std::vector<std::string> Floats(const char* side) {
        // The side must be a path that exists under the panel. Filtering by name and active state
        // leaves out the side's own texts and any hidden floats.
        std::vector<std::string> out;
        eng::Node* root = panel().node().Find(side);
        for (size_t i = 0; i < root->ChildCount(); ++i)
            if (eng::Node* c = root->Child(i); c->ActiveSelf() && c->Name() == BattleUI::kFloatTemplate)
                out.push_back(TextOf(c, BattleUI::kFloatTextChild));
        return out;
    }
    // Returns an empty string on a match. Comparing the result with an empty string makes a failed
    // check print the missing part and the full text, which a plain true or false would not.
    static std::string Contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos ? "" : "'" + part + "' not in:\n" + text;
    }
};

TEST_F(BattlePanel, ConfigStartsAtRateOne) {
    BattleInfoConfig config(true);
    EXPECT_EQ(config.addrate, 1.0f);
}

TEST_F(BattlePanel, OneEnemyWonShowsNoDuelNumberAndReportsOnClose) {
    std::vector<std::pair<int, int>> closed;
    bool openInCallback = false;
    ASSERT_TRUE(panel().StartBattle("T", Hero(), {Weakling()}, nullptr));
    // The two figures are duels won and opponents listed. The open state is taken inside the
    // callback because it has changed by the time Tap returns.
    panel().OnCloseEvent = [&](int w, int c) {
        closed.emplace_back(w, c);
        openInCallback = panel().IsOpen();
    };
    EXPECT_TRUE(panel().IsOpen());
    EXPECT_EQ(TextOf(BattleUI::kTitlePath), "T");
    EXPECT_FALSE(Active(BattleUI::kClosePath)) << "the close button waits for the end";
    EXPECT_TRUE(h.gm().IsPausingPanelOpen());

    ASSERT_TRUE(PlayToEnd());
    const std::string log = Log();
    // A single opponent gets no duel number in the log; with three opponents the numbers are
    // expected.
    EXPECT_EQ(log.find(TextTable::Format(Txt::BattleDuelNumber, 1)), std::string::npos);
    // The figure is in rounds: the one blow played here makes one round.
    EXPECT_EQ(Contains(log, TextTable::Format(Txt::BattleWonLine, 1)), "");
    EXPECT_EQ(CloseCaption(), TextTable::Format(Txt::BattleCloseCaption, 1, 1));
    EXPECT_EQ(TextOf(BattleUI::kWinsPath), TextTable::Format(Txt::BattleWins, 1, 1));

    EXPECT_EQ(Tap(BattleUI::kClosePath), "");
    EXPECT_EQ(closed, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_TRUE(openInCallback) << "the result is reported before the panel closes";
    EXPECT_FALSE(panel().IsOpen());
    // Closing empties the log, which is why the test copied it beforehand.
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(LastSound(), "audio/btn");
}

// The hero beats the first opponent, then Brute moves first with speed 100 against 10 and kills
// him. A dead hero ends the series, so the second Weakling is never reached.
TEST_F(BattlePanel, LostMiddleDuelEndsTheSeries) {
    int finished = 0;
    std::pair<int, int> closed{-1, -1};
    ASSERT_TRUE(panel().StartBattle("T", Hero(), {Weakling(), Brute(), Weakling()}, [&](int, int) { ++finished; }));
    panel().OnCloseEvent = [&](int w, int c) { closed = {w, c}; };
    ASSERT_TRUE(PlayToEnd());

    EXPECT_EQ(panel().GetDuelIndex(), 2) << "the third duel is never fought";
    // One killing blow in each of the two duels that were fought.
    EXPECT_EQ(panel().GetHitsPlayed(), 2);
    const std::string log = Log();
    EXPECT_EQ(Contains(log, TextTable::Format(Txt::BattleDuelNumber, 1)), "");
    EXPECT_EQ(Contains(log, TextTable::Format(Txt::BattleDuelNumber, 2)), "");
    EXPECT_EQ(log.find(TextTable::Format(Txt::BattleDuelNumber, 3)), std::string::npos);
    EXPECT_EQ(Contains(log, TextTable::Format(Txt::BattleLostLine, 1)), "");
    EXPECT_EQ(CloseCaption(), TextTable::Format(Txt::BattleCloseCaption, 1, 3));
    EXPECT_EQ(Tap(BattleUI::kClosePath), "");
    // The second figure is the length of the opponent list, not the number of duels fought.
    EXPECT_EQ(closed, std::make_pair(1, 3));
    EXPECT_EQ(finished, 0) << "the finish callback waits for the last duel";
}

TEST_F(BattlePanel, FinishCallbackFiresWhenTheLastDuelIsSimulated) {
    // One enemy: opening simulates the only duel, so it fires inside the call.
    std::vector<std::pair<int, int>> got;
    ASSERT_TRUE(panel().StartBattle("T", Hero(), {Weakling()}, [&](int w, int c) { got.emplace_back(w, c); }));
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{1, 1}}));
    // Simulation runs ahead of playback: the result is already reported while no hit has been
    // shown.
    EXPECT_EQ(panel().GetHitsPlayed(), 0);
    ASSERT_TRUE(PlayToEnd());
    // Playing the hits must not report the result a second time.
    EXPECT_EQ(got.size(), 1u);
    Tap(BattleUI::kClosePath);

    // Three enemies: it fires after the third duel's simulation, before its hits.
    got.clear();
    // Starts at -1, a value no hit count can have, so a callback that never ran cannot pass for
    // one that saw no hits.
    int playedAtFinish = -1;
    size_t queuedAtFinish = 0;
    ASSERT_TRUE(panel().StartBattle("T", Hero(), {Weakling(), Weakling(), Weakling()}, [&](int w, int c) {
        got.emplace_back(w, c);
        playedAtFinish = panel().GetHitsPlayed();
        queuedAtFinish = panel().QueuedHits();
    }));
    // Opening simulates only the first of the three duels, so the callback is still to come.
    EXPECT_TRUE(got.empty());
    ASSERT_TRUE(PlayToEnd());
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{3, 3}}));
    // Two hits played and one queued show that the third duel is simulated only after the hits of
    // the first two have been played.
    EXPECT_EQ(playedAtFinish, 2);
    EXPECT_EQ(queuedAtFinish, 1u);
    EXPECT_EQ(Contains(Log(), TextTable::Format(Txt::BattleWonLine, 2)), "") << "three hits make two rounds";
}

// Reaching the attack limit gives no win but leaves the hero alive, so the next opponent is still
// fought. That differs from a duel in which the hero dies, which ends the series.
TEST_F(BattlePanel, DuelAtTheAttackLimitIsLostButTheSeriesGoesOn) {
    ASSERT_TRUE(panel().StartBattle("T", Hero(), {Wall(), Weakling()}, nullptr));
    // A duel up to the limit has many hits to play, so the cap is raised to 500 s of game time.
    ASSERT_TRUE(PlayToEnd(5000));
    EXPECT_EQ(panel().GetDuelIndex(), 2);
    EXPECT_EQ(panel().GetWinCount(), 1);
    // Wall takes the full number of attacks and Weakling falls to one more.
    EXPECT_EQ(panel().GetHitsPlayed(), PeoManager::kMaxDuelAttacks + 1);
    // The log has the lost line even though the last duel was won, since one win out of two is not
    // a won series.
    EXPECT_EQ(Contains(Log(), TextTable::Format(Txt::BattleLostLine, BattleUI::RoundsOf(151))), "");
    EXPECT_EQ(BattleUI::RoundsOf(151), 76);
    // Two hits make a round and an odd one counts as a whole: 7 hits are 4 rounds, 151 are 76.
    EXPECT_EQ(BattleUI::RoundsOf(7), 4);
    EXPECT_EQ(BattleUI::RoundsOf(0), 0);
}

TEST_F(BattlePanel, DodgedHitKeepsTheHitPointsAndSaysSo) {
    // The brute-fast opponent strikes first and misses the evasive hero.
    BattleUnit hero = Unit(BattleSide::left, "hero", {.hp = 100, .attack = 1000, .shanbi = 1e12});
    // Speed 10 against the default 1 gives the foe the first move. Its mingzhong of 1 against a
    // shanbi of 1e12 makes the dodge chance 1 - 1/(1 + 1e12), practically certain.
    BattleUnit foe = Unit(BattleSide::right, "foe", {.hp = 100, .attack = 50, .sudu = 10, .mingzhong = 1});
    ASSERT_TRUE(panel().StartBattle("T", hero, {foe}, nullptr));
    PlayHits(1);
    ASSERT_EQ(panel().GetHitsPlayed(), 1);
    const std::string log = Log();
    EXPECT_EQ(Contains(log, TextTable::GetText(Txt::BattleDodgedWord)), "");
    EXPECT_EQ(Contains(log, TextTable::FormatWith(BattleUI::kEnemyLabelFormat, "foe")), "");
    const auto floats = Floats(BattleUI::kLeftPath);
    ASSERT_EQ(floats.size(), 1u);
    EXPECT_EQ(Contains(floats[0], TextTable::GetText(Txt::AttrShanbi)), "");
    // The float still names the 50 points of attack that were dodged.
    EXPECT_EQ(Contains(floats[0], "50"), "");
    EXPECT_EQ(TextOf(std::string(BattleUI::kLeftPath) + "/" + BattleUI::kUnitHpTextChild), "100/100");
}

TEST_F(BattlePanel, CriticalHitUsesTheCriticalLine) {
    // With renxing 0 on the other side the critical chance is 1e12/(1e12 + 0) = 1, so the first
    // blow is always critical.
    BattleUnit hero = Unit(BattleSide::left, "hero", {.hp = 100, .attack = 10, .sudu = 10, .baoji = 1e12});
    // With 1000 points against an attack of 10, the foe outlives the blow and its bar has a
    // remainder to show.
    BattleUnit foe = Unit(BattleSide::right, "foe", {.hp = 1000, .renxing = 0});
    ASSERT_TRUE(panel().StartBattle("T", hero, {foe}, nullptr));
    PlayHits(1);
    ASSERT_EQ(panel().GetHitsPlayed(), 1);
    const std::string log = Log();
    // Looks only at the last line, which belongs to the hit. If the log has no line break, npos +
    // 1 wraps to 0 and the whole text is taken.
    const std::string harmPart = log.substr(log.rfind('\n') + 1);
    EXPECT_EQ(Contains(harmPart, TextTable::GetText(Txt::AttrBaoji)), "");
    const auto floats = Floats(BattleUI::kRightPath);
    ASSERT_EQ(floats.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(floats[0].rfind(TextTable::GetText(Txt::AttrBaoji), 0), 0u) << floats[0];
    // The opponent's bar shows what the hit left.
    const double left = panel().GetCurrentEnemy().hp;
    EXPECT_LT(left, 1000);
    EXPECT_EQ(TextOf(std::string(BattleUI::kRightPath) + "/" + BattleUI::kUnitHpTextChild),
              Util::FormatNum(left) + "/1000");
}

// A unit's dodge chance is 1 - m/(m + s), with the opponent's mingzhong m and its own shanbi s:
// the foe has 1 - 3/(3 + 1) = 25%. Its critical chance is b/(b + r), with its own baoji b and the
// opponent's renxing r: the hero has 1/(1 + 2) = 33%. The hero's figure comes first.
TEST_F(BattlePanel, HitChancesShowWholePercents) {
    BattleUnit hero = Unit(BattleSide::left, "hero", {.baoji = 1, .renxing = 1, .shanbi = 1, .mingzhong = 3});
    BattleUnit foe = Unit(BattleSide::right, "foe", {.baoji = 3, .renxing = 2, .shanbi = 1, .mingzhong = 1});
    ASSERT_TRUE(panel().StartBattle("T", hero, {foe}, nullptr));
    // dodge: 1 - 1/2 = 50%, 1 - 3/4 = 25%; critical: 1/3 = 33%, 3/4 = 75%.
    EXPECT_EQ(TextOf(BattleUI::kChancePath),
              TextTable::FormatWith(BattleUI::kChanceLineFormat, BattleUI::FormatChance(Txt::BattleDodgeChance, 0.5, 0.25),
                                    BattleUI::FormatChance(Txt::BattleCriticalChance, 1.0 / 3, 0.75)));
    // Percentages are cut, not rounded: 0.999 shows as 99, so 100 appears only for a certain
    // event.
    EXPECT_EQ(BattleUI::FormatChance(Txt::BattleDodgeChance, 1.0 / 3, 0.999),
              TextTable::FormatWith(BattleUI::kChanceFormat, TextTable::GetText(Txt::BattleDodgeChance), 33, 99));
    // Units with no hit or dodge figures at all show 0 rather than garbage.
    EXPECT_EQ(BattleUI::FormatChance(Txt::BattleDodgeChance, 0.0 / 0.0, 1.0),
              TextTable::FormatWith(BattleUI::kChanceFormat, TextTable::GetText(Txt::BattleDodgeChance), 0, 100));
}

TEST_F(BattlePanel, SpeedNeedsTheTenthLevelThenCycles) {
    // Neither side can kill the other, so the battle is still running through all the taps.
    ASSERT_TRUE(panel().StartBattle("T", Hero(), {Wall()}, nullptr));
    const int32_t step = panel().GetSpeedStep();
    EXPECT_EQ(SpeedCaption(), TextTable::Format(Txt::BattleSpeedCaption, 1));

    // One level short of the requirement: the tap must leave the step alone and show a notice
    // naming the level that is needed.
    player().SetLvl(0, 9);
    Tap(BattleUI::kSpeedPath);
    EXPECT_EQ(panel().GetSpeedStep(), step);
    EXPECT_EQ(LastNotice(), TextTable::Format(Txt::BattleSpeedLocked, PeoManager::GetJingjieInfo(0, 10).name));

    struct Case {
        int32_t big, small, lunhui;
    };
    // Either condition is enough to unlock the button: a higher big level, or lunhui 10 with the
    // small level back at 1.
    for (const Case c : {Case{1, 0, 0}, Case{0, 1, 10}}) {
        player().SetLvl(c.big, c.small);
        player().SetLunhuiLvl(c.lunhui);
        // The step carries over from the case before, so the expected captions are worked out from
        // the current one. Starting at step 0, the first three taps give 2, 10 and 1.
        const int32_t from = panel().GetSpeedStep();
        std::vector<std::string> captions, want;
        // The factors repeat after three steps, so four taps are sure to pass the wrap.
        for (int i = 0; i < 4; ++i) {
            want.push_back(TextTable::Format(Txt::BattleSpeedCaption, BattleUI::GetSpeedFactor(from + 1 + i)));
            Tap(BattleUI::kSpeedPath);
            captions.push_back(SpeedCaption());
        }
        EXPECT_EQ(captions, want)
            << c.big << "/" << c.small << "/" << c.lunhui;
        // Put back so that this unlock cannot help a later case.
        player().SetLunhuiLvl(0);
    }
    EXPECT_EQ((std::vector<int32_t>{BattleUI::GetSpeedFactor(0), BattleUI::GetSpeedFactor(1),
                                    BattleUI::GetSpeedFactor(2), BattleUI::GetSpeedFactor(3)}),
              (std::vector<int32_t>{1, 2, 10, 1}));
}

TEST_F(BattlePanel, SpeedShortensHitsButNotTheFirstWaitAndOutlivesTheBattle) {
    // The speed has to be unlocked before the clicks, or they would leave the step where it is.
    player().SetLvl(1, 0);
    panel().OnSpeedClick();
    panel().OnSpeedClick();  // x10
    ASSERT_TRUE(panel().StartBattle("T", Hero(), {Wall()}, nullptr));
    EXPECT_EQ(SpeedCaption(), TextTable::Format(Txt::BattleSpeedCaption, 10)) << "the step survives the battle";
    // At x10 a shortened wait would be over long before 0.95 s, so no hit here shows that the
    // speed does not apply to it.
    h.Frame(0.95);
    EXPECT_EQ(panel().GetHitsPlayed(), 0) << "the first wait is a full second";
    // Brings the total to 1.01 s, just past the full second, so the check does not hang on
    // rounding at the boundary.
    h.Frame(0.06);
    EXPECT_EQ(panel().GetHitsPlayed(), 1);
    for (int i = 0; i < 10; ++i) h.Frame(0.05);
    EXPECT_EQ(panel().GetHitsPlayed(), 11) << "one hit every 0.05 s";
}

TEST_F(BattlePanel, TimedModeMasksTheOpponentUntilClosed) {
    // With 1e9 points the boss cannot be killed, so the duel has to end in some other way than by
    // its death.
    BattleUnit boss = Unit(BattleSide::right, "boss", {.hp = 1e9, .attack = 1, .mingzhong = 1});
    // Set before the battle starts, because the masked texts are checked right after opening.
    // Closing the panel clears the flag, so it has to be set again for each timed battle.
    panel().TimedMode = true;
    ASSERT_TRUE(panel().StartBattle("T", Hero(), {boss}, nullptr));
    EXPECT_TRUE(Active(BattleUI::kTimedMarkPath));
    EXPECT_EQ(TextOf(BattleUI::kChancePath), "");
    const std::string right = std::string(BattleUI::kRightPath) + "/";
    EXPECT_EQ(TextOf(right + BattleUI::kUnitNameChild), TextTable::FormatWith(BattleUI::kNameFormat, "boss", BattleUI::kMaskText));
    EXPECT_EQ(TextOf(right + BattleUI::kUnitHpTextChild), TextTable::FormatWith(BattleUI::kHpFormat, BattleUI::kMaskText, BattleUI::kMaskText));
    EXPECT_EQ(TextOf(right + BattleUI::kUnitAttr1Child).find("1000"), std::string::npos);
    ASSERT_TRUE(PlayToEnd());
    EXPECT_EQ(TextOf(right + BattleUI::kUnitHpTextChild), TextTable::FormatWith(BattleUI::kHpFormat, BattleUI::kMaskText, BattleUI::kMaskText)) << "the hits do not unmask it";
    EXPECT_GT(panel().GetBossDamage(), 0);
    // Ten blows of the hero's full attack of 1000; the boss has no defense, and neither dodges nor
    // critical hits can change the sum.
    EXPECT_DOUBLE_EQ(panel().GetBossDamage(), 1000.0 * 10);
    Tap(BattleUI::kClosePath);
    EXPECT_FALSE(panel().TimedMode);

    // An ordinary battle in the same panel must show the mark, the chances and the hit points
    // unmasked again, with nothing left from the timed one.
    ASSERT_TRUE(panel().StartBattle("T", Hero(), {Weakling()}, nullptr));
    EXPECT_FALSE(Active(BattleUI::kTimedMarkPath));
    EXPECT_NE(TextOf(BattleUI::kChancePath), "");
    EXPECT_EQ(TextOf(right + BattleUI::kUnitHpTextChild), "100/100");
    EXPECT_DOUBLE_EQ(panel().GetBossDamage(), 1000.0 * 10) << "kept until the next timed duel";
}

// The callback runs while the battle panel is still open, so the closing that follows must take
// down only this panel and not the one just opened.
TEST_F(BattlePanel, PanelOpenedFromTheCloseCallbackStaysOpen) {
    ASSERT_TRUE(panel().StartBattle("T", Hero(), {Weakling()}, nullptr));
    panel().OnCloseEvent = [&](int, int) { h.gm().OpenPanel(PanelId::tupoui); };
    ASSERT_TRUE(PlayToEnd());
    Tap(BattleUI::kClosePath);
    EXPECT_FALSE(panel().IsOpen());
    EXPECT_TRUE(h.gm().GetPanel(PanelId::tupoui).IsOpen());
}

TEST_F(BattlePanel, GameTimeStandsStillWhileOpen) {
    const int64_t day = h.data().GetDay();
    const int64_t year = h.data().GetYear();
    // Wall keeps the duel from ending, so the battle is in progress for all 120 frames.
    ASSERT_TRUE(panel().StartBattle("T", Hero(), {Wall()}, nullptr));
    h.Frames(120);
    EXPECT_EQ(h.data().GetDay(), day);
    EXPECT_EQ(h.data().GetYear(), year);
}

// With nobody to fight, the call returns false and the panel is not opened, so a caller has to
// check the result.
TEST_F(BattlePanel, EmptyOpponentListIsRefused) {
    EXPECT_FALSE(panel().StartBattle("T", Hero(), {}, nullptr));
    EXPECT_FALSE(panel().IsOpen());
}

}  // namespace
}  // namespace lingtai
