#pragma once
// Game-wide helpers: constants, calendar, number texts, random rolls and
// balance curves.
#include "engine/core/Random.h"
#include "engine/core/System.h"
#include "game/shell/BigNum.h"
#include "game/shell/ShellTypes.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lingtai {

struct YearDay {
    int64_t year = 0;
    int64_t day = 0;
};

struct DayParts {
    int year = 0;
    int month = 0;
    int day = 0;
};

struct CountdownStep {
    int fired = 0;
    int64_t countdown = 0;
};

class Util {
public:
    Util() = delete;

    // The whole text as one decimal number of T (integers: an optional '-' and
    // digits; nothing before or after). A value T cannot hold does not read,
    // nor does an infinite or NaN float. `out` changes only on success. Every
    // save reader parses its numbers through this.
    template <typename T>
    static bool ParseNumber(std::string_view text, T& out) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        if (text.empty()) return false;
        T v{};
        const char* end = text.data() + text.size();
        const auto [p, ec] = std::from_chars(text.data(), end, v);
        if (ec != std::errc() || p != end) return false;
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(v)) return false;
        }
        out = v;
        return true;
    }

    // ---- constants --------------------------------------------------------
    static int GetDaysPerYear() { return 360; }
    static int GetBaseTickRate() { return 10; }
    static int GetRateScale() { return 36; }
    static int GetGuaJiMinBigLvl() { return 4; }
    // Real seconds one block of 360 ticks takes at `rate` ticks per second.
    static float GetSecondsPerBlock(int rate) { return 360.0f / static_cast<float>(rate); }
    static float GetBatchSeconds() { return 1.0f; }

    // ---- calendar ---------------------------------------------------------
    static YearDay SplitYearDay(int64_t days);
    static int ToDayNumber(int year, int month, int day);
    static DayParts SplitDayNumber(int dayNumber);

    // ---- 64-bit counters --------------------------------------------------
    // Addition, subtraction and product that stick at the 64-bit limits.
    static int64_t SatAdd(int64_t a, int64_t b);
    static int64_t SatSub(int64_t a, int64_t b);
    static int64_t SatMul(int64_t a, int64_t b);
    // The nearest 32-bit value.
    static int32_t ClampToInt(int64_t v);
    // Truncates toward zero; NaN gives 0, out of range gives the nearest limit.
    static int64_t SaturateToLong(double v);
    static int32_t SaturateToInt(double v);

    // ---- number texts -----------------------------------------------------
    static std::string FormatNum(double value);
    static std::string FormatNumAs(double value, NumberFormat format);
    static std::string FormatUnitNumber(double value);
    static std::string FormatBigNum(const BigNum& value);
    static std::string FormatBigNumText(const BigNum& value) { return FormatBigNum(value); }
    static std::string FormatLong(int64_t value);
    static std::string FormatLongText(int64_t value) { return FormatLong(value); }
    static std::string FormatDouble(double value) { return FormatNum(value); }
    static std::string FormatDuration(int64_t seconds);
    static std::string GetVersion();
    static std::string GetVersionText();
    // The big number's decimal text read as a double (±inf beyond its range).
    static double BigNumToDouble(const BigNum& value);

    // ---- platform ---------------------------------------------------------
    static eng::SystemLanguage GetSystemLanguage();
    static bool IsChineseSystemLanguage();
    static void QuitApp();
    static void ResetSystemLanguageCacheForTests();

    // ---- random -----------------------------------------------------------
    // [min, max).
    static int RandomInt(eng::SeededRandom& rng, int min, int max);
    // min + (max - min) * [0, 1).
    static double RandomDouble(eng::SeededRandom& rng, double min, double max);
    // Reseeds the shared generator from the local clock.
    static void ReseedRandom();
    // The local clock in 100 ns ticks since 1 January of year 1 (the source of
    // every clock reseed). Tests replace it to make generated content repeatable;
    // an empty function restores the real clock.
    static int64_t GetClockTicks();
    static void SetClockTicksSource(std::function<int64_t()> source);
    static int PickWeightedIndex(const std::vector<float>& weights);
    static std::string PickWeightedText();
    // Spreads `total` points over `slots` entries of at least 1 and at most
    // `cap`. Nothing for total <= 0 or slots <= 0; refused (nothing, error
    // logged) when total > slots * cap, which cannot be spread.
    static std::optional<std::vector<int>> SpreadPoints(int total, int slots, int cap);

    // ---- curves and steps ---------------------------------------------------
    // Straight line through two points, not clamped; 0 when x0 == x1.
    static float Lerp(float x0, float y0, float x1, float y1, float x);
    static double LerpDouble(double x0, double y0, double x1, double y1, double x);
    static float ExpCurve(float a, float b, float c);
    static float LogCurve(int n, float b, float c, float d);
    // table[min(i, last)] + (i - last) * step beyond the last entry.
    static float LookupExtended(int i, float step, const std::vector<float>& table);
    // A periodic countdown (interval p > 0) advanced by `elapsed` ticks.
    static CountdownStep TickCountdown(int64_t countdown, int64_t interval, int64_t elapsed);
    // Truncated toward zero; NaN gives 0, ±inf the BigNum limits.
    static BigNum ToBigNum(double value);
};

}  // namespace lingtai
