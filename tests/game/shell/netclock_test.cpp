// The network clock: Date header parsing and the four-request attempt.
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Settings.h"
#include "engine/net/FakeHttpClient.h"
#include "engine/ui/Node.h"
#include "game/shell/ui/NetClock.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace lingtai {
namespace {

// ParseHeaderTime accepts GMT or UTC in either letter case and adds the game zone's eight hours,
// so 08:49:37 becomes 16:49:37. Text it refuses gives DateTimeMin rather than an error, so a
// caller must read that value as no time.
TEST(NetClockParse, DateHeadersGiveTheGameZone) {
    struct Case {
        const char* header;
        const char* expected;  // nullptr: the earliest date-time
    };
    for (Case c : {
             Case{"Sun, 06 Nov 1994 08:49:37 GMT", "1994-11-06 16:49:37"},
             Case{"Tue, 31 Dec 2024 20:00:00 GMT", "2025-01-01 04:00:00"},  // crosses the year
             Case{"Sun, 06 Nov 1994 08:49:37 UTC", "1994-11-06 16:49:37"},
             Case{"sun, 06 nov 1994 08:49:37 utc", "1994-11-06 16:49:37"},
             Case{"Mon, 06 Nov 1994 08:49:37 GMT", nullptr},  // wrong day name
             Case{"Sun, 06 Nov 1994 24:00:00 GMT", nullptr},
             Case{"Mon, 31 Feb 2020 00:00:00 GMT", nullptr},
             Case{"Sun, 6 Nov 1994 08:49:37 GMT", nullptr},
             Case{"Sun, 06 Nov 1994 08:49:37 GMT+2", nullptr},
             Case{"GMT", nullptr},
             // No zone named: read as it stands, not shifted.
             Case{"1994-11-06 08:49:37", "1994-11-06 08:49:37"},
             Case{"yesterday at noon", nullptr},
             Case{"", nullptr},
         }) {
        DateTime t = NetClock::ParseHeaderTime(c.header);
        if (c.expected)
            EXPECT_EQ(FormatDateTime(t), c.expected) << c.header;
        else
            EXPECT_EQ(t, DateTimeMin()) << c.header;
    }
}

TEST(NetClockParse, DateTimeTextRoundTrips) {
    DateTime t = MakeDateTime(2031, 7, 9, 23, 5, 1);
    EXPECT_EQ(FormatDateTime(t), "2031-07-09 23:05:01");
    EXPECT_EQ(ParseDateTime(FormatDateTime(t)), t);
    // The day number packs the date as decimal digits: 2031 × 10000 + 7 × 100 + 9 = 20310709.
    EXPECT_EQ(DayNumberOf(t), 20310709);
    EXPECT_EQ(FormatDateTime(DateTimeMin()), "0001-01-01 00:00:00");
    // ParseDateTime answers nullopt for a day that does not exist, while ParseHeaderTime answers
    // DateTimeMin.
    EXPECT_EQ(ParseDateTime("2031-02-30 00:00:00"), std::nullopt);
}

class NetClockRequests : public ::testing::Test {
protected:
    // The fake client and an emptied scheduler are in place before the clock exists. The clock
    // picks its endpoints when it is added, so SetEndpoints comes after AddComponent to replace
    // them with the test's own.
    void SetUp() override {
        eng::DataFolder::SetMain(std::make_shared<eng::DataFolder>(dir.Path()));
        http = std::make_shared<eng::FakeHttpClient>();
        eng::HttpClient::SetMain(http);
        eng::RoutineScheduler::Reset();
        node = std::make_unique<eng::Node>("clock");
        clock = &node->AddComponent<NetClock>();
        clock->SetEndpoints(urls);
    }
    // The node goes first, while the client and the scheduler are still set; from then on clock
    // dangles.
    void TearDown() override {
        node.reset();
        eng::RoutineScheduler::Reset();
        eng::HttpClient::SetMain(nullptr);
        eng::DataFolder::SetMain(nullptr);
    }
    // The callback is set before the request, so no outcome can be missed. results is not emptied
    // here, which lets a test see the outcomes of several attempts in order.
    void Request() {
        clock->onTimeReqCallBack = [this](TimeRequestResult r) { results.push_back(r); };
        clock->RequestTime();
    }
    // One frame polls the client first and then ticks the routines by 1/30 s. Five frames come to
    // about 0.17 s, far below the 3 s request timeout.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            http->Poll();
            eng::RoutineScheduler::Tick(1.0 / 30.0);
        }
    }
    static eng::HttpResponse Dated(const char* date) { return eng::FakeHttpClient::Ok({{"date", date}}); }

    test::TempDir dir;
    std::shared_ptr<eng::FakeHttpClient> http;
    std::unique_ptr<eng::Node> node;
    NetClock* clock = nullptr;
    std::vector<TimeRequestResult> results;
    const std::vector<std::string> urls = {"https://a.test/", "https://b.test/", "https://c.test/", "https://d.test/"};
};

// The saves write four-digit years: a time source whose date, shifted to the
// game's zone, passes the end of year 9999 gives no time at all; every time
// the game can hold is written so that it reads back.
TEST(NetClockParse, TimesStayWithinTheYearsASaveHolds) {
    // 15:59:59 plus eight hours is the last second of 9999; one second more would land in year
    // 10000 and gives no time.
    EXPECT_EQ(FormatDateTime(NetClock::ParseHeaderTime("Fri, 31 Dec 9999 15:59:59 GMT")), "9999-12-31 23:59:59");
    EXPECT_EQ(NetClock::ParseHeaderTime("Fri, 31 Dec 9999 16:00:00 GMT"), DateTimeMin());
    EXPECT_EQ(NetClock::ParseHeaderTime("Fri, 31 Dec 9999 23:59:59 GMT"), DateTimeMin());
    // The shift moves the earliest date to 08:00:00, so it stays distinct from DateTimeMin, which
    // stands for no time.
    EXPECT_EQ(FormatDateTime(NetClock::ParseHeaderTime("Mon, 01 Jan 0001 00:00:00 GMT")), "0001-01-01 08:00:00");

    using std::chrono::hours;
    using std::chrono::milliseconds;
    struct Case {
        DateTime t;
        DateTime readsAs;
    };
    // Times past either end are written as that end: 400 days after the last second still reads
    // back as the last second, and an hour before the start reads back as the start.
    for (const Case& c : {
             Case{DateTimeMax(), DateTimeMax()},
             Case{DateTimeMax() + milliseconds(999), DateTimeMax()},
             Case{DateTimeMax() + milliseconds(1000), DateTimeMax()},  // a save made a second after the clock's end
             Case{DateTimeMax() + hours(24 * 400), DateTimeMax()},
             Case{DateTimeMin(), DateTimeMin()},
             Case{DateTimeMin() - hours(1), DateTimeMin()},
             Case{MakeDateTime(2025, 1, 1, 18), MakeDateTime(2025, 1, 1, 18)},
         }) {
        const std::string text = FormatDateTime(c.t);
        EXPECT_EQ(ParseDateTime(text), c.readsAs) << text;
    }
    EXPECT_EQ(FormatDateTime(DateTimeMax()), "9999-12-31 23:59:59");
}

TEST_F(NetClockRequests, FirstSuccessWinsAndIsReportedOnce) {
    http->QueueResponse(urls[0], eng::FakeHttpClient::Failure("could not connect"));
    http->QueueResponse(urls[1], Dated("Wed, 01 Jan 2025 10:00:00 GMT"));
    http->QueueResponse(urls[2], Dated("Wed, 01 Jan 2025 11:00:00 GMT"));
    http->QueueResponse(urls[3], eng::FakeHttpClient::Ok({}));
    Request();
    ASSERT_EQ(http->Requests().size(), 4u);
    for (const auto& r : http->Requests()) EXPECT_EQ(r.timeoutSeconds, 3.0);
    Frames(5);
    // Two answers carry a date, yet the callback runs once and the clock keeps the 18:00 of
    // urls[1], not the 19:00 of urls[2].
    EXPECT_EQ(results, std::vector<TimeRequestResult>{TimeRequestResult::sucess});
    EXPECT_TRUE(clock->GotTime());
    EXPECT_EQ(FormatDateTime(clock->GetTime()), "2025-01-01 18:00:00");
    // The two failures are the refused connection and the successful answer that has no date
    // header.
    EXPECT_EQ(clock->GetFailCount(), 2);
}

TEST_F(NetClockRequests, FourFailuresGiveOneFailThenARetryStartsAfresh) {
    http->QueueResponse(urls[0], eng::FakeHttpClient::Failure("timed out"));
    http->QueueResponse(urls[1], eng::FakeHttpClient::Failure("", 503));
    http->QueueResponse(urls[2], Dated("not a date"));
    // Keeps the fourth request open, so three failures are counted without the attempt being over.
    http->Hold(urls[3]);
    Request();
    Frames(5);
    EXPECT_TRUE(results.empty());  // the fourth is still under way
    EXPECT_EQ(clock->GetFailCount(), 3);
    http->QueueResponse(urls[3], eng::FakeHttpClient::Failure("timed out"));
    http->Release(urls[3]);
    Frames(5);
    EXPECT_EQ(results, std::vector<TimeRequestResult>{TimeRequestResult::fail});
    EXPECT_EQ(clock->GetTime(), DateTimeMin());

    for (const auto& u : urls) http->QueueResponse(u, Dated("Thu, 02 Jan 2025 00:00:00 GMT"));
    Request();
    // The new request clears the count at once, before any frame runs.
    EXPECT_EQ(clock->GetFailCount(), 0);
    Frames(5);
    EXPECT_EQ(results, (std::vector<TimeRequestResult>{TimeRequestResult::fail, TimeRequestResult::sucess}));
    EXPECT_EQ(FormatDateTime(clock->GetTime()), "2025-01-02 08:00:00");
}

TEST_F(NetClockRequests, FarFutureDatesAreNoTimeAndServerTextIsLoggedEscaped) {
    std::vector<std::string> log;
    // The capture points at a local, so it must be ended before log goes out of scope.
    eng::Log::SetCapture(&log);
    http->QueueResponse(urls[0], Dated("Fri, 31 Dec 9999 16:00:00 GMT"));
    http->QueueResponse(urls[1], Dated("Fri, 31 Dec 9999 23:59:59 GMT"));
    http->QueueResponse(urls[2], Dated("\x1b]0;owned\x07\x1b[2J\r\nE forged line\xc2\x9b"));
    http->QueueResponse(urls[3], eng::FakeHttpClient::Failure("bad\nline\x1b[31m"));
    Request();
    Frames(5);
    eng::Log::SetCapture(nullptr);
    EXPECT_EQ(results, std::vector<TimeRequestResult>{TimeRequestResult::fail});
    EXPECT_FALSE(clock->GotTime());
    EXPECT_EQ(clock->GetTime(), DateTimeMin());

    bool sawEscape = false;
    for (const std::string& line : log) {
        // The bytes are read as unsigned because a plain char may be signed, and then a UTF-8 byte
        // such as 0xc2 would be negative and count as below 0x20. The control character U+009B is
        // the two bytes c2 9b, both above 0x7f, so it needs the separate search.
        for (unsigned char c : line) EXPECT_FALSE(c < 0x20 || c == 0x7f) << line;
        EXPECT_EQ(line.find("\xc2\x9b"), std::string::npos) << line;
        // The doubled backslashes search for the escape as visible text: a backslash followed by
        // x1b.
        sawEscape = sawEscape || line.find("\\x1b]0;owned\\x07") != std::string::npos;
    }
    // Without this check the loop would also pass on an empty log.
    EXPECT_TRUE(sawEscape);
}

// A NetClock settles its endpoints when it is added to a node, so each step uses a new node. The
// configured list wins over the setting, and the setting over the defaults.
TEST(NetClockConfig, EndpointsComeFromFlagsThenSettingThenDefaults) {
    test::TempDir dir;
    eng::DataFolder::SetMain(std::make_shared<eng::DataFolder>(dir.Path()));
    {
        eng::Node n("a");
        EXPECT_EQ(n.AddComponent<NetClock>().Endpoints(), NetClock::DefaultEndpoints());
    }
    EXPECT_EQ(NetClock::DefaultEndpoints().size(), 4u);
    eng::Settings::Main().SetString(NetClock::kEndpointsSettingKey, "https://s1.test/ ftp://bad.test/ http://s2.test/");
    {
        eng::Node n("b");
        // The ftp entry is dropped, and the list is not topped up to four from the defaults.
        EXPECT_EQ(n.AddComponent<NetClock>().Endpoints(),
                  (std::vector<std::string>{"https://s1.test/", "http://s2.test/"}));
    }
    // Five addresses are given and the first four are taken; the setting is still stored but is
    // passed over.
    NetClock::SetConfiguredEndpoints({"http://127.0.0.1:9/", "https://1/", "https://2/", "https://3/", "https://4/"});
    {
        eng::Node n("c");
        EXPECT_EQ(n.AddComponent<NetClock>().Endpoints(),
                  (std::vector<std::string>{"http://127.0.0.1:9/", "https://1/", "https://2/", "https://3/"}));
    }
    // The configured list is static state, so it is emptied here for the tests that follow.
    NetClock::SetConfiguredEndpoints({});
    eng::Settings::SetMain(nullptr);
    eng::DataFolder::SetMain(nullptr);
}

}  // namespace
}  // namespace lingtai
