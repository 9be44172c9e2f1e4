#include "game/shell/Util.h"

#include <algorithm>

#include <functional>

#include "engine/core/Log.h"
#include "game/shell/SoundManager.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <set>
#include <sstream>

namespace lingtai {
namespace {

// Number texts.
constexpr const char* kSciFormat = "{0}e{1}";          // mantissa, exponent
constexpr const char* kLargeUnitFormat = "{0}{1}";     // value in units, unit name
constexpr const char* kUnitNumberFormat = "{0}{1}";    // value in units, unit name
constexpr const char* kClockFormat = "{0:02}:{1:02}:{2:02}";
constexpr const char* kDayFormat = "{0}天 {1}";        // whole days, clock text
constexpr const char* kVersion = "1.0.0";
constexpr const char* kVersionLineFormat = "v{0} {1} {2}";
constexpr const char* kVersionMarker = "单机版";
constexpr const char* kVersionTrailer = "适度游戏益脑，沉迷游戏伤身";

struct UnitRow {
    double value;
    const char* name;
};
constexpr std::array<UnitRow, 7> kUnits = {{
    {1e8, "亿"}, {1e12, "兆"}, {1e16, "京"}, {1e20, "垓"}, {1e24, "秭"}, {1e28, "穰"}, {1e32, "沟"},
}};

struct WeightedText {
    const char* text;
    float weight;
};
constexpr std::array<WeightedText, 1> kPickedTexts = {{{"道心坚定，仙途可期", 100.0f}}};

// 100-ns ticks from 1 January of year 1 to 1 January 1970.
constexpr int64_t kTicksToUnixEpoch = 621355968000000000LL;

bool languageRead = false;
eng::SystemLanguage cachedLanguage = eng::SystemLanguage::Other;

// Up to two decimals, trailing zeros dropped; halves go to even.
std::string Decimal(double v) {
    std::string s = fmt::format("{:.2f}", v);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

std::string Plain(double v) {
    return Decimal(v);
}

std::string Scientific(double v) {
    const std::string s = fmt::format("{:.2e}", v);
    const size_t e = s.find('e');
    if (e == std::string::npos) return s;  // inf, nan
    const int exponent = std::atoi(s.c_str() + e + 1);
    return fmt::format(fmt::runtime(kSciFormat), s.substr(0, e), exponent);
}

std::string LargeUnit(double v, const char* format) {
    size_t row = 0;
    for (size_t i = kUnits.size(); i-- > 0;) {
        if (v > kUnits[i].value) {
            row = i;
            break;
        }
    }
    return fmt::format(fmt::runtime(format), Decimal(v / kUnits[row].value), kUnits[row].name);
}

// The element's text, printed through pugixml so every text is escaped.
std::string PrintElement(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.first_child().print(out, "", pugi::format_raw);
    return out.str();
}

std::optional<std::string> WriteJoined(std::string_view tag, const std::string& joined) {
    pugi::xml_document doc;
    doc.append_child(std::string(tag).c_str()).text().set(joined.c_str());
    return PrintElement(doc);
}

template <typename T>
std::optional<std::string> WriteNumberList(std::string_view tag, const std::vector<T>& values) {
    if (values.empty()) return std::nullopt;
    std::string joined;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i != 0) joined.push_back(Util::kListSeparator);
        joined += std::to_string(values[i]);
    }
    return WriteJoined(tag, joined);
}

std::vector<std::string_view> SplitKeepEmpty(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(Util::kListSeparator, start);
        if (comma == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

template <typename T>
bool ReadNumberList(pugi::xml_node element, std::vector<T>& values) {
    values.clear();
    if (!element) return true;
    const std::string_view text = element.text().get();
    if (text.empty()) return true;
    for (std::string_view part : SplitKeepEmpty(text)) {
        T v{};
        if (!Util::ParseNumber(part, v)) {
            eng::LogError("list <{}>: bad number '{}'", element.name(), part);
            values.clear();
            return false;
        }
        values.push_back(v);
    }
    return true;
}

template <typename V, typename ToText>
std::optional<std::string> WriteDict(std::string_view tag, const std::map<int, V>& dict, ToText toText) {
    if (dict.empty()) return std::nullopt;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(std::string(tag).c_str());
    for (const auto& [key, value] : dict) {
        pugi::xml_node entry = root.append_child(Util::kDictEntryTag);
        entry.append_attribute(Util::kDictKeyAttr).set_value(std::to_string(key).c_str());
        entry.append_attribute(Util::kDictValueAttr).set_value(toText(value).c_str());
    }
    return PrintElement(doc);
}

template <typename V, typename FromText>
bool ReadDict(pugi::xml_node element, std::map<int, V>& dict, FromText fromText) {
    dict.clear();
    if (!element) return true;
    for (pugi::xml_node entry : element.children()) {
        if (entry.type() != pugi::node_element) continue;
        int key = 0;
        const std::string_view keyText = entry.attribute(Util::kDictKeyAttr).value();
        std::optional<V> value = fromText(std::string_view(entry.attribute(Util::kDictValueAttr).value()));
        if (!Util::ParseNumber(keyText, key) || !value) {
            eng::LogError("dictionary <{}>: bad entry", element.name());
            dict.clear();
            return false;
        }
        if (!dict.emplace(key, std::move(*value)).second) {
            eng::LogError("dictionary <{}>: key {} repeated", element.name(), key);
            dict.clear();
            return false;
        }
    }
    return true;
}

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
    return unixTicks + kTicksToUnixEpoch + static_cast<int64_t>(local.tm_gmtoff) * 10000000LL;
}

}  // namespace

// ---- calendar ---------------------------------------------------------------

YearDay Util::SplitYearDay(int64_t days) {
    return {days / GetDaysPerYear(), days % GetDaysPerYear()};
}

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
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return r;
}

int64_t Util::SatSub(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r)) {
        return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return r;
}

int64_t Util::SatMul(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) {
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
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int64_t Util::SaturateToLong(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// ---- number texts -------------------------------------------------------------

std::string Util::FormatNum(double value) {
    const NumberFormat format =
        SoundManager::Instance() != nullptr ? SoundManager::GetNumberFormat() : NumberFormat::kxjs;
    return FormatNumAs(value, format);
}

std::string Util::FormatNumAs(double value, NumberFormat format) {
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

std::string Util::FormatDuration(int64_t s) {
    const int64_t hours = (s % 86400) / 3600;
    const int64_t minutes = (s % 3600) / 60;
    const int64_t seconds = s % 60;
    std::string clock = fmt::format(fmt::runtime(kClockFormat), hours, minutes, seconds);
    if (s < 86400) return clock;
    return fmt::format(fmt::runtime(kDayFormat), s / 86400, clock);
}

std::string Util::GetVersion() {
    return kVersion;
}

std::string Util::GetVersionText() {
    return fmt::format(fmt::runtime(kVersionLineFormat), GetVersion(), kVersionMarker, kVersionTrailer);
}

// ---- platform -------------------------------------------------------------------

eng::SystemLanguage Util::GetSystemLanguage() {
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

// ---- XML lists and dictionaries ---------------------------------------------------

std::optional<std::string> Util::WriteIntList(std::string_view tag, const std::vector<int>& values) {
    return WriteNumberList(tag, values);
}

std::optional<std::string> Util::WriteLongList(std::string_view tag, const std::vector<int64_t>& values) {
    return WriteNumberList(tag, values);
}

std::optional<std::string> Util::WriteStringList(std::string_view tag, const std::vector<std::string>& values) {
    if (values.empty()) return std::nullopt;
    std::string joined;
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i].find(kListSeparator) != std::string::npos) {
            eng::LogError("list <{}>: text '{}' contains the separator and will not read back whole", tag,
                          values[i]);
        }
        if (i != 0) joined.push_back(kListSeparator);
        joined += values[i];
    }
    return WriteJoined(tag, joined);
}

bool Util::ReadIntList(pugi::xml_node element, std::vector<int>& values) {
    return ReadNumberList(element, values);
}

bool Util::ReadLongList(pugi::xml_node element, std::vector<int64_t>& values) {
    return ReadNumberList(element, values);
}

bool Util::ReadStringList(pugi::xml_node element, std::vector<std::string>& values) {
    values.clear();
    if (!element) return true;
    const std::string_view text = element.text().get();
    if (text.empty()) return true;
    for (std::string_view part : SplitKeepEmpty(text)) values.emplace_back(part);
    return true;
}

std::optional<std::string> Util::WriteIntLongDict(std::string_view tag, const std::map<int, int64_t>& dict) {
    return WriteDict(tag, dict, [](int64_t v) { return std::to_string(v); });
}

std::optional<std::string> Util::WriteIntBigNumDict(std::string_view tag, const std::map<int, BigNum>& dict) {
    return WriteDict(tag, dict, [](const BigNum& v) { return v.ToString(); });
}

bool Util::ReadIntLongDict(pugi::xml_node element, std::map<int, int64_t>& dict) {
    return ReadDict(element, dict, [](std::string_view text) -> std::optional<int64_t> {
        int64_t v = 0;
        if (!Util::ParseNumber(text, v)) return std::nullopt;
        return v;
    });
}

bool Util::ReadIntBigNumDict(pugi::xml_node element, std::map<int, BigNum>& dict) {
    return ReadDict(element, dict, [](std::string_view text) { return BigNum::Parse(text); });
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
    eng::Random::InitState(static_cast<int>(ClockTicks() % 987654321));
}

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
    return 0;
}

std::string Util::PickWeightedText() {
    std::vector<float> weights;
    for (const WeightedText& row : kPickedTexts) weights.push_back(row.weight);
    return kPickedTexts[static_cast<size_t>(PickWeightedIndex(weights))].text;
}

std::optional<std::vector<int>> Util::SpreadPoints(int total, int slots, int cap) {
    if (total <= 0 || slots <= 0) return std::nullopt;
    std::vector<int> points(static_cast<size_t>(slots), 1);
    if (total <= slots) return points;
    if (static_cast<int64_t>(total) > static_cast<int64_t>(slots) * cap) {
        eng::LogError("SpreadPoints: {} points cannot fit {} slots of at most {}", total, slots, cap);
        return std::nullopt;
    }
    eng::SeededRandom rng(static_cast<int>(ClockTicks() % std::numeric_limits<int>::max()));
    int remaining = total - slots;
    while (remaining > 0) {
        int& slot = points[static_cast<size_t>(rng.Next(0, slots))];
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

float Util::ExpCurve(float a, float b, float c) {
    const float power = c / (b - a);
    const float p = static_cast<float>(std::pow(2.0, static_cast<double>(power)));
    return p - 1.0f;
}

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
    int index = i < last ? i : last;
    if (index < 0) {
        eng::LogError("LookupExtended: index {} below the table", i);
        index = 0;
    }
    const float extra = i > last ? static_cast<float>(i - last) * step : 0.0f;
    return table[static_cast<size_t>(index)] + extra;
}

CountdownStep Util::TickCountdown(int64_t c, int64_t p, int64_t e) {
    if (p <= 0) {
        eng::LogError("TickCountdown: interval {} is not positive", p);
        return {0, c};
    }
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
    if (whole == 0) return BigNum();
    // Every finite double is below 2^1024 and fits.
    return BigNum::Parse(fmt::format("{:.0f}", whole)).value_or(BigNum());
}

}  // namespace lingtai
