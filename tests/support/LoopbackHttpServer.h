#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

// A tiny HTTP server on 127.0.0.1 (ephemeral port) for the HTTP client's tests.
// Each request path (query ignored) maps to a raw canned response; a request
// for a path with no route is accepted and read but never answered. With TLS
// on, it speaks https with a certificate for 127.0.0.1 made at start-up, which
// a client trusts through CaPem().
class LoopbackHttpServer {
public:
    // What one path answers: `response`, then, when `repeat` is not empty,
    // `repeat` again and again until the client goes away (an endless body).
    struct Route {
        Route(std::string r = {}, std::string rep = {}) : response(std::move(r)), repeat(std::move(rep)) {}
        Route(const char* r) : response(r) {}
        std::string response;
        std::string repeat;
    };
    enum class Tls { off, on };

    explicit LoopbackHttpServer(std::map<std::string, Route> routes, Tls tls = Tls::off);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port_; }
    // http://127.0.0.1:port/... (https:// with TLS on).
    std::string Url(std::string_view pathAndQuery) const;
    // Requests read so far (answered or not).
    int RequestsSeen() const { return seen_.load(); }
    // Bytes of the answers sent so far.
    long long BytesSent() const { return sent_.load(); }
    // The server's certificate (PEM); empty with TLS off.
    const std::string& CaPem() const;

    // A full response with status line, the given extra header lines and body.
    static std::string Response(std::string_view statusLine, std::string_view headerLines,
                                std::string_view body);

private:
    struct TlsState;
    struct Client;

    void Run();

    std::map<std::string, Route> routes_;
    std::unique_ptr<TlsState> tls_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> seen_{0};
    std::atomic<long long> sent_{0};
    std::thread thread_;
};
