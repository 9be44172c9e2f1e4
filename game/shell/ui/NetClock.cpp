/*
 * Asks several web servers for the time and keeps the first usable answer. RequestTime starts one
 * routine per endpoint; each reads the time from a response header and reports to OnRequestDone.
 * The first success calls onTimeReqCallBack, while failure is reported only when every endpoint
 * has failed. The callback has to be set before RequestTime, which calls it immediately if there
 * are no endpoints.
 */
#include "game/shell/ui/NetClock.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

namespace lingtai {

namespace chr = std::chrono;

namespace {

// A header that names GMT is read as RFC 1123; one that names UTC the same
// way with that zone name. Both are universal time.
constexpr std::string_view kGmtMarker = "GMT";
constexpr std::string_view kUtcMarker = "UTC";
constexpr int kZoneHours = 8;

std::string Upper(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters because toupper is undefined for negative values, which a
    // plain char can hold.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::vector<std::string> NetClock::configuredEndpoints;

const std::vector<std::string>& NetClock::DefaultEndpoints() {
    static const std::vector<std::string> urls = {
        "https://www.baidu.com/",
        "https://www.qq.com/",
        "https://www.aliyun.com/",
        "https://www.bing.com/",
    };
    return urls;
}

std::vector<std::string> NetClock::CleanEndpoints(const std::vector<std::string>& urls) {
    std::vector<std::string> out;
    for (const auto& u : urls) {
        if (u.empty()) continue;
        // rfind from position 0 is a prefix test, and it is case-sensitive.
        if (u.rfind("https://", 0) != 0 && u.rfind("http://", 0) != 0) {
            eng::LogError("time source '{}' ignored: only http(s) addresses are used", eng::Escaped(u));
            continue;
        }
        // Only accepted addresses count towards the limit, and a repeated address takes a place
        // each time.
        if (static_cast<int>(out.size()) == kMaxEndpoints) {
            eng::LogError("time source '{}' ignored: at most {} are used", eng::Escaped(u), kMaxEndpoints);
            continue;
        }
        out.push_back(u);
    }
    return out;
}

void NetClock::SetConfiguredEndpoints(std::vector<std::string> urls) { configuredEndpoints = CleanEndpoints(urls); }

NetClock::NetClock() : fetchedTime(DateTimeMin()) {
    // Configured addresses win over the stored setting, and the setting over the defaults. They
    // are copied here, so SetConfiguredEndpoints affects only clocks built after it.
    std::vector<std::string> urls = configuredEndpoints;
    if (urls.empty()) {
        std::istringstream in(eng::Settings::Main().GetString(kEndpointsSettingKey, ""));
        std::vector<std::string> stored;
        // The setting is a list separated by whitespace.
        for (std::string u; in >> u;) stored.push_back(u);
        urls = CleanEndpoints(stored);
    }
    if (urls.empty()) urls = DefaultEndpoints();
    endpoints = std::move(urls);
}

// Unlike the constructor, this does not fall back to the defaults: a list with no usable address
// leaves none, and RequestTime then reports failure.
void NetClock::SetEndpoints(std::vector<std::string> urls) { endpoints = CleanEndpoints(urls); }

void NetClock::Init() {}

void NetClock::RequestTime() {
    failCount = 0;
    if (endpoints.empty()) {
        eng::LogError("network time: no time source configured");
        FinishRequest(TimeRequestResult::fail);
        return;
    }
    for (const auto& url : endpoints) StartRoutine(MakeTimeRequest(url));
}

// The endpoint is taken by value because the coroutine goes on after the loop in RequestTime has
// ended.
eng::Routine NetClock::MakeTimeRequest(std::string endpoint) {
    eng::Completion<eng::HttpResponse> done;
    eng::HttpClient::Main().Get(endpoint, kRequestTimeoutSeconds,
                                [done](const eng::HttpResponse& r) { done.Complete(r); });
    eng::HttpResponse response = co_await done;
    std::optional<DateTime> parsed;
    if (response.ok) {
        auto header = response.Header(kHeaderName);
        if (header && !header->empty()) {
            DateTime t = ParseHeaderTime(*header);
            eng::LogInfo("network time from {}: '{}' -> {}", eng::Escaped(endpoint), eng::Escaped(*header),
                         FormatDateTime(t));
            parsed = t;
        } else {
            eng::LogInfo("network time from {}: no {} header", eng::Escaped(endpoint), kHeaderName);
        }
    } else {
        eng::LogInfo("network time from {} failed: {}", eng::Escaped(endpoint), eng::Escaped(response.error));
    }
    co_await eng::NextFrame();
    // DateTimeMin is ParseHeaderTime's mark for a header it could not use, so it counts as a
    // failure.
    if (parsed && *parsed != DateTimeMin()) {
        // Later successes still report but leave the stored time alone.
        if (!gotTime) {
            gotTime = true;
            fetchedTime = *parsed;
        }
        OnRequestDone(0);
    } else {
        OnRequestDone(-1);
    }
}

DateTime NetClock::ParseHeaderTime(std::string_view input) {
    std::string text(input);
    std::string_view zone;
    if (text.find(kGmtMarker) != std::string::npos) {
        // With GMT present, UTC is cut out so that the test below does not switch the zone and the
        // text is left with one zone name.
        for (size_t p; (p = text.find(kUtcMarker)) != std::string::npos;) text.erase(p, kUtcMarker.size());
        zone = kGmtMarker;
    }
    // This test ignores case, while the GMT test above does not.
    if (Upper(text).find(kUtcMarker) != std::string::npos) zone = kUtcMarker;
    if (!zone.empty()) {
        auto t = ParseRfc1123Date(text, zone);
        if (!t) {
            eng::LogError("network time: '{}' is not a {} date", eng::Escaped(text), zone);
            return DateTimeMin();
        }
        // Shifts universal time by eight hours: 12:00 becomes 20:00, and 20:00 becomes 04:00 the
        // next day.
        DateTime result = *t + chr::hours{kZoneHours};
        if (result > DateTimeMax()) {
            eng::LogError("network time: '{}' is beyond the last date a save can hold", eng::Escaped(text));
            return DateTimeMin();
        }
        eng::LogInfo("network time parsed: {}", FormatDateTime(result));
        return result;
    }
    // Without a zone the time is taken as it stands, with no eight-hour shift.
    auto t = ParseDateTime(text);
    eng::LogError("network time: '{}' names no zone; read as is", eng::Escaped(text));
    if (!t) {
        eng::LogError("network time: '{}' is not a date", eng::Escaped(text));
        return DateTimeMin();
    }
    return *t;
}

void NetClock::FinishRequest(TimeRequestResult result) {
    if (!onTimeReqCallBack) return;
    // Moved out and cleared before the call, so one request reports at most once and the callback
    // may itself set a new one and ask again.
    auto cb = std::move(onTimeReqCallBack);
    onTimeReqCallBack = nullptr;
    cb(result);
}

void NetClock::OnRequestDone(int code) {
    if (code == 0) {
        eng::LogInfo("network time: {}", FormatDateTime(fetchedTime));
        FinishRequest(TimeRequestResult::sucess);
        return;
    }
    ++failCount;
    // Read at each failure, so the endpoints must not change while requests are pending. With four
    // endpoints, one success and three failures stop at 3 and no failure is reported.
    const int total = static_cast<int>(endpoints.size());
    eng::LogInfo("network time: {} of {} requests failed", failCount, total);
    if (failCount == total) {
        eng::LogInfo("network time: every request failed");
        FinishRequest(TimeRequestResult::fail);
    }
}

}  // namespace lingtai
