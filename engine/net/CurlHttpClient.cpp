#include "engine/net/CurlHttpClient.h"

#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <string_view>

namespace eng {

namespace {

constexpr long kMaxRedirects = 5;
constexpr const char* kProtocols = "http,https";
constexpr const char* kSecureProtocols = "https";

bool IsHttps(std::string_view url) {
    constexpr std::string_view scheme = "https:";
    if (url.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (rc != CURLE_OK) LogError("http: curl_global_init failed: {}", curl_easy_strerror(rc));
    });
}

long TimeoutMs(double seconds) {
    if (!std::isfinite(seconds) || !(seconds > 0)) return 0; // no time-out
    const double ms = std::min(seconds * 1000.0, 2.0e9);
    return std::max(1L, static_cast<long>(ms));
}

std::string_view Trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

} // namespace

struct CurlHttpClient::Transfer {
    int id = 0;
    CURL* easy = nullptr;
    Callback done;
    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    size_t headerBytes = 0;
    bool headersTooLarge = false;

    // Keeps the body up to the cap; answering less than was given stops the
    // transfer.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const size_t n = size * count;
        std::string& body = self->response.body;
        const size_t room = kMaxBodyBytes - body.size();
        if (n > room) {
            body.append(data, room);
            self->response.bodyCut = true;
            return 0;
        }
        body.append(data, n);
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const std::string_view line(data, size * count);
        self->headerBytes += line.size();
        if (self->headerBytes > kMaxHeaderBytes) {
            self->headersTooLarge = true;
            return 0;
        }
        if (line.rfind("HTTP/", 0) == 0) {
            // A new response starts (after a redirect or an interim 1xx):
            // only the last one's headers are reported.
            self->response.headers.clear();
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            const auto name = Trim(line.substr(0, colon));
            if (!name.empty())
                self->response.headers.emplace_back(std::string(name),
                                                    std::string(Trim(line.substr(colon + 1))));
        }
        return size * count;
    }
};

CurlHttpClient::CurlHttpClient(std::string caBundlePem) : caBundlePem_(std::move(caBundlePem)) {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) LogError("http: curl_multi_init failed; requests will fail");
}

CurlHttpClient::~CurlHttpClient() {
    for (auto& [id, transfer] : active_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
        curl_easy_cleanup(transfer->easy);
    }
    active_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

int CurlHttpClient::Get(const std::string& url, double timeoutSeconds, Callback done) {
    const int id = nextId_++;
    const auto failEarly = [&](std::string why) {
        HttpResponse r;
        r.error = std::move(why);
        failedEarly_.emplace_back(std::move(done), std::move(r));
        return id;
    };
    if (!multi_) return failEarly("HTTP client unavailable");

    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->done = std::move(done);
    CURL* easy = curl_easy_init();
    if (!easy) {
        done = std::move(transfer->done);
        return failEarly("could not start the request");
    }
    transfer->easy = easy;
    Transfer* t = transfer.get();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, TimeoutMs(timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
    // What was asked over TLS stays on TLS through every redirect.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(url) ? kSecureProtocols : kProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBundlePem_.empty()) {
        curl_blob blob{caBundlePem_.data(), caBundlePem_.size(), CURL_BLOB_NOCOPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }

    const CURLMcode rc = curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    if (rc != CURLM_OK) {
        curl_easy_cleanup(easy);
        done = std::move(transfer->done);
        return failEarly(curl_multi_strerror(rc));
    }
    active_.emplace(id, std::move(transfer));
    return id;
}

void CurlHttpClient::Poll() {
    // Gather every finished request before calling anyone back: a callback
    // may start new requests.
    std::vector<std::pair<Callback, HttpResponse>> ready;
    ready.swap(failedEarly_);

    if (!active_.empty()) {
        CURLM* multi = static_cast<CURLM*>(multi_);
        int running = 0;
        const CURLMcode rc = curl_multi_perform(multi, &running);
        if (rc != CURLM_OK) LogError("http: curl_multi_perform failed: {}", curl_multi_strerror(rc));

        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            const CURLcode result = msg->data.result;
            char* priv = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &priv);
            auto* t = reinterpret_cast<Transfer*>(priv);
            auto it = t ? active_.find(t->id) : active_.end();
            curl_multi_remove_handle(multi, easy);
            if (it == active_.end()) {
                curl_easy_cleanup(easy);
                continue;
            }

            HttpResponse& r = t->response;
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            r.status = status;
            if (result == CURLE_WRITE_ERROR && r.bodyCut) {
                // Stopped by us at the cap: the response itself arrived.
                r.ok = status < 400;
                if (!r.ok) r.error = "HTTP error " + std::to_string(status);
                LogInfo("http: body cut at {} bytes", kMaxBodyBytes);
            } else if (t->headersTooLarge) {
                r.ok = false;
                r.error = "response headers beyond " + std::to_string(kMaxHeaderBytes) + " bytes";
            } else if (result != CURLE_OK) {
                r.ok = false;
                r.error = t->errorBuffer[0] ? std::string(t->errorBuffer)
                                            : std::string(curl_easy_strerror(result));
            } else if (status >= 400) {
                r.ok = false;
                r.error = "HTTP error " + std::to_string(status);
            } else {
                r.ok = true;
            }
            curl_easy_cleanup(easy);
            t->easy = nullptr;
            ready.emplace_back(std::move(t->done), std::move(r));
            active_.erase(it);
        }
    }
    Deliver(ready);
}

int CurlHttpClient::InFlight() const {
    return static_cast<int>(active_.size() + failedEarly_.size());
}

} // namespace eng
