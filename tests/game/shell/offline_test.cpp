// Offline progress: the time away settled after a load at a fixed network
// time (timers, the daily reset, capped whole game years, the report).
#include "engine/core/DataFolder.h"
#include "engine/core/Routine.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/ui/Node.h"
#include "game/shell/GameEvent.h"
#include "game/shell/ui/NetClock.h"
#include "game/shell/TextTable.h"
#include "game/shell/TickManager.h"
#include "game/shell/Util.h"
#include "game/state/GameData.h"
#include "tests/support/RecordingPort.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace lingtai {
namespace {

// The network answers 2025-01-01 10:00:00 UTC: 18:00 in the game's zone.
constexpr const char* kNetworkDate = "Wed, 01 Jan 2025 10:00:00 GMT";
// Ten o'clock UTC plus eight hours. It must change together with kNetworkDate and kToday, and the
// save times in the tests are chosen relative to it: 17:00:00 is an hour away.
constexpr const char* kNow = "2025-01-01 18:00:00";
constexpr int kToday = 20250101;

// Two clocks take part: NetClock supplies the network time, which the port hands to the slot's
// rules, and the TickManager behind clock() does the settling. A test typically loads a saved
// clock, calls ApplyOfflineProgress and checks the slot.
class OfflineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Time::Reset();
        eng::Time::SetTargetFrameRate(30);
        LoadTexts();
        eng::DataFolder::SetMain(std::make_shared<eng::DataFolder>(dir.Path()));
        http = std::make_shared<eng::FakeHttpClient>();
        eng::HttpClient::SetMain(http);
        eng::RoutineScheduler::Reset();
        // The fetch needs the client and the scheduler set above. It leaves the time in port, so
        // tests that call NewSlot again for each case keep it.
        FetchNetworkTime();
        NewSlot();
    }
    void TearDown() override {
        data.reset();
        clockNode.reset();
        eng::RoutineScheduler::Reset();
        eng::HttpClient::SetMain(nullptr);
        eng::Settings::SetMain(nullptr);
        eng::DataFolder::SetMain(nullptr);
        TextTable::Clear();
    }

    // Texts 0 to 900 get T plus their id as a placeholder, and the ones the report is checked
    // against get real wording. The table is fed as id|text lines, such as 0|T0 and then 1|T1.
    static void LoadTexts() {
        std::vector<std::string> lines;
        for (int id = 0; id <= 900; ++id) lines.push_back("T" + std::to_string(id));
        lines[51] = "修为";
        lines[52] = "历练";
        lines[69] = "灵石";
        lines[108] = "{0}：{1}";
        lines[819] = "闭关{0}年";
        lines[834] = "坊市开{0}次，购{1}/{2}件，耗{3}";
        std::string text;
        for (size_t id = 0; id < lines.size(); ++id) text += (id ? "\n" : "") + std::to_string(id) + "|" + lines[id];
        TextTable::Clear();
        ASSERT_EQ(TextTable::LoadFromText(LanguageId::cn, "texts", text, TextTable::Pool::texts), 0);
    }

    // The start-up fetch, answered by every time source.
    void FetchNetworkTime() {
        clockNode = std::make_unique<eng::Node>("clock");
        NetClock& clock = clockNode->AddComponent<NetClock>();
        const std::vector<std::string> urls = {"https://a.test/", "https://b.test/", "https://c.test/",
                                               "https://d.test/"};
        clock.SetEndpoints(urls);
        for (const auto& u : urls) http->QueueResponse(u, eng::FakeHttpClient::Ok({{"date", kNetworkDate}}));
        clock.RequestTime();
        for (int i = 0; i < 5; ++i) {
            http->Poll();
            eng::RoutineScheduler::Tick(1.0 / 30.0);
        }
        ASSERT_EQ(FormatDateTime(clock.GetTime()), kNow);
        // The controller reports the clock's answer to the slot's rules.
        port.networkTime = clock.GetTime();
    }

    // A fresh slot whose player stands at big level 4, outside the
    // tribulation stage, with 50 years of life left.
    void NewSlot() {
        // Assigning destroys the previous slot, so a reference taken from clock() before this call
        // must not be used afterwards. player is pointed at the new slot's player next.
        data = std::make_unique<GameData>();
        data->SetPort(&port);
        player = data->peoManager.CreatePeo(false);
        player->SetLvl(4, 1);
        player->SetAge(18);
        // 69 less 18 is 51; the life limit comes out one lower, at 50 years, so a full advance
        // leaves the player alive.
        player->SetLifespan(69);
        player->SetMoney(CurrencyType::lingshi, BigNum::FromInt(2000));
        for (ElementType e : {ElementType::jin, ElementType::mu, ElementType::shui}) player->SetLinggenPoint(e, 300);
        data->StartNewGame();
        // The dungeon stays shut for 500 years unless a case says otherwise.
        data->dungeonManager.GetCurDungeon().SetEntryCooldown(500 * 360);
    }

    // Reads the clock's element as a saved slot would hold it (timers and
    // options are set afterwards: the reader replaces them).
    void LoadClock(const std::string& saveTime, int dayNumber, bool armed) {
        // start and save get the same moment. The idle attribute is written only when armed, so
        // its absence means not armed.
        std::ostringstream xml;
        xml << "<tick start=\"" << saveTime << "\" save=\"" << saveTime << "\" daynum=\"" << dayNumber << "\""
            << (armed ? " idle=\"true\"" : "") << "/>";
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml.str().c_str()));
        ASSERT_TRUE(clock().LoadXml(doc.document_element()));
        clock().AnchorRealTime();
    }
    void LoadArmedHourAgo() { LoadClock("2025-01-01 17:00:00", kToday, true); }

    // Leaves both cultivation tracks `blocks` and a half game years from full.
    void FillTracks(double blocks) {
        for (LvlExpTrack* t : {&player->GetXiuweiTrack(), &player->GetBattleExpTrack()}) {
            // The experience still missing is rate × ticks / base tick rate. For 3 blocks that is
            // the yield of 3.5 × 360 = 1260 ticks; the extra half keeps the count of whole blocks
            // at 3 whatever small rounding occurs.
            const double ticks = (blocks + 0.5) * 360;
            t->SetExp(t->GetLvlNeed().need - t->GetRate() * ticks / Util::GetBaseTickRate());
        }
    }

    TickManager& clock() { return data->tickManager; }
    // Expects exactly one queued event, a text tip due on day 0, and splits its message at the
    // line breaks. The checks are EXPECT with an early return because ASSERT cannot be used in a
    // function that returns a value.
    std::vector<std::string> ReportLines() {
        const auto& queue = data->eventManager.Queue();
        EXPECT_EQ(queue.size(), 1u);
        if (queue.size() != 1) return {};
        auto* e = dynamic_cast<TextTipsEvent*>(queue.front().get());
        EXPECT_NE(e, nullptr);
        if (!e) return {};
        EXPECT_EQ(e->GetDueDay(), 0);
        std::vector<std::string> lines;
        std::istringstream in(e->GetMessage());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    test::TempDir dir;
    std::shared_ptr<eng::FakeHttpClient> http;
    std::unique_ptr<eng::Node> clockNode;
    test::RecordingPort port;
    std::unique_ptr<GameData> data;
    std::shared_ptr<PeoInfo> player;
};

// An hour at 220 ticks a second would be 792000 ticks, or 2200 blocks of 360, one block being a
// game year. The player's life allows 50, so the life limit decides.
TEST_F(OfflineTest, ArmedHourAwayAdvancesTheLifeCapAndReportsIt) {
    LoadArmedHourAgo();
    ASSERT_EQ(clock().GetTickSpeed(true).first, 220);
    // Index 3 is the limit set by the remaining life. The cap below pairs the blocks with whole
    // seconds: 50 × 360 / 220 = 81.8, cut to 81.
    EXPECT_EQ(clock().GetOfflineLimits()[3], 50);
    // 50 blocks of 360 / 220 s each.
    EXPECT_EQ(clock().GetOfflineCap(220), (std::pair<int64_t, int64_t>{50, 81}));
    const BigNum lingshi = player->GetMoney(CurrencyType::lingshi);
    const double xiuwei = player->GetXiuweiTrack().GetExp();

    clock().ApplyOfflineProgress();

    // 50 × 360 ticks from a new game's day 0.
    EXPECT_EQ(data->GetYear(), 49);
    // A new slot stands at year 0, day 0, which GetAbsDay counts as -360. Adding 18000 ticks gives
    // absolute day 17640, which is year 49, day 360: (49 - 1) × 360 + 360.
    EXPECT_EQ(data->GetDay(), 360);
    EXPECT_EQ(player->GetAge(), 67);
    EXPECT_FALSE(player->IsDead());
    // Settling uses up the arming and leaves the clock halted.
    EXPECT_FALSE(clock().idleArmed);
    EXPECT_TRUE(clock().halted);
    EXPECT_FALSE(clock().offlineRunning);

    const BigNum gain = player->GetMoney(CurrencyType::lingshi) - lingshi;
    EXPECT_GT(gain, BigNum());
    EXPECT_GT(player->GetXiuweiTrack().GetExp(), xiuwei);
    const std::vector<std::string> lines = ReportLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "闭关50年");
    EXPECT_EQ(lines[1], "灵石：" + Util::FormatBigNumText(gain));
    EXPECT_EQ(lines[2], "修为：" + Util::FormatDouble(player->GetXiuweiTrack().GetExp() - xiuwei));
    EXPECT_EQ(lines[3].rfind("历练：", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4], TextTable::GetText(Txt::OfflineMarketIdle));
}

// The life limit of 50 applies in each case; dujie adds the limit of the two tracks and mijing
// that of the dungeon's wait, and the smallest wins. Without these options neither counts, so the
// first case stays at 50.
TEST_F(OfflineTest, IdleOptionsChooseTheSmallestLimit) {
    struct Case {
        const char* name;
        std::vector<GuaJiOption> options;
        double trackBlocks;      // < 0: tracks left empty
        int64_t dungeonDays;
        int64_t blocks;
    };
    for (const Case& c : {
             // Partial years are cut: a wait of 5 × 360 + 10 days gives 5 blocks. A negative wait
             // sets no limit, while full tracks set a limit of 0.
             Case{"fixed options only", {}, 3, 5 * 360, 50},
             Case{"tracks full in 3 years", {GuaJiOption::dujie}, 3, 500 * 360, 3},
             Case{"tracks limit above life", {GuaJiOption::dujie}, 80, 500 * 360, 50},
             Case{"dungeon opens in 5 years", {GuaJiOption::mijing}, 3, 5 * 360 + 10, 5},
             Case{"negative dungeon wait ignored", {GuaJiOption::mijing}, 3, -720, 50},
             Case{"both: the smaller", {GuaJiOption::dujie, GuaJiOption::mijing}, 3, 2 * 360, 2},
             Case{"tracks already full", {GuaJiOption::dujie}, -1, 500 * 360, 0},
         }) {
        SCOPED_TRACE(c.name);
        NewSlot();
        LoadArmedHourAgo();
        for (GuaJiOption o : c.options) clock().AddIdleOption(o);
        if (c.trackBlocks >= 0) {
            FillTracks(c.trackBlocks);
        } else {
            // A negative trackBlocks puts both tracks exactly at their need, which leaves no room
            // to grow and gives 0 blocks.
            for (LvlExpTrack* t : {&player->GetXiuweiTrack(), &player->GetBattleExpTrack()})
                t->SetExp(t->GetLvlNeed().need);
        }
        data->dungeonManager.GetCurDungeon().SetEntryCooldown(c.dungeonDays);
        EXPECT_EQ(clock().GetOfflineCap(220).first, c.blocks);

        clock().ApplyOfflineProgress();
        EXPECT_EQ(data->GetAbsDay(), c.blocks * 360 - 360);
        EXPECT_TRUE(clock().halted);
        EXPECT_FALSE(clock().idleArmed);
        // Zero blocks still halt and disarm the clock, but queue no report.
        if (c.blocks > 0) {
            const auto lines = ReportLines();
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines[0], "闭关" + std::to_string(c.blocks) + "年");
        } else {
            EXPECT_TRUE(data->eventManager.Queue().empty());
        }
    }
}

// In the tribulation stage the countdown limits the advance in place of life: 7 × 360 + 100 = 2620
// days hold 7 whole blocks, although the age of 500 is far past the lifespan of 69.
TEST_F(OfflineTest, TribulationStageIsCappedByTheNextTribulation) {
    player->SetLvl(PeoManager::GetTianjieStartLvl(), 1);
    player->SetAge(500);  // life would be over; it does not count in this stage
    player->SetTianjieCountdown(7 * 360 + 100);
    LoadArmedHourAgo();
    EXPECT_EQ(clock().GetOfflineLimits()[2], 7);
    EXPECT_EQ(clock().GetOfflineCap(220).first, 7);
    clock().ApplyOfflineProgress();
    EXPECT_EQ(data->GetAbsDay(), 7 * 360 - 360);

    // A tribulation already due grants nothing.
    NewSlot();
    player->SetLvl(PeoManager::GetTianjieStartLvl(), 1);
    player->SetTianjieCountdown(0);
    LoadArmedHourAgo();
    EXPECT_EQ(clock().GetOfflineCap(220), (std::pair<int64_t, int64_t>{0, 0}));
    clock().ApplyOfflineProgress();
    EXPECT_EQ(data->GetAbsDay(), -360);
    EXPECT_TRUE(data->eventManager.Queue().empty());
}

// Unlike an advance that comes to zero blocks, a player below big level 4 keeps the arming and a
// running clock.
TEST_F(OfflineTest, NothingIsGrantedBelowBigLevelFourAndTheArmingSurvives) {
    player->SetLvl(3, 9);
    LoadArmedHourAgo();
    // 5000 - 3600 = 1400 s will be left: timers run down whether or not idle progress is granted.
    clock().SetTimer(TimerKey::beisu, 5000);
    clock().ApplyOfflineProgress();
    EXPECT_EQ(data->GetAbsDay(), -360);
    EXPECT_TRUE(clock().idleArmed);
    EXPECT_FALSE(clock().halted);
    EXPECT_TRUE(data->eventManager.Queue().empty());
    // The timers lose the hour all the same.
    EXPECT_EQ(clock().GetTimer(TimerKey::beisu), 1400);
}

TEST_F(OfflineTest, DeadPlayerGetsTheClockStoppedAndNothingElse) {
    player->RecordDeath();
    // Cleared first so that the check for true below proves the settling set it.
    clock().halted = false;
    LoadArmedHourAgo();
    EXPECT_EQ(clock().GetOfflineLimits(), (std::array<int64_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(clock().GetOfflineCap(220), (std::pair<int64_t, int64_t>{0, 0}));
    clock().ApplyOfflineProgress();
    EXPECT_FALSE(clock().idleArmed);
    EXPECT_TRUE(clock().halted);
    EXPECT_EQ(data->GetAbsDay(), -360);
    EXPECT_TRUE(data->eventManager.Queue().empty());
}

// Rounding down to zero blocks still uses up the arming: one second gives 220 of the 360 ticks
// needed.
TEST_F(OfflineTest, LessThanOneBlockAwayStopsTheClockWithoutReport) {
    LoadClock("2025-01-01 17:59:59", kToday, true);  // 1 s: less than 360 / 220 s
    clock().ApplyOfflineProgress();
    EXPECT_EQ(data->GetAbsDay(), -360);
    EXPECT_TRUE(clock().halted);
    EXPECT_FALSE(clock().idleArmed);
    EXPECT_TRUE(data->eventManager.Queue().empty());
}

// The two rules are independent: timers fall by the seconds since the save, and the counters are
// cleared when the stored day number differs from today's.
TEST_F(OfflineTest, TimersAndTheDailyResetWithoutIdling) {
    struct Case {
        const char* name;
        const char* saveTime;
        int dayNumber;
        bool reset;
        int32_t timerLeft;  // of a timer at 5000 s
    };
    for (const Case& c : {
             // An hour takes 3600 from 5000; nineteen hours, 68400 s, stop the timer at 0 rather
             // than below. A save seven hours ahead of the network time takes nothing off, yet its
             // day number differs, so the counters are cleared and the day number moves back to
             // today.
             Case{"same day, an hour away", "2025-01-01 17:00:00", kToday, false, 1400},
             Case{"new day", "2024-12-31 23:00:00", 20241231, true, 0},
             Case{"saved after the network time", "2025-01-02 01:00:00", 20250102, true, 5000},
         }) {
        SCOPED_TRACE(c.name);
        NewSlot();
        LoadClock(c.saveTime, c.dayNumber, false);
        clock().SetTimer(TimerKey::lingshi, 5000);
        clock().AddDailyCount(CurrencyType::lingshi);
        clock().AddDailyCount(CurrencyType::xianyu);
        clock().AddDailyCount(CurrencyType::xianyu);
        data->AddBossCount();
        clock().ApplyOfflineProgress();
        EXPECT_EQ(clock().GetTimer(TimerKey::lingshi), c.timerLeft);
        EXPECT_EQ(clock().GetDailyCount(CurrencyType::lingshi), c.reset ? 0 : 1);
        EXPECT_EQ(clock().GetDailyCount(CurrencyType::xianyu), c.reset ? 0 : 2);
        EXPECT_EQ(data->GetBossCount(), c.reset ? 0 : 1);
        EXPECT_EQ(clock().GetDayNumber(), kToday);
        EXPECT_EQ(data->GetAbsDay(), -360);
        EXPECT_FALSE(clock().halted);
        EXPECT_TRUE(data->eventManager.Queue().empty());
    }
}

TEST_F(OfflineTest, NewDayClearsTheCountersAlsoWhenIdling) {
    clock().AddDailyCount(CurrencyType::lingshi);
    LoadClock("2024-12-31 17:00:00", 20241231, true);
    clock().ApplyOfflineProgress();
    EXPECT_EQ(clock().GetDailyCount(CurrencyType::lingshi), 0);
    EXPECT_EQ(clock().GetDayNumber(), kToday);
    // Twenty-five hours away still grant 50 blocks, since life is the limit and not the time.
    EXPECT_EQ(data->GetAbsDay(), 50 * 360 - 360);
}

TEST_F(OfflineTest, WithoutANetworkTimeNothingIsSettled) {
    // With no time in the port, settling touches neither counters, timers nor arming, even though
    // the stored day number is yesterday's.
    port.networkTime.reset();
    LoadClock("2024-12-31 17:00:00", 20241231, true);
    clock().AddDailyCount(CurrencyType::lingshi);
    clock().SetTimer(TimerKey::beisu, 10);
    clock().ApplyOfflineProgress();
    EXPECT_EQ(clock().GetDailyCount(CurrencyType::lingshi), 1);
    EXPECT_EQ(clock().GetTimer(TimerKey::beisu), 10);
    EXPECT_TRUE(clock().idleArmed);
    EXPECT_EQ(data->GetAbsDay(), -360);
}

TEST_F(OfflineTest, MarketLineNeedsSomethingBought) {
    struct Case {
        int32_t opencount;
        int64_t totalnum, buynum, buycost;
        std::string line;
    };
    // The purchase line needs both an opening and something bought: 3 openings with 0 bought, or 5
    // bought with no opening, give the idle text.
    for (const Case& c : {
             Case{3, 1200, 800, 56000, "坊市开3次，购" + Util::FormatLongText(800) + "/" +
                                           Util::FormatLongText(1200) + "件，耗" +
                                           Util::FormatBigNumText(BigNum::FromInt(56000))},
             Case{3, 1200, 0, 0, TextTable::GetText(Txt::OfflineMarketIdle)},
             Case{0, 0, 5, 10, TextTable::GetText(Txt::OfflineMarketIdle)},
         }) {
        SCOPED_TRACE(c.line);
        NewSlot();
        BuyFangShiInfo info;
        info.opencount = c.opencount;
        info.totalnum = c.totalnum;
        info.buynum = c.buynum;
        info.buycost = BigNum::FromLong(c.buycost);
        EXPECT_EQ(info.HasContent(), c.line != TextTable::GetText(Txt::OfflineMarketIdle));
        // The report is set before the load and is still there for the settling: the reader does
        // not replace it as it does timers and options.
        clock().SetMarketReport(info);
        LoadArmedHourAgo();
        clock().ApplyOfflineProgress();
        const auto lines = ReportLines();
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[4], c.line);
    }
}

TEST_F(OfflineTest, AutoBuyForwardsTheBoardsReportToTheClock) {
    player->SetMoney(CurrencyType::lingshi, BigNum::FromLong(1'000'000'000));
    FangShiMarket& buy = data->itemManager.GetBoard(FangShiKind::buy);
    // A countdown of 10 runs out within the tick of 100. It is set again before each later tick so
    // that the board can open anew.
    buy.SetCountdown(10);
    // Outside an offline advance, or without the option, the clock's report stays empty.
    data->itemManager.Tick(100);
    // Set by hand in place of ApplyOfflineProgress, with autobuy still off, to show that the
    // running flag alone forwards nothing.
    clock().offlineRunning = true;
    buy.SetCountdown(10);
    data->itemManager.Tick(100);
    EXPECT_EQ(clock().GetMarketReport().opencount, 0);
    EXPECT_FALSE(clock().GetMarketReport().HasContent());

    clock().AddIdleOption(GuaJiOption::autobuy);
    buy.SetCountdown(10);
    data->itemManager.Tick(100);
    clock().offlineRunning = false;
    const BuyFangShiInfo& r = clock().GetMarketReport();
    EXPECT_GE(r.opencount, 1);
    // The amounts are not fixed here, so the clock's copy is compared with the board's own last
    // report.
    EXPECT_EQ(r.opencount, buy.GetLastReport().opencount);
    EXPECT_EQ(r.totalnum, buy.GetLastReport().totalnum);
    EXPECT_EQ(r.buynum, buy.GetLastReport().buynum);
    EXPECT_EQ(r.buycost, buy.GetLastReport().buycost);
    EXPECT_TRUE(r.HasContent());
}

TEST_F(OfflineTest, AutoBuyDuringTheAdvanceFillsTheMarketLine) {
    // Enough money to buy all that is offered, which the check that buynum equals totalnum relies
    // on.
    player->SetMoney(CurrencyType::lingshi, BigNum::FromLong(1'000'000'000));
    LoadArmedHourAgo();
    clock().AddIdleOption(GuaJiOption::autobuy);
    data->itemManager.GetBoard(FangShiKind::buy).SetCountdown(10);
    clock().ApplyOfflineProgress();

    // The board reports only while the advance runs.
    const BuyFangShiInfo& r = clock().GetMarketReport();
    ASSERT_TRUE(r.HasContent()) << r.opencount << " " << r.totalnum << " " << r.buynum << " " << Util::FormatBigNumText(r.buycost);
    EXPECT_GE(r.opencount, 1);
    EXPECT_EQ(r.buynum, r.totalnum);
    const auto lines = ReportLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], "坊市开" + std::to_string(r.opencount) + "次，购" + Util::FormatLongText(r.buynum) + "/" +
                            Util::FormatLongText(r.totalnum) + "件，耗" + Util::FormatBigNumText(r.buycost));
}

}  // namespace
}  // namespace lingtai
