#pragma once

#include "engine/net/HttpClient.h"

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eng {

// HttpClient for tests. Responses are queued per URL and handed out, one per
// request in order, by Poll(). A request whose URL has nothing queued (and no
// default response) stays pending until a response is queued; held URLs stay
// pending until released.
class FakeHttpClient final : public HttpClient {
public:
    struct Request {
        int id = 0;
        std::string url;
        double timeoutSeconds = 0;
    };

    int Get(const std::string& url, double timeoutSeconds, Callback done) override;
    void Poll() override;
    int InFlight() const override;

    void QueueResponse(const std::string& url, HttpResponse response);
    // Answer for any request with nothing queued for its URL; nullopt clears it.
    void SetDefaultResponse(std::optional<HttpResponse> response);
    // Held requests are not answered by Poll until released.
    void Hold(const std::string& url);
    void Release(const std::string& url);
    void HoldAll(bool hold);

    // Every Get made so far, in call order.
    const std::vector<Request>& Requests() const { return requests_; }

    // Convenience responses.
    static HttpResponse Ok(std::vector<std::pair<std::string, std::string>> headers,
                           std::string body = {}, long status = 200);
    static HttpResponse Failure(std::string error, long status = 0);

private:
    struct Pending {
        Request request;
        Callback done;
    };

    std::vector<Request> requests_;
    std::vector<Pending> pending_;
    std::map<std::string, std::deque<HttpResponse>> queued_;
    std::optional<HttpResponse> default_;
    std::set<std::string> held_;
    bool holdAll_ = false;
    int nextId_ = 1;
};

} // namespace eng
