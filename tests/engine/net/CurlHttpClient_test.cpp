/*
 * Runs the curl-based client against small HTTP servers on the loopback interface. Get only queues
 * a request and returns its id; responses arrive through callbacks during Poll. Tests therefore
 * queue their requests, loop in PollUntilIdle, and then look at what the callbacks stored. The
 * callbacks write to local variables by reference, so a test must not leave its scope and then go
 * on polling.
 */
#include "engine/core/Log.h"
#include "engine/net/CurlHttpClient.h"

#include "tests/support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

constexpr const char* kDate = "Tue, 30 Dec 2025 05:31:00 GMT";

// Polls until nothing is in flight; false when the guard ran out first.
bool PollUntilIdle(eng::HttpClient& client, double guardSeconds = 30) {
    // The steady clock keeps the guard unaffected by changes to the system time.
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration<double>(guardSeconds);
    while (client.InFlight() > 0) {
        if (std::chrono::steady_clock::now() > until) return false;
        client.Poll();
        // A short pause keeps the loop from spinning while transfers wait on the network.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Maps each path to the full response the server sends. /silent, which some tests ask for, is left
// out on purpose of this table and gets no answer.
std::map<std::string, LoopbackHttpServer::Route> Routes() {
    using S = LoopbackHttpServer;
    std::map<std::string, LoopbackHttpServer::Route> routes;
    for (int i = 0; i < 4; ++i) {
        const std::string name = "t" + std::to_string(i);
        routes["/" + name] = S::Response("HTTP/1.1 200 OK", std::string("Date: ") + kDate + "\r\n", name);
    }
    routes["/missing"] = S::Response("HTTP/1.1 404 Not Found", std::string("Date: ") + kDate + "\r\n", "no");
    // This response has no Date but an X-Hop header that the other routes lack, so a test can tell
    // which response its headers came from.
    routes["/hop"] = S::Response("HTTP/1.1 302 Found", "Location: /t0\r\nX-Hop:  first  \r\n", "");
    return routes;
}

TEST(CurlHttpClient, FourRequestsAtOnceEachGetTheirOwnResponseAndHeaders) {
    LoopbackHttpServer server(Routes());
    eng::CurlHttpClient client;
    // Sized up front, so each callback can fill its own slot in whatever order the responses
    // finish.
    std::vector<std::optional<eng::HttpResponse>> got(4);
    for (int i = 0; i < 4; ++i) {
        // i is copied into the callback because the loop variable has moved on by the time it
        // runs. The query string must not stop the server from finding the route.
        const int id = client.Get(server.Url("/t" + std::to_string(i) + "?q=1"), 3.0,
                                  [&got, i](const eng::HttpResponse& r) {
                                      ASSERT_FALSE(got[i].has_value()) << "called twice";
                                      got[i] = r;
                                  });
        EXPECT_GT(id, 0);
    }
    // Nothing counts as finished before the first Poll, not even a request that could complete at
    // once.
    EXPECT_EQ(client.InFlight(), 4);
    ASSERT_TRUE(PollUntilIdle(client));
    EXPECT_EQ(server.RequestsSeen(), 4);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(got[i].has_value()) << i;
        EXPECT_TRUE(got[i]->ok) << got[i]->error;
        EXPECT_EQ(got[i]->status, 200);
        EXPECT_EQ(got[i]->body, "t" + std::to_string(i));
        // Header lookup ignores the case of the name, as HTTP requires.
        EXPECT_EQ(got[i]->Header("date"), kDate);
        EXPECT_EQ(got[i]->Header("DATE"), kDate);
    }
}

TEST(CurlHttpClient, ServerThatNeverAnswersTimesOutWithAnErrorText) {
    LoopbackHttpServer server(Routes());
    eng::CurlHttpClient client;
    std::optional<eng::HttpResponse> got;
    client.Get(server.Url("/silent"), 3.0, [&](const eng::HttpResponse& r) { got = r; });
    // The guard is far longer than the limit of 3.0 given to Get, so the client's own timeout
    // should end the wait.
    ASSERT_TRUE(PollUntilIdle(client, 60));
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->ok);
    EXPECT_FALSE(got->error.empty());
    EXPECT_EQ(server.RequestsSeen(), 1);
}

TEST(CurlHttpClient, ErrorStatusIsAFailureThatKeepsStatusAndHeaders) {
    LoopbackHttpServer server(Routes());
    eng::CurlHttpClient client;
    std::optional<eng::HttpResponse> got;
    client.Get(server.Url("/missing"), 3.0, [&](const eng::HttpResponse& r) { got = r; });
    ASSERT_TRUE(PollUntilIdle(client));
    ASSERT_TRUE(got.has_value());
    // A completed exchange with an error status still counts as failed, so callers test ok first
    // and can then read the status and headers for details.
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->status, 404);
    EXPECT_NE(got->error.find("404"), std::string::npos) << got->error;
    EXPECT_EQ(got->Header("Date"), kDate);
}

TEST(CurlHttpClient, RedirectReportsOnlyTheLastResponsesHeaders) {
    LoopbackHttpServer server(Routes());
    eng::CurlHttpClient client;
    std::optional<eng::HttpResponse> got;
    client.Get(server.Url("/hop"), 3.0, [&](const eng::HttpResponse& r) { got = r; });
    ASSERT_TRUE(PollUntilIdle(client));
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->ok) << got->error;
    EXPECT_EQ(got->body, "t0");
    EXPECT_EQ(got->Header("date"), kDate);
    // The client followed /hop to /t0 by itself; headers gathered on the way must be dropped when
    // the next response begins.
    EXPECT_EQ(got->Header("x-hop"), std::nullopt);
}

// A time source that streams without end: the client keeps the headers and
// only the start of the body, and stops the transfer there; the four sources
// the clock asks at once stay small together.
TEST(CurlHttpClient, EndlessBodyIsCutAtTheCapWithItsHeadersWhole) {
    using S = LoopbackHttpServer;
    const std::string head = std::string("HTTP/1.1 200 OK\r\nDate: ") + kDate + "\r\nConnection: close\r\n\r\n";
    // The first head ends with the blank line that closes the headers, so the repeated text is
    // body. The second has no blank line, so each repeated X-Pad line is one more header and the
    // header section never ends.
    LoopbackHttpServer server({{"/endless", S::Route(head, std::string(64 * 1024, 'x'))},
                               {"/headers", S::Route("HTTP/1.1 200 OK\r\n", "X-Pad: " + std::string(1000, 'p') + "\r\n")}});
    eng::CurlHttpClient client;
    std::vector<std::optional<eng::HttpResponse>> got(4);
    for (int i = 0; i < 4; ++i)
        client.Get(server.Url("/endless"), 3.0, [&got, i](const eng::HttpResponse& r) { got[i] = r; });
    std::optional<eng::HttpResponse> headers;
    client.Get(server.Url("/headers"), 3.0, [&](const eng::HttpResponse& r) { headers = r; });
    ASSERT_TRUE(PollUntilIdle(client));
    for (const auto& r : got) {
        ASSERT_TRUE(r.has_value());
        EXPECT_TRUE(r->ok) << r->error;
        EXPECT_EQ(r->status, 200);
        // Cutting the body is still a success, and bodyCut is how a caller learns that the text is
        // incomplete.
        EXPECT_TRUE(r->bodyCut);
        // The length must equal the cap exactly, even when a received block reaches past it.
        EXPECT_EQ(r->body, std::string(eng::CurlHttpClient::kMaxBodyBytes, 'x'));
        EXPECT_EQ(r->Header("Date"), kDate);
    }
    ASSERT_TRUE(headers.has_value());
    // Too many headers are a failure, unlike too much body, because the response never got as far
    // as being complete in its headers.
    EXPECT_FALSE(headers->ok);
    EXPECT_NE(headers->error.find("headers"), std::string::npos) << headers->error;
    // Each X-Pad line takes more than 1000 bytes, so the cap divided by 1000 is an upper bound on
    // how many can have been kept.
    EXPECT_LE(headers->headers.size(), eng::CurlHttpClient::kMaxHeaderBytes / 1000);
}

// What was asked over TLS never continues in the clear; the other way (plain
// to TLS) and TLS to TLS are followed.
TEST(CurlHttpClient, RedirectsNeverLeaveHttpsForHttp) {
    using S = LoopbackHttpServer;
    // The servers are built in this order because each Location header needs the address of a
    // server that is already running: tls points to plain, and upgrade points to tls.
    LoopbackHttpServer plain(Routes());
    LoopbackHttpServer tls({{"/t0", S::Response("HTTP/1.1 200 OK", std::string("Date: ") + kDate + "\r\n", "tls")},
                            {"/tohttps", S::Response("HTTP/1.1 302 Found", "Location: /t0\r\n", "")},
                            {"/toplain", S::Response("HTTP/1.1 302 Found", "Location: " + plain.Url("/t0") + "\r\n", "")},
                            {"/toplain301", S::Response("HTTP/1.1 301 Moved", "Location: " + plain.Url("/t1") + "\r\n", "")}},
                           S::Tls::on);
    LoopbackHttpServer upgrade({{"/up", S::Response("HTTP/1.1 302 Found", "Location: " + tls.Url("/t0") + "\r\n", "")}});
    // rfind with position 0 is a prefix test. It makes sure that the server really speaks TLS, as
    // the cases below would prove nothing otherwise.
    ASSERT_EQ(tls.Url("/").rfind("https://", 0), 0u);

    // The client gets the test server's CA certificate, so that it can verify the connection.
    eng::CurlHttpClient client(tls.CaPem());
    struct Case {
        std::string url;
        bool ok;
    };
    std::string shouted = tls.Url("/toplain");
    shouted.replace(0, 5, "HTTPS");
    const std::vector<Case> cases = {
        {tls.Url("/t0"), true},        {tls.Url("/tohttps"), true}, {upgrade.Url("/up"), true},
        {tls.Url("/toplain"), false},  {tls.Url("/toplain301"), false}, {shouted, false},
    };
    std::vector<std::optional<eng::HttpResponse>> got(cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        client.Get(cases[i].url, 3.0, [&got, i](const eng::HttpResponse& r) { got[i] = r; });
    ASSERT_TRUE(PollUntilIdle(client));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        ASSERT_TRUE(got[i].has_value());
        EXPECT_EQ(got[i]->ok, cases[i].ok) << got[i]->error;
        // The body "tls" comes only from the TLS server; the plain one would answer /t0 with "t0".
        if (cases[i].ok) EXPECT_EQ(got[i]->body, "tls");
        else EXPECT_FALSE(got[i]->error.empty());
    }
    // The refused redirects must stop before a request goes out. The plain-to-TLS case uses the
    // separate upgrade server, so this count stays at zero.
    EXPECT_EQ(plain.RequestsSeen(), 0);
}

// Returns a loopback port that nobody listens on. Binding with port 0 lets the system pick a free
// one, getsockname reads which it was, and closing the socket gives it up, so a connection there
// is refused.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

TEST(CurlHttpClient, BadTargetsFailThroughPollWithAnErrorText) {
    // Covers addresses that cannot be parsed, schemes other than HTTP, and a valid address whose
    // connection is refused.
    const std::vector<std::string> urls = {
        "",
        "not a url",
        "file:///etc/hostname",
        "ftp://127.0.0.1/x",
        "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/",
    };
    eng::CurlHttpClient client;
    std::vector<std::optional<eng::HttpResponse>> got(urls.size());
    for (size_t i = 0; i < urls.size(); ++i)
        client.Get(urls[i], 3.0, [&got, i](const eng::HttpResponse& r) { got[i] = r; });
    // Even a target that can be rejected at once is reported later, so a caller never has its
    // callback run before Get has returned.
    for (const auto& g : got) EXPECT_FALSE(g.has_value()) << "called from inside Get";
    ASSERT_TRUE(PollUntilIdle(client));
    for (size_t i = 0; i < urls.size(); ++i) {
        ASSERT_TRUE(got[i].has_value()) << urls[i];
        EXPECT_FALSE(got[i]->ok) << urls[i];
        EXPECT_FALSE(got[i]->error.empty()) << urls[i];
    }
}

TEST(CurlHttpClient, CallbacksMayThrowOrStartNewRequests) {
    LoopbackHttpServer server(Routes());
    eng::CurlHttpClient client;
    std::vector<std::string> log;
    eng::Log::SetCapture(&log);
    std::vector<std::string> bodies;
    client.Get(server.Url("/t0"), 3.0, [&](const eng::HttpResponse& r) {
        bodies.push_back(r.body);
        // Queued before the throw, so the exception may lose neither this request nor the one for
        // /t1. The running PollUntilIdle picks it up, because it raises InFlight again.
        client.Get(server.Url("/t2"), 3.0, [&](const eng::HttpResponse& r2) { bodies.push_back(r2.body); });
        throw std::runtime_error("handler broke");
    });
    client.Get(server.Url("/t1"), 3.0, [&](const eng::HttpResponse& r) { bodies.push_back(r.body); });
    const bool idle = PollUntilIdle(client);
    // Capture ends before the assert, which would otherwise return early and leave the logger
    // pointing at a dead vector.
    eng::Log::SetCapture(nullptr);
    ASSERT_TRUE(idle);
    // The order in which requests finish is not fixed, so the bodies are sorted before the
    // comparison.
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string>{"t0", "t1", "t2"}));
    // The exception's text must appear in an error line, which starts with "E ".
    const bool logged = std::any_of(log.begin(), log.end(), [](const std::string& l) {
        return l.rfind("E ", 0) == 0 && l.find("handler broke") != std::string::npos;
    });
    EXPECT_TRUE(logged);
}

TEST(CurlHttpClient, DestroyingWithRequestsInFlightCallsNobody) {
    LoopbackHttpServer server(Routes());
    bool called = false;
    {
        eng::CurlHttpClient client;
        client.Get(server.Url("/silent"), 3.0, [&](const eng::HttpResponse&) { called = true; });
        // One Poll gets the transfer going, so the client is destroyed with a request that has
        // begun and is still unanswered.
        client.Poll();
    }
    // The flag lives outside the block, so a callback made during destruction would show here.
    EXPECT_FALSE(called);
}

} // namespace
