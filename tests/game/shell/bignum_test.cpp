#include "game/shell/BigNum.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lingtai {
namespace {

BigNum N(int64_t v) { return BigNum::FromLong(v); }

BigNum P(const std::string& text) {
    auto v = BigNum::Parse(text);
    EXPECT_TRUE(v.has_value()) << text;
    return v.value_or(BigNum());
}

// 2^bits by repeated doubling (independent of Parse and ToString).
BigNum Pow2(int bits) {
    BigNum r = N(1);
    for (int i = 0; i < bits; ++i) r = r + r;
    return r;
}

void ExpectCanonical(const BigNum& v) {
    if (v.IsNegative()) {
        EXPECT_EQ(v.Length(), 96);
    } else {
        EXPECT_TRUE(v.Length() == 1 || v.Word(v.Length() - 1) != 0) << v;
        for (int i = v.Length(); i < 96; ++i) ASSERT_EQ(v.Word(i), 0u) << "word " << i << " of " << v;
    }
}

TEST(BigNumTest, FromLongCanonicalForms) {
    const BigNum minusOne = N(-1);
    EXPECT_EQ(minusOne.Length(), 96);
    for (int i = 0; i < 96; ++i) EXPECT_EQ(minusOne.Word(i), 0xFFFFFFFFu);
    const BigNum zero = minusOne + N(1);
    EXPECT_TRUE(zero.IsZero());
    EXPECT_EQ(zero.Length(), 1);

    struct Case {
        int64_t v;
        int length;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, "0"},
        {1, 1, "1"},
        {0xFFFFFFFFLL, 1, "4294967295"},
        {0x100000000LL, 2, "4294967296"},
        {INT64_MAX, 2, "9223372036854775807"},
        {-2, 96, "-2"},
        {INT64_MIN, 96, "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        const BigNum v = N(c.v);
        EXPECT_EQ(v.Length(), c.length) << c.v;
        EXPECT_EQ(v.ToString(), c.text);
        EXPECT_EQ(BigNum::FromInt(static_cast<int32_t>(c.v)), N(static_cast<int32_t>(c.v)));
    }
}

TEST(BigNumTest, SubtractionBelowZeroGivesTwosComplement) {
    const BigNum r = N(3) - N(5);
    EXPECT_EQ(r.Length(), 96);
    EXPECT_EQ(r.ToString(), "-2");
    EXPECT_EQ(r, N(-2));
    ExpectCanonical(r);
}

TEST(BigNumTest, LimitsAndOverflow) {
    const BigNum max = BigNum::MaxValue();
    const BigNum min = BigNum::MinValue();
    EXPECT_EQ(max, Pow2(3070) - N(1) + Pow2(3070));
    EXPECT_EQ(min, -Pow2(3070) - Pow2(3070));
    EXPECT_EQ(min + max, N(-1));

    const std::vector<std::pair<const char*, std::function<BigNum()>>> overflows = {
        {"max + 1", [&] { return max + N(1); }},
        {"1 + max", [&] { return N(1) + max; }},
        {"min - 1", [&] { return min - N(1); }},
        {"max - (-1)", [&] { return max - N(-1); }},
        {"0 - min", [&] { return N(0) - min; }},
        {"-min", [&] { return -min; }},
        {"min + min", [&] { return min + min; }},
        {"2^3070 * 2", [&] { return Pow2(3070) * N(2); }},
        {"min * -1", [&] { return min * N(-1); }},
        {"-1 * min", [&] { return N(-1) * min; }},
        {"min * 2", [&] { return min * N(2); }},
        {"50 words * 50 words", [&] { return Pow2(49 * 32) * Pow2(49 * 32); }},
        {"max * max", [&] { return max * max; }},
        {"min / -1", [&] { return min / N(-1); }},
    };
    for (const auto& [name, op] : overflows) EXPECT_THROW(op(), BigNumOverflow) << name;

    // Results that just fit.
    EXPECT_EQ(max - max, N(0));
    EXPECT_EQ(min - N(-1), min + N(1));
    EXPECT_EQ(-Pow2(3070) * N(2), min);
    EXPECT_EQ(Pow2(3070) * N(-2), min);
    EXPECT_EQ(min * N(1), min);
    EXPECT_EQ(Pow2(1535) * Pow2(1535), Pow2(3070));
    // A 96-word operand times a one-word operand: the last carry just stays inside.
    EXPECT_EQ(Pow2(3040) * N(2), Pow2(3041));
    EXPECT_EQ(Pow2(3040) * N(0x7FFFFFFF), (Pow2(3070) - Pow2(3040)) + Pow2(3070));
    EXPECT_THROW(Pow2(3040) * N(0x80000000LL), BigNumOverflow);
    EXPECT_THROW(Pow2(3040) * N(0x100000000LL), BigNumOverflow);
    EXPECT_EQ(min / N(1), min);
    EXPECT_EQ(min / N(2), -Pow2(3070));
    EXPECT_EQ(min / max, N(-1));
    EXPECT_EQ(-max, min + N(1));
}

TEST(BigNumTest, DivisionTruncatesTowardZero) {
    struct Case {
        int64_t a, b, q;
    };
    const Case cases[] = {
        {-7, 2, -3}, {7, -2, -3}, {-7, -2, 3}, {7, 2, 3}, {3, 7, 0}, {-3, 7, 0},
        {5, 0, 0},   {-5, 0, 0},  {0, 0, 0},   {0, 3, 0}, {1LL << 40, 3, 366503875925LL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(N(c.a) / N(c.b), N(c.q)) << c.a << " / " << c.b;
    }
    EXPECT_EQ(N(INT64_MIN) / N(-1), P("9223372036854775808"));
    EXPECT_EQ(BigNum::MaxValue() / N(0), N(0));
}

// Random operands with long runs of 0 and all-ones words hit the rare steps of
// long division (trial quotient corrections, the add-back).
BigNum RandomValue(eng::SeededRandom& rng, int words) {
    BigNum r;
    const BigNum base = Pow2(32);
    for (int i = 0; i < words; ++i) {
        uint32_t w;
        switch (rng.Next(0, 4)) {
            case 0: w = 0; break;
            case 1: w = 0xFFFFFFFFu; break;
            case 2: w = 0x80000000u; break;
            default: w = static_cast<uint32_t>(rng.Next()) ^ (static_cast<uint32_t>(rng.Next(0, 2)) << 31);
        }
        if (i == 0 && w == 0) w = 1;
        r = r * base + N(w);
    }
    return rng.Next(0, 2) == 0 ? r : -r;
}

TEST(BigNumTest, DivisionIdentityOnRandomOperands) {
    eng::SeededRandom rng(20240611);
    for (int iter = 0; iter < 1500; ++iter) {
        const int la = rng.Next(1, 96);
        const int lb = rng.Next(1, la + 1);
        const BigNum a = RandomValue(rng, la);
        const BigNum b = RandomValue(rng, lb);
        const BigNum q = a / b;
        const BigNum r = a - q * b;
        ExpectCanonical(q);
        const BigNum absR = r.IsNegative() ? -r : r;
        const BigNum absB = b.IsNegative() ? -b : b;
        ASSERT_LT(absR, absB) << a << " / " << b;
        ASSERT_TRUE(r.IsZero() || r.IsNegative() == a.IsNegative()) << a << " / " << b;
        // Multiplication and text round trip on the same operands.
        ASSERT_EQ(P(a.ToString()), a);
        ASSERT_EQ((q * b + r), a);
    }
}

TEST(BigNumTest, DecimalTextOfPowersOfTen) {
    BigNum v = N(1);
    std::string text = "1";
    for (int k = 0; k < 924; ++k) {
        ASSERT_EQ(v.ToString(), text);
        ASSERT_EQ((-v).ToString(), "-" + text);
        v = v * N(10);
        text += "0";
    }
    EXPECT_THROW(v * N(10), BigNumOverflow);  // 10^925 > 2^3071
}

TEST(BigNumTest, ParseAcceptsAndRefuses) {
    struct Good {
        const char* text;
        int64_t value;
    };
    const Good good[] = {
        {" 7 ", 7}, {"\t7\n", 7}, {"007", 7}, {"-5", -5}, {"0", 0}, {"000", 0},
        {"-9223372036854775808", INT64_MIN}, {"9223372036854775807", INT64_MAX},
        {"-000012", -12}, {"4294967296", 0x100000000LL},
    };
    for (const Good& g : good) {
        auto v = BigNum::Parse(g.text);
        ASSERT_TRUE(v.has_value()) << g.text;
        EXPECT_EQ(*v, N(g.value)) << g.text;
        ExpectCanonical(*v);
    }
    EXPECT_EQ(BigNum::Parse("ff", 16), N(255));
    EXPECT_EQ(BigNum::Parse("-Zz", 36), N(-(35 * 36 + 35)));

    const char* bad[] = {"", "   ", "-", "-0", "-000", "7a", "a7", "+5", "1.5", "1e5", "1 2", "--5", "5-", "0x10", "١"};
    for (const char* text : bad) EXPECT_FALSE(BigNum::Parse(text).has_value()) << "'" << text << "'";
    EXPECT_FALSE(BigNum::Parse("12", 1).has_value());
    EXPECT_FALSE(BigNum::Parse("12", 37).has_value());
    EXPECT_FALSE(BigNum::Parse("2", 2).has_value());
}

TEST(BigNumTest, ParseAtTheCapacityLimits) {
    const std::string maxText = BigNum::MaxValue().ToString();
    const std::string minText = BigNum::MinValue().ToString();
    EXPECT_EQ(BigNum::Parse(maxText), BigNum::MaxValue());
    EXPECT_EQ(BigNum::Parse(minText), BigNum::MinValue());
    // One beyond each end, and 2^3072 (which needs a 97th word).
    const std::string pow3071 = minText.substr(1);
    EXPECT_FALSE(BigNum::Parse(pow3071).has_value());
    EXPECT_FALSE(BigNum::Parse("-" + (BigNum::MaxValue() / N(2) + N(1)).ToString() + "0").has_value());
    const std::string pow3072 = (Pow2(3070) / N(5) * N(5)).ToString() + "0";  // about 2^3073
    EXPECT_FALSE(BigNum::Parse(pow3072).has_value());
    EXPECT_FALSE(BigNum::Parse(std::string(2000, '9')).has_value());
    // Leading zeros do not count against the capacity.
    EXPECT_EQ(BigNum::Parse(std::string(1500, '0') + "42"), N(42));
}

TEST(BigNumTest, Comparison) {
    const BigNum big = Pow2(2000);
    struct Case {
        BigNum a, b;
        bool less;
    };
    const Case cases[] = {
        {N(-1), N(0), true},          {N(0), N(-1), false},       {N(-2), N(-1), true},
        {N(-1), N(-2), false},        {N(5), N(5), false},        {N(-5), N(-5), false},
        {big, big + N(1), true},      {-big, N(-1), true},        {N(1), big, true},
        {BigNum::MinValue(), BigNum::MaxValue(), true},           {N(0x100000000LL), N(0xFFFFFFFFLL), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigNum::Less(c.a, c.b), c.less) << c.a << " < " << c.b;
        EXPECT_EQ(BigNum::Greater(c.b, c.a), c.less) << c.b << " > " << c.a;
        const bool equal = c.a.ToString() == c.b.ToString();
        EXPECT_EQ(c.a == c.b, equal);
        EXPECT_EQ(c.a != c.b, !equal);
        EXPECT_EQ(BigNum::LessOrEqual(c.a, c.b), c.less || equal);
        EXPECT_EQ(BigNum::GreaterOrEqual(c.a, c.b), !c.less);
    }
}

TEST(BigNumTest, EqualValuesHashAlike) {
    const BigNum a = P("-000123456789012345678901234567890");
    const BigNum b = N(-123456789012345678) * P("1000000000000") - N(901234567890);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(std::hash<BigNum>{}(a), a.GetHashCode());
}

TEST(BigNumTest, CopyFromClearsStaleWords) {
    BigNum v = N(-1);
    v.CopyFrom(N(7));
    EXPECT_EQ(v, N(7));
    ExpectCanonical(v);
    v.InitLong(-9);
    EXPECT_EQ(v.ToString(), "-9");
}

}  // namespace
}  // namespace lingtai
