#pragma once

#include "engine/net/HttpClient.h"

#include <map>
#include <memory>
#include <vector>

namespace eng {

// HttpClient over libcurl's multi interface: non-blocking, no threads of ours.
// Only http and https; TLS peers and host names are verified; redirects are
// followed (a few hops) and the headers reported are those of the last hop.
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    int Get(const std::string& url, double timeoutSeconds, Callback done) override;
    void Poll() override;
    int InFlight() const override;

private:
    struct Transfer;

    void* multi_ = nullptr;
    int nextId_ = 1;
    std::map<int, std::unique_ptr<Transfer>> active_;
    // Requests that failed before reaching libcurl; reported at the next Poll.
    std::vector<std::pair<Callback, HttpResponse>> failedEarly_;
};

} // namespace eng
