/*
 * Pins down header lookup on a response and the behaviour of the scripted client: answers queued
 * by URL, requests held back, and the shared client swapped out. Get only registers a request; its
 * callback runs inside a later Poll, so the tests queue or hold, poll, then compare what was
 * recorded with the number still in flight.
 */
#include "engine/net/FakeHttpClient.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(HttpResponse, HeaderLookupIgnoresCaseAndTakesTheFirst) {
    eng::HttpResponse r;
    // The two date headers differ in value, so taking the last match would give "two". X-Empty
    // separates a header that is present but empty from an absent one, which gives nullopt.
    r.headers = {{"Date", "one"}, {"X-Empty", ""}, {"date", "two"}};
    const struct {
        const char* name;
        std::optional<std::string> want;
    } cases[] = {
        {"Date", "one"}, {"dATE", "one"}, {"x-empty", ""}, {"Dat", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(r.Header(c.name), c.want) << c.name;
}

TEST(FakeHttpClient, AnswersInPollFromEachUrlsQueueInOrder) {
    eng::FakeHttpClient fake;
    std::vector<std::string> got;
    auto record = [&](const eng::HttpResponse& r) { got.push_back(r.ok ? r.body : "fail:" + r.error); };
    fake.QueueResponse("a", eng::FakeHttpClient::Ok({{"Date", "d"}}, "a1"));
    fake.QueueResponse("a", eng::FakeHttpClient::Failure("timed out"));
    fake.Get("a", 3.0, record);
    fake.Get("b", 1.5, record); // nothing queued: stays pending
    fake.Get("a", 3.0, record);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(fake.InFlight(), 3);

    fake.Poll();
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "fail:timed out"}));
    EXPECT_EQ(fake.InFlight(), 1);

    // An answer queued after the request still reaches it. The second Poll would expose a callback
    // run twice, as got would then hold 4 entries.
    fake.QueueResponse("b", eng::FakeHttpClient::Ok({}, "b1"));
    fake.Poll();
    fake.Poll();
    EXPECT_EQ(got.back(), "b1");
    EXPECT_EQ(got.size(), 3u);
    EXPECT_EQ(fake.InFlight(), 0);

    ASSERT_EQ(fake.Requests().size(), 3u);
    EXPECT_EQ(fake.Requests()[1].url, "b");
    EXPECT_DOUBLE_EQ(fake.Requests()[1].timeoutSeconds, 1.5);
}

TEST(FakeHttpClient, HeldRequestsWaitForRelease) {
    eng::FakeHttpClient fake;
    fake.SetDefaultResponse(eng::FakeHttpClient::Ok({}, "any"));
    int a = 0, b = 0;
    fake.Hold("a");
    fake.Get("a", 3.0, [&](const eng::HttpResponse&) { ++a; });
    fake.Get("b", 3.0, [&](const eng::HttpResponse&) { ++b; });
    fake.Poll();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);

    fake.HoldAll(true);
    // Release lifts the hold on this URL, but HoldAll still applies, so a stays 0 until both are
    // gone.
    fake.Release("a");
    fake.Poll();
    EXPECT_EQ(a, 0);
    fake.HoldAll(false);
    fake.Poll();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(fake.InFlight(), 0);
}

TEST(HttpClient, MainCanBeReplacedAndReset) {
    auto fake = std::make_shared<eng::FakeHttpClient>();
    eng::HttpClient::SetMain(fake);
    EXPECT_EQ(&eng::HttpClient::Main(), fake.get());
    eng::HttpClient::SetMain(nullptr);
    // The local pointer still owns the fake, so a new client cannot reuse its address and the
    // comparison is sound.
    EXPECT_NE(&eng::HttpClient::Main(), fake.get());
    EXPECT_EQ(eng::HttpClient::Main().InFlight(), 0);
}

} // namespace
