/*
 * Converts between calendar text and millisecond time points. Both parsers move one position
 * through the text with ReadDigits and Expect, which advance it only on success, then pass the
 * numbers to Checked for range tests before MakeDateTime builds the result. Malformed text gives
 * nullopt rather than an exception.
 */
#include "game/shell/DateTime.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace lingtai {

namespace chr = std::chrono;

namespace {

// Sunday comes first so that an index equals weekday::c_encoding(), which ParseRfc1123Date
// compares it with.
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

// Reads exactly `digits` decimal digits at pos.
bool ReadDigits(std::string_view s, size_t& pos, int digits, int& out) {
    // Failure leaves pos and out untouched. Signs and spaces are not digits, so a value read here
    // is never negative.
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
    // pos may equal the size, where substr gives an empty view and the match fails; beyond the
    // size substr would throw, so callers must keep pos in bounds.
    if (s.substr(pos, lit.size()) != lit) return false;
    pos += lit.size();
    return true;
}

std::optional<DateTime> Checked(int y, int mo, int d, int h, int mi, int se) {
    chr::year_month_day ymd{chr::year{y}, chr::month{static_cast<unsigned>(mo)}, chr::day{static_cast<unsigned>(d)}};
    // ok() rejects month 0 and dates such as 2023-02-29 but accepts year 0, hence the separate
    // test. The time needs no lower bounds because ReadDigits yields no negatives. A leap second,
    // written as 60, is refused.
    if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || se > 59) return std::nullopt;
    return MakeDateTime(y, mo, d, h, mi, se);
}

}  // namespace

DateTime DateTimeMin() { return MakeDateTime(1, 1, 1); }

DateTime DateTimeMax() { return MakeDateTime(9999, 12, 31, 23, 59, 59); }

DateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
    // Nothing is validated here: hour 24 simply lands on the next day's midnight. Parsed text goes
    // through Checked first.
    chr::sys_days days{chr::year{year} / chr::month{static_cast<unsigned>(month)} / chr::day{static_cast<unsigned>(day)}};
    return DateTime{chr::time_point_cast<chr::milliseconds>(days) + chr::hours{hour} + chr::minutes{minute} +
                    chr::seconds{second}};
}

std::string FormatDateTime(DateTime t) {
    // Years outside 1 to 9999 would not fit the four-digit field that ParseDateTime reads.
    t = std::clamp(t, DateTimeMin(), DateTimeMax());
    // floor gives the midnight at or before t even for times before 1970, so the remainder is
    // never negative; 3661 seconds of it print as 01:01:01.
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

std::optional<DateTime> ParseDateTime(std::string_view s) {
    size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (!ReadDigits(s, pos, 4, y) || !Expect(s, pos, "-") || !ReadDigits(s, pos, 2, mo) || !Expect(s, pos, "-") ||
        !ReadDigits(s, pos, 2, d))
        return std::nullopt;
    if (pos >= s.size() || (s[pos] != ' ' && s[pos] != 'T')) return std::nullopt;
    ++pos;
    // The final size test refuses trailing text, such as a fraction or a zone.
    if (!ReadDigits(s, pos, 2, h) || !Expect(s, pos, ":") || !ReadDigits(s, pos, 2, mi) || !Expect(s, pos, ":") ||
        !ReadDigits(s, pos, 2, se) || pos != s.size())
        return std::nullopt;
    return Checked(y, mo, d, h, mi, se);
}

int DayNumberOf(DateTime t) {
    chr::year_month_day ymd{chr::floor<chr::days>(t)};
    // 2024-03-05 becomes 20240305, so the numbers sort in date order.
    return static_cast<int>(ymd.year()) * 10000 + static_cast<int>(static_cast<unsigned>(ymd.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(ymd.day()));
}

// "Sun, 06 Nov 1994 08:49:37 <zone>", names matched without regard to case;
// the day name must agree with the date.
std::optional<DateTime> ParseRfc1123Date(std::string_view s, std::string_view zone) {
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
    // The whole remainder must be the zone, so extra text after it is refused too.
    if (!EqualsNoCase(s.substr(pos), zone)) return std::nullopt;
    auto t = Checked(y, month, d, h, mi, se);
    if (!t) return std::nullopt;
    chr::weekday wd{chr::floor<chr::days>(*t)};
    // 6 November 1994 was a Sunday, encoded as 0, so only "Sun" is accepted with that date.
    if (static_cast<int>(wd.c_encoding()) != dayName) return std::nullopt;
    return t;
}

}  // namespace lingtai
