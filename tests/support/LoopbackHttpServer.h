#pragma once

#include <atomic>
#include <map>
#include <string>
#include <string_view>
#include <thread>

// A tiny HTTP server on 127.0.0.1 (ephemeral port) for the HTTP client's tests.
// Each request path (query ignored) maps to a raw canned response; a request
// for a path with no route is accepted and read but never answered.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(std::map<std::string, std::string> routes);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Url(std::string_view pathAndQuery) const;
    // Requests read so far (answered or not).
    int RequestsSeen() const { return seen_.load(); }

    // A full response with status line, the given extra header lines and body.
    static std::string Response(std::string_view statusLine, std::string_view headerLines,
                                std::string_view body);

private:
    void Run();

    std::map<std::string, std::string> routes_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> seen_{0};
    std::thread thread_;
};
