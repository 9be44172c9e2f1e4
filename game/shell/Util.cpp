/*
 * Implements the game's shared helpers for dates, saturating counters, number texts, random rolls
 * and balance curves. A number to show enters at FormatNum, which takes the format from
 * SoundManager and hands over to FormatNumAs; values from 1e8 on can then turn into scientific or
 * large-unit text. Seeds for the shared generator and for SpreadPoints come from ClockTicks, so
 * replacing the clock source fixes both. State that outlives a call is that clock source and the
 * cached system language.
 */
#include "game/shell/Util.h"

#include <algorithm>

#include <functional>

#include "engine/core/Log.h"
#include "game/shell/SoundManager.h"
#include "game/shell/TextTable.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace lingtai {
namespace {

// Number texts.
constexpr const char* kSciFormat = "{0}e{1}";          // mantissa, exponent
constexpr const char* kLargeUnitFormat = "{0}{1}";     // value in units, unit name
constexpr const char* kUnitNumberFormat = "{0}{1}";    // value in units, unit name
constexpr const char* kClockFormat = "{0:02}:{1:02}:{2:02}";
constexpr const char* kVersion = "1.0.0";
constexpr const char* kVersionLineFormat = "v{0} {1} {2}";

// The large units: unit i is worth kUnits[i] and named by text i of Txt::NumberUnits.
constexpr std::array<double, 7> kUnits = {1e8, 1e12, 1e16, 1e20, 1e24, 1e28, 1e32};

// TxtId<0> is checked at compile time, so a row can name only a single text without format slots,
// which PickWeightedText can show as it is.
struct WeightedText {
    TxtId<0> text;
    float weight;
};
constexpr std::array<WeightedText, 1> kPickedTexts = {{{Txt::MissingFileMotto, 100.0f}}};

// 100-ns ticks from 1 January of year 1 to 1 January 1970.
constexpr int64_t kTicksToUnixEpoch = 621355968000000000LL;

// A flag of its own is needed because Other can also be a real answer and so cannot mark an unread
// language.
bool languageRead = false;
eng::SystemLanguage cachedLanguage = eng::SystemLanguage::Other;

// Up to two decimals, trailing zeros dropped; halves go to even.
std::string Decimal(double v) {
    std::string s = fmt::format("{:.2f}", v);
    // Only inf and nan come without a point, and they pass unchanged. Otherwise 1.50 becomes 1.5,
    // while 2.00 shrinks to "2." and then loses the point too.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative such as -0.001 rounds to -0.00 and is stripped to -0, so its sign has to
    // go.
    if (s == "-0") s.erase(0, 1);  // "0"
    return s;
}

std::string Plain(double v) {
    return Decimal(v);
}

std::string Scientific(double v) {
    const std::string s = fmt::format("{:.2e}", v);
    const size_t e = s.find('e');
    if (e == std::string::npos) return s;  // inf, nan
    // atoi drops the plus sign and the leading zero: 123456789 prints as 1.23e+08 and ends up as
    // 1.23e8.
    const int exponent = std::atoi(s.c_str() + e + 1);
    return fmt::format(fmt::runtime(kSciFormat), s.substr(0, e), exponent);
}

// The format must take two arguments, the value text and the unit name. Being a parameter, it
// reaches fmt through fmt::runtime, so a mismatch shows only when the call runs.
std::string LargeUnit(double v, const char* format) {
    size_t row = 0;
    // Searches from the largest unit down, so the first hit is the biggest unit below v: 2.5e13
    // stops at row 1 (1e12) and shows 25. With no hit row stays 0, which turns exactly 1e8 into 1.
    for (size_t i = kUnits.size(); i-- > 0;) {
        if (v > kUnits[i]) {
            row = i;
            break;
        }
    }
    return fmt::format(fmt::runtime(format), Decimal(v / kUnits[row]),
                       TextTable::GetText(Txt::NumberUnits, static_cast<int>(row)));
}

// Returned by reference so that SetClockTicksSource can assign to it; being a local static, it is
// built on first use, whatever the start-up order.
std::function<int64_t()>& ClockOverride() {
    static std::function<int64_t()> f;
    return f;
}

int64_t ClockTicks() {
    if (ClockOverride()) return ClockOverride()();
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    const auto now = std::chrono::system_clock::now();
    const int64_t unixTicks = std::chrono::duration_cast<Ticks>(now.time_since_epoch()).count();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC, hence the factor of 10000000 ticks: UTC+8 adds 28800 s.
    // The result is local time and jumps when the zone or daylight saving changes.
    return unixTicks + kTicksToUnixEpoch + static_cast<int64_t>(local.tm_gmtoff) * 10000000LL;
}

}  // namespace

// ---- calendar ---------------------------------------------------------------

YearDay Util::SplitYearDay(int64_t days) {
    // Both parts count from zero: day 725 is year 2, day 5. Negative input truncates toward zero,
    // so -1 gives year 0, day -1.
    return {days / GetDaysPerYear(), days % GetDaysPerYear()};
}

// Packs a date into decimal digits: 12, 3, 4 becomes 120304. Month and day must stay within 0 to
// 99, or they spill into the next field and SplitDayNumber cannot recover them.
int Util::ToDayNumber(int year, int month, int day) {
    return year * 10000 + month * 100 + day;
}

DayParts Util::SplitDayNumber(int n) {
    return {n / 10000, (n % 10000) / 100, n % 100};
}

// ---- 64-bit counters ----------------------------------------------------------

int64_t Util::SatAdd(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) {
        // A sum overflows only when both operands have the same sign, so the sign of b alone tells
        // which limit was passed.
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return r;
}

int64_t Util::SatSub(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r)) {
        // A difference overflows only when the signs differ; taking away a negative b can only run
        // past the upper limit.
        return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return r;
}

int64_t Util::SatMul(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) {
        // After an overflow neither factor is zero, so comparing the signs is enough to pick the
        // limit.
        return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    }
    return r;
}

int32_t Util::ClampToInt(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t Util::SaturateToInt(double v) {
    if (std::isnan(v)) return 0;
    // The limits are tested before the cast because converting an out-of-range double to an
    // integer is undefined behaviour.
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int64_t Util::SaturateToLong(double v) {
    if (std::isnan(v)) return 0;
    // The bound is 2^63, since the largest int64_t has no exact double. The next double below it
    // still fits, so >= catches exactly the values that do not.
    if (v >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// ---- number texts -------------------------------------------------------------

std::string Util::FormatNum(double value) {
    // Scientific text is the fallback while no SoundManager exists.
    const NumberFormat format =
        SoundManager::Instance() != nullptr ? SoundManager::GetNumberFormat() : NumberFormat::kxjs;
    return FormatNumAs(value, format);
}

std::string Util::FormatNumAs(double value, NumberFormat format) {
    // Every negative value also takes this path and is written in full, whatever the format.
    if (value < 1e8) return Plain(value);
    switch (format) {
        case NumberFormat::yi: return LargeUnit(value, kLargeUnitFormat);
        case NumberFormat::kxjs: return Scientific(value);
        default: return Plain(value);
    }
}

std::string Util::FormatUnitNumber(double value) {
    if (value < 1e8) return Plain(value);
    return LargeUnit(value, kUnitNumberFormat);
}

double Util::BigNumToDouble(const BigNum& value) {
    return std::strtod(value.ToString().c_str(), nullptr);
}

std::string Util::FormatBigNum(const BigNum& value) {
    return FormatNum(BigNumToDouble(value));
}

std::string Util::FormatLong(int64_t value) {
    return FormatNum(static_cast<double>(value));
}

// Expects s >= 0. For 93784 the clock part is 02:03:04 and the day count 1; below 86400 the clock
// is returned alone.
std::string Util::FormatDuration(int64_t s) {
    const int64_t hours = (s % 86400) / 3600;
    const int64_t minutes = (s % 3600) / 60;
    const int64_t seconds = s % 60;
    std::string clock = fmt::format(fmt::runtime(kClockFormat), hours, minutes, seconds);
    if (s < 86400) return clock;
    return TextTable::Format(Txt::DurationDaysClock, s / 86400, clock);
}

std::string Util::GetVersion() {
    return kVersion;
}

std::string Util::GetVersionText() {
    return fmt::format(fmt::runtime(kVersionLineFormat), GetVersion(), TextTable::GetText(Txt::VersionMarker),
                       TextTable::GetText(Txt::VersionTrailer));
}

// ---- platform -------------------------------------------------------------------

eng::SystemLanguage Util::GetSystemLanguage() {
    // The system is asked once; a language changed later goes unnoticed until the cache is reset.
    if (!languageRead) {
        cachedLanguage = eng::System::GetLanguage();
        languageRead = true;
    }
    return cachedLanguage;
}

bool Util::IsChineseSystemLanguage() {
    return GetSystemLanguage() == eng::SystemLanguage::ChineseSimplified;
}

void Util::QuitApp() {
    eng::System::RequestQuit();
}

void Util::ResetSystemLanguageCacheForTests() {
    languageRead = false;
    cachedLanguage = eng::SystemLanguage::Other;
}

// ---- random -------------------------------------------------------------------------

int Util::RandomInt(eng::SeededRandom& rng, int min, int max) {
    return rng.Next(min, max);
}

double Util::RandomDouble(eng::SeededRandom& rng, double min, double max) {
    return min + (max - min) * rng.NextDouble();
}

void Util::SetClockTicksSource(std::function<int64_t()> source) { ClockOverride() = std::move(source); }

int64_t Util::GetClockTicks() { return ClockTicks(); }

void Util::ReseedRandom() {
    // The remainder is below 987654321, so the cast to int loses nothing.
    eng::Random::InitState(static_cast<int>(ClockTicks() % 987654321));
}

// Draws r from the total and returns the first entry whose running sum exceeds it: with weights 1
// and 3, r = 0.5 gives 0 and r = 2.5 gives 1. An entry of weight 0 leaves the sum unchanged and is
// passed over. An empty list also gives 0, so check for it before indexing.
int Util::PickWeightedIndex(const std::vector<float>& weights) {
    if (weights.size() < 2) return 0;
    float total = 0;
    for (float w : weights) total += w;
    const float r = eng::Random::Range(0.0f, total);
    float s = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        s += weights[i];
        if (r < s) return static_cast<int>(i);
    }
    // Reached when r is not below the final sum.
    return 0;
}

std::string Util::PickWeightedText() {
    std::vector<float> weights;
    for (const WeightedText& row : kPickedTexts) weights.push_back(row.weight);
    return TextTable::GetText(kPickedTexts[static_cast<size_t>(PickWeightedIndex(weights))].text);
}

std::optional<std::vector<int>> Util::SpreadPoints(int total, int slots, int cap) {
    if (total <= 0 || slots <= 0) return std::nullopt;
    std::vector<int> points(static_cast<size_t>(slots), 1);
    // Every slot keeps its minimum of 1 even when total is smaller: 3 points over 5 slots return
    // five ones, a sum of 5.
    if (total <= slots) return points;
    // This test must precede the loop, which would never end once all slots are full with points
    // left over. The product is taken in 64 bits so that it cannot overflow.
    if (static_cast<int64_t>(total) > static_cast<int64_t>(slots) * cap) {
        eng::LogError("SpreadPoints: {} points cannot fit {} slots of at most {}", total, slots, cap);
        return std::nullopt;
    }
    // A generator of its own leaves the shared random sequence where it was.
    eng::SeededRandom rng(static_cast<int>(ClockTicks() % std::numeric_limits<int>::max()));
    int remaining = total - slots;
    while (remaining > 0) {
        int& slot = points[static_cast<size_t>(rng.Next(0, slots))];
        // A full slot costs no point; the loop just rolls again.
        if (slot < cap) {
            ++slot;
            --remaining;
        }
    }
    return points;
}

// ---- curves and steps -------------------------------------------------------------------

float Util::Lerp(float x0, float y0, float x1, float y1, float x) {
    if (x1 == x0) return 0;
    return ((y1 - y0) / (x1 - x0)) * (x - x0) + y0;
}

double Util::LerpDouble(double x0, double y0, double x1, double y1, double x) {
    if (x1 == x0) return 0;
    return ((y1 - y0) / (x1 - x0)) * (x - x0) + y0;
}

// Computes 2^(c / (b - a)) - 1: 0 for c = 0 and 1 for c = b - a. a and b must differ.
float Util::ExpCurve(float a, float b, float c) {
    const float power = c / (b - a);
    const float p = static_cast<float>(std::pow(2.0, static_cast<double>(power)));
    return p - 1.0f;
}

// The logarithm of n + d to the base (n + b)^(1/c). With n = 2, b = 2, c = 2, d = 14 the base is 2
// and the result log2(16) = 4. A base of 1 has logarithm 0, so NaN is returned before the
// division.
float Util::LogCurve(int n, float b, float c, float d) {
    const float nb = static_cast<float>(n) + b;
    const float base = static_cast<float>(std::pow(static_cast<double>(nb), static_cast<double>(1.0f / c)));
    const float nd = static_cast<float>(n) + d;
    if (base == 1.0f) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(std::log(static_cast<double>(nd)) / std::log(static_cast<double>(base)));
}

float Util::LookupExtended(int i, float step, const std::vector<float>& table) {
    if (table.empty()) {
        eng::LogError("LookupExtended: empty table");
        return 0;
    }
    const int last = static_cast<int>(table.size()) - 1;
    // For the table {10, 20} with step 5, i = 4 reads the last entry and adds 3 steps: 20 + 15 =
    // 35.
    int index = i < last ? i : last;
    if (index < 0) {
        eng::LogError("LookupExtended: index {} below the table", i);
        index = 0;
    }
    const float extra = i > last ? static_cast<float>(i - last) * step : 0.0f;
    return table[static_cast<size_t>(index)] + extra;
}

// Returns how often the countdown c ran out within e ticks and what is then left. With c = 5, p =
// 10, e = 27 it fires at 5, 15 and 25: past is 22, fired 1 + 2 = 3, and 10 - 2 = 8 ticks remain.
// With a positive interval the remainder is at least 1, so a due countdown is not counted twice.
CountdownStep Util::TickCountdown(int64_t c, int64_t p, int64_t e) {
    if (p <= 0) {
        eng::LogError("TickCountdown: interval {} is not positive", p);
        return {0, c};
    }
    // The game never stores a countdown below zero; one read from a damaged
    // or forged save is simply due now, not due for ages of refills.
    if (c < 0) c = 0;
    if (e < c) return {0, SatSub(c, e)};
    if (e == c) return {1, p};
    const int64_t past = SatSub(e, c);
    const int64_t fired = 1 + past / p;
    const int firedInt = fired > INT_MAX ? INT_MAX : static_cast<int>(fired);
    return {firedInt, p - past % p};
}

BigNum Util::ToBigNum(double value) {
    if (std::isnan(value)) return BigNum();
    if (std::isinf(value)) return value > 0 ? BigNum::MaxValue() : BigNum::MinValue();
    const double whole = std::trunc(value);
    // Fractions such as -0.5 end here too, so a "-0" text never reaches Parse.
    if (whole == 0) return BigNum();
    // Every finite double is below 2^1024 and fits.
    return BigNum::Parse(fmt::format("{:.0f}", whole)).value_or(BigNum());
}

}  // namespace lingtai
