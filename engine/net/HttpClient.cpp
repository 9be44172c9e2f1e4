/*
 * Holds what the HTTP clients share: header lookup, the slot with the main client, and the
 * delivery loop that implementations call from Poll.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/net/CurlHttpClient.h"

#include <cctype>
#include <exception>

namespace eng {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter where char is signed: tolower is undefined for negative values other
        // than EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::shared_ptr<HttpClient>& MainSlot() {
    static std::shared_ptr<HttpClient> slot;
    return slot;
}

} // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoreCase(key, name)) return value;
    }
    return std::nullopt;
}

HttpClient& HttpClient::Main() {
    auto& slot = MainSlot();
    // Also the way back after SetMain(nullptr). A reference from Main lasts only while the slot,
    // or another shared_ptr, holds that client.
    if (!slot) slot = std::make_shared<CurlHttpClient>();
    return *slot;
}

void HttpClient::SetMain(std::shared_ptr<HttpClient> client) { MainSlot() = std::move(client); }

void HttpClient::Deliver(std::vector<std::pair<Callback, HttpResponse>>& ready) {
    for (auto& [done, response] : ready) {
        // A request made without a callback just ends here; calling an empty std::function would
        // throw.
        if (!done) continue;
        try {
            done(response);
        } catch (const std::exception& e) {
            LogError("http: completion handler failed: {}", e.what());
        } catch (...) {
            LogError("http: completion handler failed");
        }
    }
}

} // namespace eng
