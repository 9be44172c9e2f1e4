#pragma once

#include "engine/net/HttpClient.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// HttpClient over libcurl's multi interface: non-blocking, no threads of ours.
// Only http and https; TLS peers and host names are verified; redirects are
// followed (a few hops), never from https to plain http, and the headers
// reported are those of the last hop. A body is kept up to kMaxBodyBytes and
// the transfer stopped beyond; headers past kMaxHeaderBytes fail it.
class CurlHttpClient final : public HttpClient {
public:
    static constexpr size_t kMaxBodyBytes = 16 * 1024;
    static constexpr size_t kMaxHeaderBytes = 64 * 1024;

    // `caBundlePem`: the certificate authorities to trust instead of the
    // system's (a test server's); empty for the system's.
    explicit CurlHttpClient(std::string caBundlePem = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    int Get(const std::string& url, double timeoutSeconds, Callback done) override;
    void Poll() override;
    int InFlight() const override;

private:
    struct Transfer;

    void* multi_ = nullptr;
    std::string caBundlePem_;
    int nextId_ = 1;
    std::map<int, std::unique_ptr<Transfer>> active_;
    // Requests that failed before reaching libcurl; reported at the next Poll.
    std::vector<std::pair<Callback, HttpResponse>> failedEarly_;
};

} // namespace eng
