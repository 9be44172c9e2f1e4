/*
 * Asks one or more web servers for the time at once, reading it from a response header, and
 * converts between text and DateTime. RequestTime starts one MakeTimeRequest routine per endpoint;
 * each waits for its response, passes the header through ParseHeaderTime and ends in
 * OnRequestDone. FinishRequest then calls the waiting callback, either at the first success or at
 * the failure that brings failCount to the number of endpoints. DateTimeMin serves as the mark for
 * "no valid time". Install the callback before RequestTime, which with no endpoints reports
 * failure before it returns.
 */
#include "game/shell/NetClock.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>

namespace lingtai {

namespace chr = std::chrono;

namespace {

// A header that names GMT is read as RFC 1123; one that names UTC the same
// way with that zone name. Both are universal time.
constexpr std::string_view kGmtMarker = "GMT";
constexpr std::string_view kUtcMarker = "UTC";
// Added to a header date that names GMT or UTC, so 08:49:37 GMT is handed on as 16:49:37. A date
// without a zone gets no shift.
constexpr int kZoneHours = 8;

constexpr std::array<std::string_view, 7> kDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Reads exactly `digits` decimal digits at pos.
bool ReadDigits(std::string_view s, size_t& pos, int digits, int& out) {
    // A failed read leaves pos and out as they were. Since pos moves only past a complete match,
    // it stays within s.size(), which the substr in Expect needs in order not to throw.
    if (pos + static_cast<size_t>(digits) > s.size()) return false;
    int v = 0;
    for (int i = 0; i < digits; ++i) {
        char c = s[pos + static_cast<size_t>(i)];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    pos += static_cast<size_t>(digits);
    out = v;
    return true;
}

bool Expect(std::string_view s, size_t& pos, std::string_view lit) {
    if (s.substr(pos, lit.size()) != lit) return false;
    pos += lit.size();
    return true;
}

// Turns away dates the calendar lacks, such as 30 February, which MakeDateTime would roll over.
// Two digits can read as high as 99, hence the upper limits; ReadDigits yields no negatives. A
// leap second written as 60 is refused.
std::optional<DateTime> Checked(int y, int mo, int d, int h, int mi, int se) {
    chr::year_month_day ymd{chr::year{y}, chr::month{static_cast<unsigned>(mo)}, chr::day{static_cast<unsigned>(d)}};
    if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || se > 59) return std::nullopt;
    return MakeDateTime(y, mo, d, h, mi, se);
}

// "Sun, 06 Nov 1994 08:49:37 <zone>", names matched without regard to case;
// the day name must agree with the date.
std::optional<DateTime> ParseRfc1123(std::string_view s, std::string_view zone) {
    if (s.size() < 4) return std::nullopt;
    int dayName = -1;
    for (int i = 0; i < 7; ++i)
        if (EqualsNoCase(s.substr(0, 3), kDayNames[static_cast<size_t>(i)])) dayName = i;
    size_t pos = 3;
    int d = 0, y = 0, h = 0, mi = 0, se = 0;
    if (dayName < 0 || !Expect(s, pos, ", ") || !ReadDigits(s, pos, 2, d) || !Expect(s, pos, " ")) return std::nullopt;
    if (pos + 3 > s.size()) return std::nullopt;
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (EqualsNoCase(s.substr(pos, 3), kMonthNames[static_cast<size_t>(i)])) month = i + 1;
    pos += 3;
    if (month == 0 || !Expect(s, pos, " ") || !ReadDigits(s, pos, 4, y) || !Expect(s, pos, " ") ||
        !ReadDigits(s, pos, 2, h) || !Expect(s, pos, ":") || !ReadDigits(s, pos, 2, mi) || !Expect(s, pos, ":") ||
        !ReadDigits(s, pos, 2, se) || !Expect(s, pos, " "))
        return std::nullopt;
    if (!EqualsNoCase(s.substr(pos), zone)) return std::nullopt;
    auto t = Checked(y, month, d, h, mi, se);
    if (!t) return std::nullopt;
    // c_encoding counts Sunday as 0, so kDayNames has to begin with "Sun". 6 November 1994 was a
    // Sunday and gives 0, which agrees with "Sun"; with "Mon" the index is 1 and the date is
    // refused.
    chr::weekday wd{chr::floor<chr::days>(*t)};
    if (static_cast<int>(wd.c_encoding()) != dayName) return std::nullopt;
    return t;
}

}  // namespace

DateTime DateTimeMin() { return MakeDateTime(1, 1, 1); }

DateTime DateTimeMax() { return MakeDateTime(9999, 12, 31, 23, 59, 59); }

// Does no checking, and parts that run over are carried on: 30 February 2023 becomes 2 March, hour
// 24 the next midnight. Parsed input goes through Checked first.
DateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
    chr::sys_days days{chr::year{year} / chr::month{static_cast<unsigned>(month)} / chr::day{static_cast<unsigned>(day)}};
    return DateTime{chr::time_point_cast<chr::milliseconds>(days) + chr::hours{hour} + chr::minutes{minute} +
                    chr::seconds{second}};
}

std::string FormatDateTime(DateTime t) {
    t = std::clamp(t, DateTimeMin(), DateTimeMax());
    // Rounding down keeps the remainder non-negative for times before 1970 too. For 08:49:37 secs
    // is 31777: / 3600 gives 8, / 60 % 60 gives 49 and % 60 gives 37.
    auto days = chr::floor<chr::days>(t);
    chr::year_month_day ymd{days};
    auto secs = chr::duration_cast<chr::seconds>(t - days).count();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02lld:%02lld:%02lld", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                  static_cast<long long>(secs % 60));
    return buf;
}

// Takes "1994-11-06 08:49:37", or the same with a T in the middle, and nothing after the seconds:
// a fraction or a trailing Z gives nullopt.
std::optional<DateTime> ParseDateTime(std::string_view s) {
    size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (!ReadDigits(s, pos, 4, y) || !Expect(s, pos, "-") || !ReadDigits(s, pos, 2, mo) || !Expect(s, pos, "-") ||
        !ReadDigits(s, pos, 2, d))
        return std::nullopt;
    if (pos >= s.size() || (s[pos] != ' ' && s[pos] != 'T')) return std::nullopt;
    ++pos;
    if (!ReadDigits(s, pos, 2, h) || !Expect(s, pos, ":") || !ReadDigits(s, pos, 2, mi) || !Expect(s, pos, ":") ||
        !ReadDigits(s, pos, 2, se) || pos != s.size())
        return std::nullopt;
    return Checked(y, mo, d, h, mi, se);
}

// Packs 6 November 1994 into 19941106, so later days compare greater. The difference of two such
// numbers is not a count of days.
int DayNumberOf(DateTime t) {
    chr::year_month_day ymd{chr::floor<chr::days>(t)};
    return static_cast<int>(ymd.year()) * 10000 + static_cast<int>(static_cast<unsigned>(ymd.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(ymd.day()));
}

// ---------------------------------------------------------------------------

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

// Keeps the order and any duplicates, each of which takes one of the kMaxEndpoints places. The
// prefix test is case-sensitive, and empty entries are dropped without a log line.
std::vector<std::string> NetClock::CleanEndpoints(const std::vector<std::string>& urls) {
    std::vector<std::string> out;
    for (const auto& u : urls) {
        if (u.empty()) continue;
        if (u.rfind("https://", 0) != 0 && u.rfind("http://", 0) != 0) {
            eng::LogError("time source '{}' ignored: only http(s) addresses are used", eng::Escaped(u));
            continue;
        }
        if (static_cast<int>(out.size()) == kMaxEndpoints) {
            eng::LogError("time source '{}' ignored: at most {} are used", eng::Escaped(u), kMaxEndpoints);
            continue;
        }
        out.push_back(u);
    }
    return out;
}

void NetClock::SetConfiguredEndpoints(std::vector<std::string> urls) { configuredEndpoints = CleanEndpoints(urls); }

// Sources in order of precedence: the configured list, the setting split at white space, the
// defaults. A setting whose entries are all rejected counts as empty and gives way to the
// defaults.
NetClock::NetClock() : fetchedTime(DateTimeMin()) {
    std::vector<std::string> urls = configuredEndpoints;
    if (urls.empty()) {
        std::istringstream in(eng::Settings::Main().GetString(kEndpointsSettingKey, ""));
        std::vector<std::string> stored;
        for (std::string u; in >> u;) stored.push_back(u);
        urls = CleanEndpoints(stored);
    }
    if (urls.empty()) urls = DefaultEndpoints();
    endpoints = std::move(urls);
}

// Unlike the constructor, this does not fall back to the defaults. OnRequestDone compares
// failCount with the current size of this list, so the list must not change while requests are
// out.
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

// The endpoint is taken by value because the coroutine is suspended while it waits, and a
// reference to the caller's string could dangle by then.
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
    if (parsed && *parsed != DateTimeMin()) {
        // Only the first valid answer is stored. Later ones still report success, but
        // FinishRequest has emptied the callback by then and returns.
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
        // A header with both markers is read as GMT: each upper-case UTC is cut out, so the next
        // test does not find it. That test ignores case, while the search for GMT does not.
        for (size_t p; (p = text.find(kUtcMarker)) != std::string::npos;) text.erase(p, kUtcMarker.size());
        zone = kGmtMarker;
    }
    if (Upper(text).find(kUtcMarker) != std::string::npos) zone = kUtcMarker;
    if (!zone.empty()) {
        auto t = ParseRfc1123(text, zone);
        if (!t) {
            eng::LogError("network time: '{}' is not a {} date", eng::Escaped(text), zone);
            return DateTimeMin();
        }
        DateTime result = *t + chr::hours{kZoneHours};
        // The shift carries 9999-12-31 16:00:00 universal time, and anything later, past the end
        // of the year 9999.
        if (result > DateTimeMax()) {
            eng::LogError("network time: '{}' is beyond the last date a save can hold", eng::Escaped(text));
            return DateTimeMin();
        }
        eng::LogInfo("network time parsed: {}", FormatDateTime(result));
        return result;
    }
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
    // The callback is taken out before it runs, so it is called once per installation, and one
    // that installs a successor does not have it wiped afterwards.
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
    const int total = static_cast<int>(endpoints.size());
    eng::LogInfo("network time: {} of {} requests failed", failCount, total);
    // With four endpoints the fourth failure reports. Once one has succeeded at most three can
    // fail, so no failure follows a success.
    if (failCount == total) {
        eng::LogInfo("network time: every request failed");
        FinishRequest(TimeRequestResult::fail);
    }
}

}  // namespace lingtai
