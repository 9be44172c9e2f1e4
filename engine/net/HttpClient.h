#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

// Outcome of one GET. `ok` is true when the transfer completed and the final
// status is below 400; otherwise `error` says why (transport error text, or
// "HTTP error <status>").
struct HttpResponse {
    bool ok = false;
    long status = 0;
    std::string error;
    std::string body;
    // The body went on past the client's cap: `body` holds its start and the
    // transfer was stopped there (status and headers are whole).
    bool bodyCut = false;
    // Headers of the final response, in arrival order, names as sent.
    std::vector<std::pair<std::string, std::string>> headers;

    // First header with this name (ASCII case-insensitive); nullopt when absent.
    std::optional<std::string> Header(std::string_view name) const;
};

// Asynchronous HTTP GET. Completions are delivered only from Poll(), on the
// thread that calls it (the frame thread), each callback exactly once.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    virtual ~HttpClient() = default;

    // Starts a GET and returns its request id (> 0). timeoutSeconds <= 0 means
    // no time-out. Never calls `done` from inside Get, even on failure.
    virtual int Get(const std::string& url, double timeoutSeconds, Callback done) = 0;
    // Advances transfers and calls the callbacks of those that finished.
    virtual void Poll() = 0;
    // Requests whose callbacks have not been called yet.
    virtual int InFlight() const = 0;

    // The shared client; a CurlHttpClient is made on first use unless one was set.
    static HttpClient& Main();
    // Replaces the shared client; nullptr goes back to the default.
    static void SetMain(std::shared_ptr<HttpClient> client);

protected:
    // Calls each callback with its response; a throwing callback is logged and
    // the rest still run.
    static void Deliver(std::vector<std::pair<Callback, HttpResponse>>& ready);
};

} // namespace eng
