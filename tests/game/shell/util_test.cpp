/*
 * Checks the stateless helpers of Util: number and duration texts, calendar splits, saturating
 * arithmetic, strict number parsing, random picks, curves and countdown steps. Most tests are
 * tables of inputs and expected results, walked in a loop that prints the failing input. Text
 * tests run under a fixture that loads the Chinese texts first. The helpers touch process-wide
 * state in places (text table, shared random generator, system language cache, quit flag, clock
 * source, log capture), so tests that set it either reset it before use or put it back before they
 * end.
 */
#include "game/shell/Util.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/System.h"
#include "game/shell/SoundManager.h"
#include "game/shell/TextTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>
#include <optional>

namespace lingtai {
namespace {

using NF = NumberFormat;

// The unit names and the day format come from the shipped texts.
class UtilFormatTest : public ::testing::Test {
protected:
    // The asset root has to be set before the language load, which takes its texts from there.
    void SetUp() override {
        eng::Assets::SetRoot(LINGTAI_TEST_ASSETS_DIR);
        TextTable::LoadLanguage(LanguageId::cn);
    }
    // The table is static, so without this the Chinese texts would stay loaded for tests outside
    // this fixture.
    void TearDown() override { TextTable::Clear(); }
};

// Pins the exact texts per format, because a small change in rounding or in a unit limit would
// show up directly on screen.
TEST_F(UtilFormatTest, NumberTextAcrossFormatsAndUnits) {
    struct Case {
        double value;
        NF format;
        const char* text;
    };
    // A unit applies once the value passes it: 1.5e12 / 1e12 gives 1.5兆, while exactly 1e12 stays
    // 1e12 / 1e8 = 10000亿. The lowest unit differs, since exactly 1e8 already reads 1亿. Past the
    // last unit the count simply grows: 1e40 / 1e32 = 100000000沟. Negative values get neither
    // units nor an exponent. Scientific text rounds before it settles the exponent, so 9.999e20
    // becomes 1.00e21. Both 0.125 and 0.375 are exact in binary, so they are true ties for the
    // rounding rule, and -0.001 must not leave a minus sign before the zero.
    const Case cases[] = {
        {99999999.9, NF::yi, "99999999.9"},
        {100000000, NF::yi, "1亿"},
        {1e12, NF::yi, "10000亿"},  // strictly above a unit only
        {1.5e12, NF::yi, "1.5兆"},
        {2e16, NF::yi, "2京"},
        {1e16, NF::yi, "10000兆"},
        {2.5e20, NF::yi, "2.5垓"},
        {3e24, NF::yi, "3秭"},
        {4.5e28, NF::yi, "4.5穰"},
        {0.125, NF::nohandle, "0.12"},  // halves to even
        {0.375, NF::kxjs, "0.38"},
        {5e32, NF::yi, "5沟"},
        {1e40, NF::yi, "100000000沟"},
        {-5e9, NF::yi, "-5000000000"},
        {-5e9, NF::kxjs, "-5000000000"},
        {1234.5, NF::kxjs, "1234.5"},
        {0.004, NF::nohandle, "0"},
        {-0.001, NF::nohandle, "0"},
        {100000000, NF::kxjs, "1.00e8"},
        {1.23456e9, NF::kxjs, "1.23e9"},
        {9.999e20, NF::kxjs, "1.00e21"},
        {1e9, NF::nohandle, "1000000000"},
        {1e9, NF::NULL_, "1000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Util::FormatNumAs(c.value, c.format), c.text) << c.value << " as " << static_cast<int>(c.format);
    }
}

TEST_F(UtilFormatTest, FormattersThatFollowTheSetting) {
    // A manager left behind by another test could bring its own format setting and change the
    // texts below, so the test stops here rather than report misleading mismatches.
    ASSERT_EQ(SoundManager::Instance(), nullptr);  // no manager: scientific
    EXPECT_EQ(Util::FormatNum(5e8), "5.00e8");
    EXPECT_EQ(Util::FormatDouble(42), "42");
    // INT64_MAX is 9223372036854775807, which two decimals cut to 9.22 with exponent 18.
    EXPECT_EQ(Util::FormatLong(INT64_MAX), "9.22e18");
    EXPECT_EQ(Util::FormatLongText(-7), "-7");
    EXPECT_EQ(Util::FormatBigNum(BigNum::FromLong(123456789)), "1.23e8");
    EXPECT_EQ(Util::FormatBigNumText(BigNum::FromLong(-3)), "-3");
    // The unit form whatever the setting.
    EXPECT_EQ(Util::FormatUnitNumber(1e9), "10亿");
    // Below 1e8 no unit applies, so the digits come out plain.
    EXPECT_EQ(Util::FormatUnitNumber(12345), "12345");
    // The largest BigNum lies beyond the range of double, and the conversion must yield infinity
    // instead of failing.
    EXPECT_TRUE(std::isinf(Util::BigNumToDouble(BigNum::MaxValue())));
}

TEST_F(UtilFormatTest, Duration) {
    struct Case {
        int64_t s;
        const char* text;
    };
    // The day part appears only from 86400 seconds up, so 86399 still reads 23:59:59. 90061 is
    // 86400 + 3600 + 60 + 1, hence one day and 01:01:01. The day count is not padded, but the
    // three clock fields keep two digits.
    for (const Case& c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{86399, "23:59:59"},
                          Case{86400, "1天 00:00:00"}, Case{90061, "1天 01:01:01"},
                          Case{10 * 86400 + 3600, "10天 01:00:00"}}) {
        EXPECT_EQ(Util::FormatDuration(c.s), c.text);
    }
    // Only containment is checked, so the wording around the version number may change freely.
    EXPECT_NE(Util::GetVersionText().find(Util::GetVersion()), std::string::npos);
}

TEST(UtilCalendarTest, SplitsAndDayNumbers) {
    struct YD {
        int64_t days, year, day;
    };
    // A year has 360 days here: 719 = 1 * 360 + 359. Negative counts truncate toward zero as C++
    // division does, so -721 gives year -2 and day -1, and -1 stays in year 0 with day -1.
    for (const YD& c : {YD{719, 1, 359}, YD{-1, 0, -1}, YD{360, 1, 0}, YD{0, 0, 0}, YD{-721, -2, -1}}) {
        const YearDay yd = Util::SplitYearDay(c.days);
        EXPECT_EQ(yd.year, c.year) << c.days;
        EXPECT_EQ(yd.day, c.day) << c.days;
    }
    const auto [y, m, d] = Util::SplitDayNumber(10203);
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    EXPECT_EQ((std::tuple{y, m, d}), std::make_tuple(1, 2, 3));
    // The packing is year * 10000 + month * 100 + day, so a number below 10000 has year 0: 123
    // splits into 0, 1 and 23.
    const DayParts p = Util::SplitDayNumber(123);
    EXPECT_EQ((std::tuple{p.year, p.month, p.day}), std::make_tuple(0, 1, 23));
    EXPECT_EQ(Util::ToDayNumber(1, 2, 3), 10203);
    // Splitting must undo the packing even with two-digit months and days.
    const DayParts q = Util::SplitDayNumber(Util::ToDayNumber(2024, 12, 31));
    EXPECT_EQ((std::tuple{q.year, q.month, q.day}), std::make_tuple(2024, 12, 31));
    // The two results fit 360 divided by the argument: 360 / 10 = 36 and 360 / 40 = 9. Both are
    // exact as floats, so plain equality is enough.
    EXPECT_EQ(Util::GetSecondsPerBlock(10), 36.0f);
    EXPECT_EQ(Util::GetSecondsPerBlock(40), 9.0f);
}

TEST(UtilCountersTest, SaturatingAdditionAndConversion) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(Util::SatAdd(kMax, 1), kMax);
    // The plain sum would pass the limit by 5. Signed overflow is undefined in C++, so the limit
    // has to be detected without relying on wraparound.
    EXPECT_EQ(Util::SatAdd(kMax - 5, 10), kMax);
    EXPECT_EQ(Util::SatAdd(kMin, -1), kMin);
    // Operands of opposite sign cannot overflow, so the true sum comes back even when both are at
    // their limits.
    EXPECT_EQ(Util::SatAdd(kMax, kMin), -1);
    EXPECT_EQ(Util::SatAdd(40, -2), 38);

    struct Case {
        double v;
        int64_t want;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // 9223372036854775808.0 is 2^63, one past the largest int64_t, which double cannot represent;
    // a check written as greater than the limit would let it through to an undefined cast. -2^63
    // is exactly the minimum and therefore valid. Fractions drop toward zero, NaN becomes 0, and
    // the literal 9007199254740993.0 (2^53 + 1) is already rounded to 2^53 before the call.
    for (const Case& c : {Case{std::nan(""), 0}, Case{inf, kMax}, Case{-inf, kMin}, Case{1e19, kMax},
                          Case{-1e19, kMin}, Case{9223372036854775808.0, kMax},
                          Case{-9223372036854775808.0, kMin}, Case{1.9, 1}, Case{-1.9, -1},
                          Case{9007199254740993.0, 9007199254740992LL}}) {
        EXPECT_EQ(Util::SaturateToLong(c.v), c.want) << c.v;
    }
}

TEST(UtilCountersTest, ToBigNum) {
    char buf[400];
    // The double nearest 1e300 is not the round power of ten, so the expected digits are printed
    // from the same double. They take 301 characters, which fit the buffer.
    std::snprintf(buf, sizeof buf, "%.0f", 1e300);
    struct Case {
        double v;
        std::string text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Conversion cuts the fraction toward zero and never shows a negative zero: -0.9 and -0.0 both
    // read "0". Large values must keep the exact integer the double holds, not a rounded decimal.
    for (const Case& c : {Case{0.9, "0"}, Case{-0.9, "0"}, Case{-0.0, "0"}, Case{-2.5, "-2"}, Case{7, "7"},
                          Case{1e20, "100000000000000000000"}, Case{1e300, buf}, Case{-1e300, std::string("-") + buf},
                          Case{std::nan(""), "0"}}) {
        EXPECT_EQ(Util::ToBigNum(c.v).ToString(), c.text) << c.v;
    }
    // Infinity has no digits to convert, so it lands on the limits of BigNum, while NaN above
    // becomes 0.
    EXPECT_EQ(Util::ToBigNum(inf), BigNum::MaxValue());
    EXPECT_EQ(Util::ToBigNum(-inf), BigNum::MinValue());
    // The largest finite double is about 1.8e308, which has 309 digits and must convert in full
    // rather than saturate.
    EXPECT_EQ(Util::ToBigNum(std::numeric_limits<double>::max()).ToString().size(), 309u);
}

TEST(UtilPlatformTest, ChineseOnlyForSimplifiedAndCachedForTheRun) {
    using L = eng::SystemLanguage;
    // The order matters: Other comes last, and the check of the cached value after the loop relies
    // on it.
    for (auto [lang, chinese] : {std::pair{L::ChineseTraditional, false}, std::pair{L::ChineseSimplified, true},
                                 std::pair{L::Other, false}}) {
        // Without the reset the first language read would answer for the later rows too.
        Util::ResetSystemLanguageCacheForTests();
        eng::System::SetLanguageOverride(lang);
        EXPECT_EQ(Util::IsChineseSystemLanguage(), chinese);
        EXPECT_EQ(Util::GetSystemLanguage(), lang);
    }
    eng::System::SetLanguageOverride(L::ChineseSimplified);
    EXPECT_EQ(Util::GetSystemLanguage(), L::Other);  // read once per run
    // Both the override and the cached language are dropped, so later tests do not inherit a
    // forced language.
    eng::System::SetLanguageOverride(std::nullopt);
    lingtai::Util::ResetSystemLanguageCacheForTests();

    // The flag is cleared first so that the check proves QuitApp raised it, and again afterwards
    // so the request does not leak into later tests.
    eng::System::ClearQuit();
    lingtai::Util::QuitApp();
    EXPECT_TRUE(eng::System::QuitRequested());
    eng::System::ClearQuit();
}

// Every save number goes through this: each type takes exactly its range.
TEST(UtilXmlTest, ParseNumberTakesOnlyWhatTheTypeHolds) {
    // An empty optional means the parse has to fail for that type.
    struct Case {
        const char* text;
        std::optional<int32_t> i32;
        std::optional<int64_t> i64;
    };
    // The rows sit on each limit and one step past it. 4294967296 is 2^32, which a narrowing cast
    // would turn into 0, so the range must be checked before the value is stored. A leading space
    // is refused as well as empty text.
    const Case cases[] = {
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min(), -2147483648LL},
        {"2147483648", std::nullopt, 2147483648LL},
        {"4294967296", std::nullopt, 4294967296LL},
        {"-2147483649", std::nullopt, -2147483649LL},
        {"9223372036854775807", std::nullopt, std::numeric_limits<int64_t>::max()},
        {"9223372036854775808", std::nullopt, std::nullopt},
        {"-9223372036854775809", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // The 7 is a marker: a refused text must leave the target untouched, which value_or(7)
        // checks below.
        int32_t a = 7;
        int64_t b = 7;
        EXPECT_EQ(Util::ParseNumber(c.text, a), c.i32.has_value()) << c.text;
        EXPECT_EQ(a, c.i32.value_or(7)) << c.text;
        EXPECT_EQ(Util::ParseNumber(c.text, b), c.i64.has_value()) << c.text;
        EXPECT_EQ(b, c.i64.value_or(7)) << c.text;
    }
    // Common number parsers accept these words or turn 1e999 into infinity; a non-finite value
    // must not get in.
    for (const char* bad : {"inf", "-inf", "nan", "1e999", "infinity"}) {
        double d = 7;
        EXPECT_FALSE(Util::ParseNumber(bad, d)) << bad;
        EXPECT_EQ(d, 7) << bad;
    }
    double d = 0;
    // The largest finite double is still a valid value, so the refusal of infinity must not cut
    // into the range.
    EXPECT_TRUE(Util::ParseNumber("1.7976931348623157e308", d));
    EXPECT_EQ(d, std::numeric_limits<double>::max());
}

// ---- random ---------------------------------------------------------------------

TEST(UtilRandomTest, PickWeightedIndex) {
    // Fewer than two weights: no draw from the shared generator.
    eng::Random::InitState(77);
    // Keeps the first value of this seed. If the next value after the reseed and the two short
    // picks is the same, the picks used up no draw.
    const float first = eng::Random::Value();
    eng::Random::InitState(77);
    EXPECT_EQ(Util::PickWeightedIndex({}), 0);
    EXPECT_EQ(Util::PickWeightedIndex({5.0f}), 0);
    EXPECT_EQ(eng::Random::Value(), first);

    eng::Random::InitState(12345);
    std::vector<int> counts(3, 0);
    // Weights 1 and 3 give index 0 about 4000 / 4 = 1000 hits, with a standard deviation near 27,
    // so the bounds of 850 and 1150 are wide. A weight of 0 must never be picked, even in last
    // place.
    for (int i = 0; i < 4000; ++i) ++counts[static_cast<size_t>(Util::PickWeightedIndex({1.0f, 3.0f, 0.0f}))];
    EXPECT_EQ(counts[2], 0);
    EXPECT_GT(counts[0], 850);
    EXPECT_LT(counts[0], 1150);
    EXPECT_EQ(counts[0] + counts[1], 4000);
    EXPECT_FALSE(Util::PickWeightedText().empty());
}

TEST(UtilRandomTest, SeededRanges) {
    eng::SeededRandom rng(99);
    // The lower bound is included and the upper one is not, for both the int and the double form.
    for (int i = 0; i < 500; ++i) {
        const int v = Util::RandomInt(rng, -3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        const double d = Util::RandomDouble(rng, 2.0, 2.5);
        ASSERT_GE(d, 2.0);
        ASSERT_LT(d, 2.5);
    }
    // Two generators with the same seed must agree, so results depend on nothing but the generator
    // passed in.
    eng::SeededRandom a(5), b(5);
    EXPECT_EQ(Util::RandomDouble(a, 0, 10), Util::RandomDouble(b, 0, 10));
}

TEST(UtilRandomTest, SpreadPoints) {
    const std::vector<int> ones(5, 1);
    // Each slot gets at least one point, so 3 points over 5 slots still give five ones, and the
    // sum may exceed the total.
    EXPECT_EQ(Util::SpreadPoints(3, 5, 7), ones);
    EXPECT_EQ(Util::SpreadPoints(5, 5, 7), ones);
    EXPECT_EQ(Util::SpreadPoints(0, 5, 7), std::nullopt);
    EXPECT_EQ(Util::SpreadPoints(5, 0, 7), std::nullopt);
    EXPECT_EQ(Util::SpreadPoints(-1, 5, 7), std::nullopt);
    // With enough points the sum must be exact. 10 points with a cap of 2 is the tightest case, as
    // 5 * 2 fills each slot; 300 with 9999 leaves the cap without effect.
    for (auto [total, cap] : {std::pair{12, 12}, std::pair{10, 2}, std::pair{300, 9999}}) {
        auto p = Util::SpreadPoints(total, 5, cap);
        ASSERT_TRUE(p.has_value()) << total;
        ASSERT_EQ(p->size(), 5u);
        EXPECT_EQ(std::accumulate(p->begin(), p->end(), 0), total);
        for (int v : *p) {
            EXPECT_GE(v, 1);
            EXPECT_LE(v, cap);
        }
    }
    // More points than the slots can hold would never finish: refused.
    std::vector<std::string> lines;
    eng::Log::SetCapture(&lines);
    // Five slots of at most 2 hold 10 points, so 11 cannot be placed. The call must refuse and log
    // an error instead of looping.
    EXPECT_EQ(Util::SpreadPoints(11, 5, 2), std::nullopt);
    EXPECT_EQ(Util::SpreadPoints(6, 5, 0), std::nullopt);
    // The capture points at a local vector, so it has to be released before the test returns.
    eng::Log::SetCapture(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][0], 'E');
}

// ---- curves and steps --------------------------------------------------------------

TEST(UtilCurveTest, LinesAndCurves) {
    // The line runs through (0, 0.5) and (20, 1) and is not clamped: the slope is 0.5 / 20 =
    // 0.025, so 40 gives 0.5 + 1 = 1.5 and -20 gives 0.
    EXPECT_FLOAT_EQ(Util::Lerp(0, 0.5f, 20, 1, 40), 1.5f);
    EXPECT_FLOAT_EQ(Util::Lerp(0, 0.5f, 20, 1, -20), 0.0f);
    // Two points at the same position have no slope; the result is 0 rather than a division by
    // zero.
    EXPECT_EQ(Util::Lerp(3, 1, 3, 9, 100), 0.0f);
    EXPECT_DOUBLE_EQ(Util::LerpDouble(0, 0.5, 20, 1, 40), 1.5);
    EXPECT_EQ(Util::LerpDouble(1, 2, 1, 3, 4), 0.0);

    EXPECT_FLOAT_EQ(Util::ExpCurve(0, 1, 1), 1.0f);
    EXPECT_FLOAT_EQ(Util::ExpCurve(1, 3, 1), std::sqrt(2.0f) - 1.0f);
    // c * ln(n + d) / ln(n + b): 3 * ln 64 / ln 8.
    EXPECT_FLOAT_EQ(Util::LogCurve(6, 2, 3, 58), 6.0f);
    // ln(0 + 1) is 0, and the expected result is NaN, not the infinity that a bare division would
    // give.
    EXPECT_TRUE(std::isnan(Util::LogCurve(0, 1, 1, 5)));  // base 1
}

TEST(UtilCurveTest, LookupExtended) {
    const std::vector<float> table = {1, 2, 3, 4, 5, 6, 7, 8};
    // Index 7 is the last entry, 8. Beyond it each step adds 0.5, so index 10 gives 8 + 3 * 0.5 =
    // 9.5. Negative indexes take the first entry, and an empty table gives 0.
    EXPECT_FLOAT_EQ(Util::LookupExtended(10, 0.5f, table), 9.5f);
    EXPECT_FLOAT_EQ(Util::LookupExtended(7, 0.5f, table), 8.0f);
    EXPECT_FLOAT_EQ(Util::LookupExtended(2, 0.5f, table), 3.0f);
    EXPECT_FLOAT_EQ(Util::LookupExtended(-4, 0.5f, table), 1.0f);
    EXPECT_FLOAT_EQ(Util::LookupExtended(3, 0.5f, {}), 0.0f);
}

TEST(UtilCurveTest, TickCountdown) {
    struct Case {
        int64_t c, p, e;
        int fired;
        int64_t next;
    };
    // Trace of {10, 5, 12}: ten units use up the countdown and fire once, the other 2 come off the
    // new interval, leaving 3. With 20 the remaining 10 fire twice more, and the countdown
    // restarts at 5 instead of resting at 0. A count too large for int stops at its maximum. In
    // the last row the overdue countdown fires once, then 18000 / 30 = 600 more make 601;
    // subtracting from the int64_t minimum directly would overflow.
    const Case cases[] = {
        {10, 5, 3, 0, 7},  {10, 5, 10, 1, 5}, {10, 5, 12, 1, 3}, {10, 5, 20, 3, 5},
        {10, 5, 0, 0, 10}, {1, 1, 1000, 1000, 1}, {10, 5, 14, 1, 1},
        {1, 1, std::numeric_limits<int64_t>::max(), std::numeric_limits<int>::max(), 1},
        {10, 0, 50, 0, 10},  // a broken interval fires nothing and keeps the countdown
        // A countdown below zero (only a forged save holds one) is due now.
        {-5, 5, 3, 1, 2}, {std::numeric_limits<int64_t>::min(), 30, 18000, 601, 30},
    };
    for (const Case& c : cases) {
        const CountdownStep s = Util::TickCountdown(c.c, c.p, c.e);
        EXPECT_EQ(s.fired, c.fired) << c.c << "," << c.p << "," << c.e;
        EXPECT_EQ(s.countdown, c.next) << c.c << "," << c.p << "," << c.e;
    }
}

}  // namespace
}  // namespace lingtai

// Stands outside the lingtai namespace, hence the qualified names.
TEST(UtilRandomTest, ReseedFollowsTheClockSource) {
    // Generated content is repeatable once the reseed clock is fixed.
    lingtai::Util::SetClockTicksSource([] { return int64_t{638000000000000123}; });
    lingtai::Util::ReseedRandom();
    const int a = eng::Random::Range(0, 1000000);
    lingtai::Util::ReseedRandom();
    const int b = eng::Random::Range(0, 1000000);
    EXPECT_EQ(a, b);
    // Shows how the seed is derived: the clock ticks modulo 987654321, which keeps it within 32
    // bits. Seeding by hand with that remainder must reproduce the same draw.
    eng::Random::InitState(638000000000000123 % 987654321);
    EXPECT_EQ(eng::Random::Range(0, 1000000), a);
    // The source is global, so an empty function is set to stop the fixed time from reaching other
    // tests.
    lingtai::Util::SetClockTicksSource({});
    EXPECT_NE(lingtai::Util::GetClockTicks(), 638000000000000123);
}
