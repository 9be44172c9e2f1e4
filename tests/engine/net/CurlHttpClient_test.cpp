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
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration<double>(guardSeconds);
    while (client.InFlight() > 0) {
        if (std::chrono::steady_clock::now() > until) return false;
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::map<std::string, std::string> Routes() {
    using S = LoopbackHttpServer;
    std::map<std::string, std::string> routes;
    for (int i = 0; i < 4; ++i) {
        const std::string name = "t" + std::to_string(i);
        routes["/" + name] = S::Response("HTTP/1.1 200 OK", std::string("Date: ") + kDate + "\r\n", name);
    }
    routes["/missing"] = S::Response("HTTP/1.1 404 Not Found", std::string("Date: ") + kDate + "\r\n", "no");
    routes["/hop"] = S::Response("HTTP/1.1 302 Found", "Location: /t0\r\nX-Hop:  first  \r\n", "");
    return routes;
}

TEST(CurlHttpClient, FourRequestsAtOnceEachGetTheirOwnResponseAndHeaders) {
    LoopbackHttpServer server(Routes());
    eng::CurlHttpClient client;
    std::vector<std::optional<eng::HttpResponse>> got(4);
    for (int i = 0; i < 4; ++i) {
        const int id = client.Get(server.Url("/t" + std::to_string(i) + "?q=1"), 3.0,
                                  [&got, i](const eng::HttpResponse& r) {
                                      ASSERT_FALSE(got[i].has_value()) << "called twice";
                                      got[i] = r;
                                  });
        EXPECT_GT(id, 0);
    }
    EXPECT_EQ(client.InFlight(), 4);
    ASSERT_TRUE(PollUntilIdle(client));
    EXPECT_EQ(server.RequestsSeen(), 4);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(got[i].has_value()) << i;
        EXPECT_TRUE(got[i]->ok) << got[i]->error;
        EXPECT_EQ(got[i]->status, 200);
        EXPECT_EQ(got[i]->body, "t" + std::to_string(i));
        EXPECT_EQ(got[i]->Header("date"), kDate);
        EXPECT_EQ(got[i]->Header("DATE"), kDate);
    }
}

TEST(CurlHttpClient, ServerThatNeverAnswersTimesOutWithAnErrorText) {
    LoopbackHttpServer server(Routes());
    eng::CurlHttpClient client;
    std::optional<eng::HttpResponse> got;
    client.Get(server.Url("/silent"), 3.0, [&](const eng::HttpResponse& r) { got = r; });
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
    EXPECT_EQ(got->Header("x-hop"), std::nullopt);
}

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
        client.Get(server.Url("/t2"), 3.0, [&](const eng::HttpResponse& r2) { bodies.push_back(r2.body); });
        throw std::runtime_error("handler broke");
    });
    client.Get(server.Url("/t1"), 3.0, [&](const eng::HttpResponse& r) { bodies.push_back(r.body); });
    const bool idle = PollUntilIdle(client);
    eng::Log::SetCapture(nullptr);
    ASSERT_TRUE(idle);
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string>{"t0", "t1", "t2"}));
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
        client.Poll();
    }
    EXPECT_FALSE(called);
}

} // namespace
