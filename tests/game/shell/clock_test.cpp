// The game clock on a state root without a controller: batches, timers,
// idle options, the speed table and the clock's save element.
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/screens/ui/GameBeiSuUI.h"
#include "game/shell/TickManager.h"
#include "game/state/GameData.h"
#include "tests/support/SaveFixtures.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace lingtai {
namespace {

// Drives the clock by hand on a fresh game state. Time is static and shared between tests, so it
// is reset first and pinned to 30 frames a second, which fixes the batch length at 30 frames.
class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Time::Reset();
        eng::Time::SetTargetFrameRate(30);
        data = std::make_unique<GameData>();
        data->Reset();
    }
    // One frame of the frame loop followed by the clock's step.
    void Frame(double seconds = 1.0 / 30.0) {
        // BeginFrame takes the absolute time, so the sum is kept here. It runs before Tick so that
        // the clock sees the length of this frame and not of the one before.
        now += seconds;
        eng::Time::BeginFrame(now);
        data->tickManager.Tick();
    }
    double now = 0;
    std::unique_ptr<GameData> data;
};

TEST_F(ClockTest, ThirtyFreeFramesMakeOneBatchOf220Ticks) {
    ASSERT_EQ(data->tickManager.GetFramesPerBatch(), 30);
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_EQ(data->GetDay(), 0);
    EXPECT_EQ(data->tickManager.GetFrameCount(), 29);
    Frame();
    EXPECT_EQ(data->GetDay(), 220);
    EXPECT_EQ(data->GetYear(), 0);
    EXPECT_EQ(data->tickManager.GetFrameCount(), 0);
    for (int i = 0; i < 30; ++i) Frame();
    // Two batches make 440 days; a year holds 360, which leaves day 80 of year 1.
    EXPECT_EQ(data->GetDay(), 80);
    EXPECT_EQ(data->GetYear(), 1);
}

TEST_F(ClockTest, HaltedClockKeepsItsFrameCount) {
    for (int i = 0; i < 10; ++i) Frame();
    data->tickManager.halted = true;
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_EQ(data->GetDay(), 0);
    EXPECT_EQ(data->tickManager.GetFrameCount(), 10);
    data->tickManager.halted = false;
    // The 10 frames counted before the halt still stand, so 20 more complete the batch of 30.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(data->GetDay(), 220);
}

TEST_F(ClockTest, TimersLoseOneSecondPerGatheredSecond) {
    TickManager& t = data->tickManager;
    t.SetTimer(TimerKey::beisu, 10);
    // 29 frames gather just under a second, so nothing is taken off until the thirtieth.
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_EQ(t.GetTimer(TimerKey::beisu), 10);
    Frame();
    EXPECT_EQ(t.GetTimer(TimerKey::beisu), 9);
    // A frame of 5 s takes off one second only, and still counts as one frame.
    Frame(5.0);
    EXPECT_EQ(t.GetTimer(TimerKey::beisu), 8);
    // The count is 1 because the thirtieth frame closed a batch and this long frame opened the
    // next.
    EXPECT_EQ(t.GetFrameCount(), 1);
}

TEST_F(ClockTest, CountdownNeverGoesBelowZero) {
    TickManager& t = data->tickManager;
    t.SetTimer(TimerKey::lingshi, 1);
    t.SetTimer(TimerKey::xianyu, 3);
    t.SetTimer(TimerKey::beisu, -4);
    t.CountDownTimers(1);
    EXPECT_EQ(t.GetTimer(TimerKey::lingshi), 0);
    // Taking 5 from the 2 seconds left stops at 0 instead of going to -3.
    t.CountDownTimers(5);
    EXPECT_EQ(t.GetTimer(TimerKey::xianyu), 0);
    // A timer that has run out stays in the map with the value 0; at() would throw had it been
    // removed.
    EXPECT_EQ(t.Timers().at(static_cast<int>(TimerKey::xianyu)), 0);
    // A negative value is left alone and reads as 0.
    EXPECT_EQ(t.Timers().at(static_cast<int>(TimerKey::beisu)), -4);
    EXPECT_EQ(t.GetTimer(TimerKey::beisu), 0);
}

TEST_F(ClockTest, TimerAdditionsCreateAndSaturate) {
    TickManager& t = data->tickManager;
    EXPECT_EQ(t.GetTimer(TimerKey::beisu), 0);  // never set
    t.AddTimer(TimerKey::beisu, 1800);
    t.AddTimer(TimerKey::beisu, 1800);
    EXPECT_EQ(t.GetTimer(TimerKey::beisu), 3600);
    // Five below the largest 64-bit value, adding 100 would overflow a signed integer; the sum
    // stops at the maximum instead.
    t.SetTimer(TimerKey::lingshi, INT64_MAX - 5);
    t.AddTimer(TimerKey::lingshi, 100);
    EXPECT_EQ(t.Timers().at(0), INT64_MAX);
}

TEST_F(ClockTest, IdleOptionsAreASet) {
    TickManager& t = data->tickManager;
    t.AddIdleOption(GuaJiOption::dujie);
    t.AddIdleOption(GuaJiOption::dujie);
    t.AddIdleOption(GuaJiOption::autobuy);
    // The repeated option is held once, and the list gives the options as their numbers. Removing
    // one that was not added, as below, changes nothing.
    EXPECT_EQ(t.IdleOptions(), (std::vector<int32_t>{0, 4}));
    t.RemoveIdleOption(GuaJiOption::life);
    t.RemoveIdleOption(GuaJiOption::dujie);
    EXPECT_EQ(t.IdleOptions(), (std::vector<int32_t>{4}));
    EXPECT_TRUE(t.HasIdleOption(GuaJiOption::autobuy));
    EXPECT_FALSE(t.HasIdleOption(GuaJiOption::dujie));
}

TEST_F(ClockTest, TickSpeedFollowsTheSpeedTableAndThePlayersBonus) {
    TickManager& t = data->tickManager;
    // The pair is the ticks per batch and the base of 22 they are multiplied from: speed 10 at
    // level 0 gives 220. The flag asks for the player's bonus, which is nothing while no player
    // exists.
    EXPECT_EQ(t.GetTickSpeed(true), std::make_pair(220, 22));
    t.SetSpeedLevel(3);
    EXPECT_EQ(t.GetTickSpeed(false), std::make_pair(22 * 60, 22));
    auto player = data->peoManager.CreatePeo(false);
    player->SetLunhuiTianjie(29);  // 29 / 10 = 2
    player->SetBigLvl(8);
    for (int i = 0; i < 9; ++i) player->AddTianjieStage();
    player->RecordTianjieStage();  // 9 / 5 = 1
    // The bonus is 2 + 1 = 3 on top of the level's speed of 60, both parts being whole-number
    // divisions. Without the flag the speed stays at 60.
    EXPECT_EQ(t.GetTickSpeed(true), std::make_pair(22 * 63, 22));
    EXPECT_EQ(t.GetTickSpeed(false), std::make_pair(22 * 60, 22));
}

TEST(SpeedTable, RowsFollowTheirRule) {
    struct Case {
        int level, speed, big;
    };
    // From level 9 on the speed grows by 60 per level, so level 49 has 240 + 40 * 60 = 2640. The
    // required value is the level less 2, but not below 0. Levels outside the table take its
    // nearest end: 60 reads like 49, and -3 like 0.
    for (Case c : {Case{0, 10, 0}, Case{1, 20, 0}, Case{2, 30, 0}, Case{3, 60, 1}, Case{9, 240, 7}, Case{10, 300, 8},
                   Case{11, 360, 9}, Case{49, 2640, 47}, Case{60, 2640, 47}, Case{-3, 10, 0}}) {
        SpeedRow r = GameBeiSuUI::GetSpeedRow(c.level);
        EXPECT_EQ(r.speed, c.speed) << c.level;
        EXPECT_EQ(r.requiredBig, c.big) << c.level;
        EXPECT_EQ(r.speed % 10, 0);
    }
}

// The returned node is a handle into doc, so the caller owns the document and must keep it alive
// while using the node. The check is an EXPECT because an ASSERT cannot be used in a function that
// returns a value.
pugi::xml_node Parse(pugi::xml_document& doc, const std::string& text) {
    EXPECT_TRUE(doc.load_string(text.c_str())) << text;
    return doc.document_element();
}

TEST_F(ClockTest, NewGameElementCarriesOnlyTimesAndDayNumber) {
    pugi::xml_document doc;
    pugi::xml_node el = Parse(doc, test::XmlOf(data->tickManager));
    EXPECT_STREQ(el.name(), TickManager::kTag);
    std::vector<std::string> names;
    for (auto a : el.attributes()) names.push_back(a.name());
    // Values still at their defaults, such as speed, timers and idle options, are left out of the
    // element.
    EXPECT_EQ(names, (std::vector<std::string>{"start", "save", "daynum"}));
    EXPECT_TRUE(el.first_child().empty());
    // Without a network time the day is that of the earliest date.
    EXPECT_EQ(el.attribute("daynum").as_int(), 10101);
    // The day number is year * 10000 + month * 100 + day, so 0001-01-01 reads as 10101.
    EXPECT_EQ(data->tickManager.GetDayNumber(), 10101);
}

TEST_F(ClockTest, ElementRoundTrips) {
    TickManager& t = data->tickManager;
    t.halted = true;
    t.idleArmed = true;
    t.SetSpeedLevel(7);
    t.SetTimer(TimerKey::lingshi, 30);
    // Five billion does not fit in 32 bits, so the timer has to keep its full 64-bit width through
    // the text.
    t.SetTimer(TimerKey::beisu, 5000000000LL);
    t.AddDailyCount(CurrencyType::xianyu);
    t.AddDailyCount(CurrencyType::xianyu);
    t.AddIdleOption(GuaJiOption::mijing);
    t.AddIdleOption(GuaJiOption::tianjie);
    const std::string text = test::XmlOf(t);

    GameData other;
    pugi::xml_document doc;
    ASSERT_TRUE(other.tickManager.LoadXml(Parse(doc, text)));
    const TickManager& u = other.tickManager;
    EXPECT_TRUE(u.halted);
    EXPECT_TRUE(u.idleArmed);
    EXPECT_EQ(u.GetSpeedLevel(), 7);
    EXPECT_EQ(u.GetTimer(TimerKey::lingshi), 30);
    EXPECT_EQ(u.Timers().at(2), 5000000000LL);
    EXPECT_EQ(u.GetDailyCount(CurrencyType::xianyu), 2);
    EXPECT_EQ(u.GetDailyCount(CurrencyType::lingshi), 0);
    EXPECT_EQ(u.IdleOptions(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(u.GetDayNumber(), t.GetDayNumber());
    EXPECT_EQ(FormatDateTime(u.GetStartTime()), "0001-01-01 00:00:00");
    // Writing the loaded clock again must give the same text, which also covers written values
    // that have no check of their own above.
    EXPECT_EQ(test::XmlOf(other.tickManager), text);
}

TEST_F(ClockTest, ReaderKeepsHaltedUnlessNamedAndLogsStrangers) {
    TickManager& t = data->tickManager;
    t.halted = true;
    t.idleArmed = true;
    std::vector<std::string> log;
    eng::Log::SetCapture(&log);
    pugi::xml_document doc;
    EXPECT_TRUE(t.LoadXml(Parse(doc, R"(<tick daynum="20240102" colour="red"><mystery/></tick>)")));
    // The capture points at a local vector, so it is taken back before that vector goes out of
    // scope.
    eng::Log::SetCapture(nullptr);
    EXPECT_TRUE(t.halted);
    EXPECT_FALSE(t.idleArmed);  // always cleared before reading
    EXPECT_EQ(t.GetDayNumber(), 20240102);
    int strangers = 0;
    for (const auto& l : log)
        if (l.find("colour") != std::string::npos || l.find("mystery") != std::string::npos) ++strangers;
    // One line for the unknown attribute and one for the unknown child; neither makes the load
    // fail.
    EXPECT_EQ(strangers, 2);

    t.halted = false;
    pugi::xml_document doc2;
    EXPECT_TRUE(t.LoadXml(Parse(doc2, R"(<tick halted="false"/>)")));
    EXPECT_TRUE(t.halted);
}

TEST_F(ClockTest, MalformedValuesAreReportedAndSkipped) {
    TickManager& t = data->tickManager;
    t.SetSpeedLevel(2);
    pugi::xml_document doc;
    // None of the three can be read: a word as a number, a number beyond 32 bits and a date that
    // is no date. The load returns false, but the fields keep their earlier values, here speed
    // level 2 and day number 0.
    EXPECT_FALSE(t.LoadXml(Parse(doc, R"(<tick speed="fast" daynum="99999999999" save="yesterday"/>)")));
    EXPECT_EQ(t.GetSpeedLevel(), 2);
    EXPECT_EQ(t.GetDayNumber(), 0);
}

}  // namespace
}  // namespace lingtai
