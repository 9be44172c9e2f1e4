/*
 * Checks a signed integer held in 96 words of 32 bits in two's complement, with a range of -2^3071
 * to 2^3071 - 1. Fixed cases cover the limits, overflow, division, text and comparison; seeded
 * random cases cover the space between. Expected values come from sources that do not lean on the
 * operation under test: repeated doubling, algebraic identities, or a plain reference that works
 * on vectors of words. MagOf and FromMag carry values between the two sides, and ExpectCanonical
 * checks that a result is stored in its one permitted form.
 */
#include "game/shell/BigNum.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace lingtai {
namespace {

BigNum N(int64_t v) { return BigNum::FromLong(v); }

BigNum P(const std::string& text) {
    auto v = BigNum::Parse(text);
    // A failed parse is recorded with its text, and the default value is returned so that the
    // caller can go on instead of reading an empty optional.
    EXPECT_TRUE(v.has_value()) << text;
    return v.value_or(BigNum());
}

// 2^bits by repeated doubling (independent of Parse and ToString).
BigNum Pow2(int bits) {
    // 3070 is the largest exponent this can build, because the next doubling gives 2^3071, one
    // past the maximum.
    BigNum r = N(1);
    for (int i = 0; i < bits; ++i) r = r + r;
    return r;
}

// The storage rule: a negative value uses all 96 words, while any other uses just as many as it
// needs, at least one, with zeros in the words above. So 2^32 has length 2 and zero has length 1.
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
    // The carry runs through all 96 words and drops off the top, after which the length must
    // shrink from 96 to 1.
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
        // The cast keeps the low 32 bits, so some cases change value: 0xFFFFFFFF becomes -1 and
        // 0x100000000 becomes 0. Both sides get the same cast value, which checks FromInt against
        // FromLong.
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
    // The 1 is subtracted before the second power is added: 2^3070 + 2^3070 would overflow on the
    // way to 2^3071 - 1.
    EXPECT_EQ(max, Pow2(3070) - N(1) + Pow2(3070));
    EXPECT_EQ(min, -Pow2(3070) - Pow2(3070));
    // There is one more negative value than there are positive ones, so the two limits add up to
    // -1, not 0.
    EXPECT_EQ(min + max, N(-1));

    // Each operation sits in a lambda so that it runs, and throws, inside EXPECT_THROW and not
    // while the table is built.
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
    // Here -1 is subtracted from the minimum, which moves it up into the range, unlike the
    // subtraction of 1 in the table above.
    EXPECT_EQ(min - N(-1), min + N(1));
    // The product is -2^3071, which is exactly the minimum. The same product with a positive sign
    // is in the overflow table.
    EXPECT_EQ(-Pow2(3070) * N(2), min);
    EXPECT_EQ(Pow2(3070) * N(-2), min);
    EXPECT_EQ(min * N(1), min);
    EXPECT_EQ(Pow2(1535) * Pow2(1535), Pow2(3070));
    // A 96-word operand times a one-word operand: the last carry just stays inside.
    EXPECT_EQ(Pow2(3040) * N(2), Pow2(3041));
    // 2^3040 is bit 0 of the 96th word, so the product is 2^3071 - 2^3040. The expected side is
    // grouped so that no partial sum reaches 2^3071.
    EXPECT_EQ(Pow2(3040) * N(0x7FFFFFFF), (Pow2(3070) - Pow2(3040)) + Pow2(3070));
    // 2^31 * 2^3040 = 2^3071, one past the maximum: the product reaches the sign bit. The line
    // after it carries out of the 96th word altogether.
    EXPECT_THROW(Pow2(3040) * N(0x80000000LL), BigNumOverflow);
    EXPECT_THROW(Pow2(3040) * N(0x100000000LL), BigNumOverflow);
    EXPECT_EQ(min / N(1), min);
    EXPECT_EQ(min / N(2), -Pow2(3070));
    // The exact quotient lies just below -1, and truncation toward zero brings it to -1.
    EXPECT_EQ(min / max, N(-1));
    EXPECT_EQ(-max, min + N(1));
}

TEST(BigNumTest, DivisionTruncatesTowardZero) {
    struct Case {
        int64_t a, b, q;
    };
    // Truncation shows in -7 / 2, which gives -3 where rounding down would give -4. Division by
    // zero is defined here as 0 and does not throw.
    const Case cases[] = {
        {-7, 2, -3}, {7, -2, -3}, {-7, -2, 3}, {7, 2, 3}, {3, 7, 0}, {-3, 7, 0},
        {5, 0, 0},   {-5, 0, 0},  {0, 0, 0},   {0, 3, 0}, {1LL << 40, 3, 366503875925LL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(N(c.a) / N(c.b), N(c.q)) << c.a << " / " << c.b;
    }
    // This quotient does not fit in int64_t, but here it is an ordinary two-word value.
    EXPECT_EQ(N(INT64_MIN) / N(-1), P("9223372036854775808"));
    EXPECT_EQ(BigNum::MaxValue() / N(0), N(0));
}

// Random operands with long runs of 0 and all-ones words hit the rare steps of
// long division (trial quotient corrections, the add-back).
BigNum RandomValue(eng::SeededRandom& rng, int words) {
    BigNum r;
    const BigNum base = Pow2(32);
    // Words are appended from the most significant down: each pass shifts the value up by one word
    // and adds the next.
    for (int i = 0; i < words; ++i) {
        uint32_t w;
        switch (rng.Next(0, 4)) {
            case 0: w = 0; break;
            case 1: w = 0xFFFFFFFFu; break;
            case 2: w = 0x80000000u; break;
            default: w = static_cast<uint32_t>(rng.Next()) ^ (static_cast<uint32_t>(rng.Next(0, 2)) << 31);
        }
        // The first word becomes the top one, so it must not be zero. This keeps the value at its
        // full length, and keeps divisors from being zero.
        if (i == 0 && w == 0) w = 1;
        r = r * base + N(w);
    }
    return rng.Next(0, 2) == 0 ? r : -r;
}

TEST(BigNumTest, DivisionIdentityOnRandomOperands) {
    eng::SeededRandom rng(20240611);
    for (int iter = 0; iter < 1500; ++iter) {
        const int la = rng.Next(1, 96);
        // The divisor has at most as many words as the dividend, so most quotients are not
        // trivially zero.
        const int lb = rng.Next(1, la + 1);
        const BigNum a = RandomValue(rng, la);
        const BigNum b = RandomValue(rng, lb);
        const BigNum q = a / b;
        // Two conditions pin down truncating division: the remainder is smaller in size than the
        // divisor, and it is zero or has the dividend's sign. For -7 / 2, q = -3 leaves r = -1,
        // which meets both; q = -4 would leave r = 1 with the wrong sign.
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

// ---- a word-by-word reference ------------------------------------------------
// Unsigned magnitudes as little-endian 32-bit words, computed one word (or one
// bit) at a time: slow and plain, so the wide arithmetic has something to
// answer to.
using Mag = std::vector<uint32_t>;

// Drops zero words from the top but keeps at least one, so zero is {0}. RefLess compares lengths
// first and depends on this form.
void TrimMag(Mag& m) {
    while (m.size() > 1 && m.back() == 0) m.pop_back();
}

Mag RefAdd(const Mag& a, const Mag& b) {
    // One word more than the longer operand, to take the last carry; TrimMag removes it when it
    // stays zero.
    Mag r(std::max(a.size(), b.size()) + 1, 0);
    uint64_t carry = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        // The first term is widened to 64 bits before the addition, so the carry lands in the
        // upper half instead of being lost.
        const uint64_t t = uint64_t{i < a.size() ? a[i] : 0u} + (i < b.size() ? b[i] : 0u) + carry;
        r[i] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    TrimMag(r);
    return r;
}

bool RefLess(const Mag& a, const Mag& b) {
    // The longer magnitude counts as the larger, which holds only for trimmed input: {5, 0} would
    // rank above {7}.
    if (a.size() != b.size()) return a.size() < b.size();
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i];
    return false;
}

// a - b for a >= b.
Mag RefSub(const Mag& a, const Mag& b) {
    // The result is as long as a, and a borrow left after the top word is dropped, so a must not
    // be less than b.
    Mag r(a.size(), 0);
    int64_t borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int64_t t = int64_t{a[i]} - (i < b.size() ? b[i] : 0u) - borrow;
        borrow = t < 0 ? 1 : 0;
        // Borrows 2^32 from the next word. For {0, 1} - {1} the low word is -1 and becomes
        // 0xFFFFFFFF, then the high word gives 1 - 0 - 1 = 0 and is trimmed away.
        if (t < 0) t += int64_t{1} << 32;
        r[i] = static_cast<uint32_t>(t);
    }
    TrimMag(r);
    return r;
}

Mag RefMul(const Mag& a, const Mag& b) {
    Mag r(a.size() + b.size(), 0);
    for (size_t i = 0; i < a.size(); ++i) {
        uint64_t carry = 0;
        for (size_t j = 0; j < b.size(); ++j) {
            // This cannot overflow: with all three parts at their largest, (2^32 - 1)^2 + 2 *
            // (2^32 - 1) is exactly 2^64 - 1.
            const uint64_t t = uint64_t{a[i]} * b[j] + r[i + j] + carry;
            r[i + j] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        // Stored, not added: earlier rows end one word lower, so this word is still zero when row
        // i gets here.
        r[i + b.size()] = static_cast<uint32_t>(carry);
    }
    TrimMag(r);
    return r;
}

// Quotient by shifting and subtracting one bit at a time.
Mag RefDiv(const Mag& a, const Mag& b) {
    // The divisor must not be zero, or every bit of the quotient would be set.
    Mag q(a.size(), 0), rem{0};
    for (size_t bit = a.size() * 32; bit-- > 0;) {
        // Doubling makes room for the next bit of a, taken from the top down. For 7 / 2 the
        // remainder goes 1, then 3, which leaves 1 and sets bit 1, then 3 again, which leaves 1
        // and sets bit 0, so q = 3.
        rem = RefAdd(rem, rem);
        if ((a[bit / 32] >> (bit % 32)) & 1u) rem[0] |= 1u;
        if (!RefLess(rem, b)) {
            rem = RefSub(rem, b);
            q[bit / 32] |= 1u << (bit % 32);
        }
    }
    TrimMag(q);
    return q;
}

// Divides by ten until nothing is left, each remainder being the next digit. The argument is taken
// by value because the division uses it up.
std::string RefDecimal(Mag m) {
    std::string digits;
    while (!(m.size() == 1 && m[0] == 0)) {
        uint64_t rem = 0;
        for (size_t i = m.size(); i-- > 0;) {
            // rem is below 10, so cur is below 10 * 2^32 and its tenth still fits in one word.
            const uint64_t cur = (rem << 32) | m[i];
            m[i] = static_cast<uint32_t>(cur / 10);
            rem = cur % 10;
        }
        TrimMag(m);
        // The digits come out lowest first, so each goes in front of those before it.
        digits.insert(digits.begin(), static_cast<char>('0' + rem));
    }
    return digits.empty() ? "0" : digits;
}

// The magnitude and sign of a value, read through its words.
Mag MagOf(const BigNum& v) {
    Mag m(96);
    uint64_t carry = 1;
    for (int i = 0; i < 96; ++i) {
        if (v.IsNegative()) {
            // Negates by inverting each word and adding one, with the carry passed upward. For -2
            // the lowest word 0xFFFFFFFE inverts to 1 and becomes 2, and the rest become 0. The
            // inversion is done in 32 bits, before widening, or the upper half would be full of
            // ones.
            const uint64_t t = uint64_t{~v.Word(i)} + carry;
            m[static_cast<size_t>(i)] = static_cast<uint32_t>(t);
            carry = t >> 32;
        } else {
            m[static_cast<size_t>(i)] = v.Word(i);
        }
    }
    TrimMag(m);
    return m;
}

BigNum FromMag(const Mag& m, bool negative) {
    // The value is built through decimal text, so Parse is exercised as well. Zero has to come
    // with negative false, since Parse refuses "-0".
    const std::string text = (negative ? "-" : "") + RefDecimal(m);
    return P(text);
}

// Magnitudes whose limbs (word pairs) and words take the values where carries,
// borrows and normalisation turn: all ones, the top bit alone, zero, one.
Mag EdgeMag(eng::SeededRandom& rng, int words) {
    Mag m(static_cast<size_t>(words));
    // Fills two words at a time, which together form one 64-bit limb. With an odd count the last
    // pair gives only its low word.
    for (int i = 0; i < words; i += 2) {
        uint32_t lo, hi;
        switch (rng.Next(0, 7)) {
            case 0: lo = hi = 0; break;
            case 1: lo = hi = 0xFFFFFFFFu; break;
            case 2: lo = 0; hi = 0x80000000u; break;                  // limb 2^63
            case 3: lo = 0xFFFFFFFFu; hi = 0x7FFFFFFFu; break;        // limb 2^63 - 1
            case 4: lo = 1; hi = 0; break;
            case 5: lo = 0xFFFFFFFFu; hi = 0; break;                  // carries from the low word into the high
            default: lo = static_cast<uint32_t>(rng.Next()) * 2654435761u; hi = static_cast<uint32_t>(rng.Next()) * 40503u;
        }
        m[static_cast<size_t>(i)] = lo;
        if (i + 1 < words) m[static_cast<size_t>(i) + 1] = hi;
    }
    // The top word must not be zero, or the magnitude would be shorter than asked for. It becomes
    // 1 or a single random bit.
    if (m.back() == 0) m.back() = rng.Next(0, 2) == 0 ? 1u : 0x80000000u >> rng.Next(0, 32);
    return m;
}

TEST(BigNumTest, WideArithmeticMatchesTheWordByWordReference) {
    eng::SeededRandom rng(7);
    for (int iter = 0; iter < 400; ++iter) {
        // Magnitudes below 2^3070 (95 words, the top one short of its top bit)
        // leave room for every sum and difference.
        const int la = rng.Next(1, 96);
        const int lb = rng.Next(1, 96);
        Mag ma = EdgeMag(rng, la), mb = EdgeMag(rng, lb);
        // Clearing two bits of a 95th word keeps the magnitude below 2^3038, so sums and
        // differences stay far from the limits.
        if (ma.size() == 95) ma.back() &= 0x3FFFFFFFu;
        if (mb.size() == 95) mb.back() &= 0x3FFFFFFFu;
        // The mask may have cleared the top word, and both RefLess and the comparison with MagOf
        // need trimmed magnitudes.
        TrimMag(ma);
        TrimMag(mb);
        const bool na = rng.Next(0, 2) == 0, nb = rng.Next(0, 2) == 0;
        const BigNum a = FromMag(ma, na), b = FromMag(mb, nb);
        ASSERT_EQ(MagOf(a), ma) << "parse " << iter;
        ASSERT_EQ(a.ToString(), (na && !a.IsZero() ? "-" : "") + RefDecimal(ma)) << iter;
        ExpectCanonical(a);

        // Sums and differences by the signs of the operands.
        auto signedSum = [&](bool negA, bool negB) -> std::pair<Mag, bool> {
            if (negA == negB) return {RefAdd(ma, mb), negA};
            if (RefLess(ma, mb)) return {RefSub(mb, ma), negB};
            return {RefSub(ma, mb), negA};
        };
        const auto [sum, sumNeg] = signedSum(na, nb);
        const BigNum s = a + b;
        ASSERT_EQ(MagOf(s), sum) << a << " + " << b;
        // Equal magnitudes with opposite signs cancel to zero but still come back with a sign
        // flag, and zero is never negative.
        ASSERT_EQ(s.IsNegative(), sumNeg && !s.IsZero()) << a << " + " << b;
        ExpectCanonical(s);
        const auto [diff, diffNeg] = signedSum(na, !nb);
        const BigNum d = a - b;
        ASSERT_EQ(MagOf(d), diff) << a << " - " << b;
        ASSERT_EQ(d.IsNegative(), diffNeg && !d.IsZero()) << a << " - " << b;
        ExpectCanonical(d);

        // Products that fit.
        const Mag prod = RefMul(ma, mb);
        // Up to 95 words a product fits whatever its sign. With 96 words it might overflow, so
        // those are left out here.
        if (prod.size() < 96) {
            const BigNum p = a * b;
            ASSERT_EQ(MagOf(p), prod) << a << " * " << b;
            ASSERT_EQ(p.IsNegative(), na != nb && !p.IsZero());
            ExpectCanonical(p);
        }

        // Quotients, the larger over the smaller.
        const bool aBig = !RefLess(ma, mb);
        const Mag& num = aBig ? ma : mb;
        const Mag& den = aBig ? mb : ma;
        if (den.size() == 1 && den[0] == 0) continue;
        const BigNum q = aBig ? a / b : b / a;
        ASSERT_EQ(MagOf(q), RefDiv(num, den)) << (aBig ? a : b) << " / " << (aBig ? b : a);
        ASSERT_EQ(q.IsNegative(), na != nb && !q.IsZero());
        ExpectCanonical(q);
    }
}

TEST(BigNumTest, CarriesAndBorrowsAcrossWordPairs) {
    // Sums and differences whose carry or borrow runs out of a word into the
    // next, within a word pair and from one pair into the next.
    struct Case {
        Mag a, b;
    };
    const Mag ones1(1, 0xFFFFFFFFu), ones2(2, 0xFFFFFFFFu), ones3(3, 0xFFFFFFFFu), ones47(47, 0xFFFFFFFFu),
        ones94(94, 0xFFFFFFFFu);
    // The first row carries: {ones2, 1} turns 2^64 - 1 into 2^64, so the carry leaves the first
    // word pair. {0, 0, 1} minus 1 borrows back across the same edge.
    const Case cases[] = {
        {ones1, Mag{1}}, {ones2, Mag{1}}, {ones3, Mag{1}}, {ones47, Mag{1}}, {ones94, Mag{1}},
        {ones2, ones2},  {Mag{0, 0xFFFFFFFFu}, Mag{0, 1}}, {Mag{0, 0, 1}, Mag{1}}, {Mag{0, 0, 0, 1}, Mag{1}},
        {Mag{0, 1}, Mag{0xFFFFFFFFu}},
    };
    for (const Case& c : cases) {
        const BigNum a = FromMag(c.a, false), b = FromMag(c.b, false);
        EXPECT_EQ(MagOf(a + b), RefAdd(c.a, c.b)) << a << " + " << b;
        EXPECT_EQ(MagOf(b + a), RefAdd(c.a, c.b)) << b << " + " << a;
        // -a - b equals -(a + b), so the magnitude is the same sum, reached this time through
        // negative operands.
        EXPECT_EQ(MagOf(-a - b), RefAdd(c.a, c.b)) << "-" << a << " - " << b;
        EXPECT_TRUE((-a - b).IsNegative());
        const bool aLess = RefLess(c.a, c.b);
        const BigNum d = a - b;
        EXPECT_EQ(MagOf(d), aLess ? RefSub(c.b, c.a) : RefSub(c.a, c.b)) << a << " - " << b;
        // For the pair of equal operands the difference is zero, and neither side may call it
        // negative.
        EXPECT_EQ(d.IsNegative(), aLess);
        ExpectCanonical(a + b);
        ExpectCanonical(d);
        ExpectCanonical(b - a);
    }
}

TEST(BigNumTest, DivisionAtTheNormalisationEdges) {
    const Mag limb63{0, 0x80000000u};        // 2^63: the divisor's top limb needs no shift
    const Mag one{1};
    const Mag allOnes64{0xFFFFFFFFu, 0xFFFFFFFFu};
    struct Case {
        const char* name;
        Mag a, b;
    };
    // Divisors are chosen by their top limb: 2^63 needs no shift before long division and 1 needs
    // the largest, 63 places. The last two cases sit right beside equality, with quotients 1 and
    // 0.
    const Case cases[] = {
        {"top limb 2^63", RefMul(Mag(40, 0xFFFFFFFFu), Mag{3}), RefAdd(RefMul(limb63, Mag{0, 0, 1}), one)},
        {"top limb 1 (shift 63)", Mag(60, 0xFFFFFFFFu), Mag{0xDEADBEEFu, 0x12345678u, 1, 0}},
        {"odd divisor length", Mag(61, 0x80000000u), Mag{5, 6, 7}},
        {"one-limb divisor", Mag(96 - 1, 0x7FFFFFFFu), allOnes64},
        {"one-word divisor", Mag(95, 0x13579BDFu), Mag{3}},
        // The window's top equals the divisor's top: the trial quotient limb is all ones.
        {"window top = divisor top", Mag{0, 0, 0xFFFFFFFFu, 0x7FFFFFFFu, 0xFFFFFFFFu, 0x7FFFFFFFu},
         Mag{1, 0, 0xFFFFFFFFu, 0x7FFFFFFFu}},
        // ... reached on the last step, with a quotient limb of 2^64 - 2.
        {"window top = divisor top, last step", Mag{0, 0, 0, 0, 0, 0x80000000u},
         Mag{0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0x80000000u}},
        {"equal", Mag(50, 0x2468ACE0u), Mag(50, 0x2468ACE0u)},
        {"one more than the divisor", RefAdd(Mag(33, 0xFFFFFFFFu), one), Mag(33, 0xFFFFFFFFu)},
        {"one less than the divisor", Mag(33, 0xFFFFFFFFu), RefAdd(Mag(33, 0xFFFFFFFFu), one)},
    };
    for (const Case& c : cases) {
        Mag a = c.a, b = c.b;
        TrimMag(a);
        // One divisor is written with a zero word on top, which must go before RefLess compares
        // lengths.
        TrimMag(b);
        const BigNum q = FromMag(a, false) / FromMag(b, false);
        EXPECT_EQ(MagOf(q), RefLess(a, b) ? Mag{0} : RefDiv(a, b)) << c.name;
        ExpectCanonical(q);
    }
}

TEST(BigNumTest, DecimalTextAcrossChunkBoundaries) {
    // Decimal text goes 19 digits at a time: values at and around 10^19 and
    // 10^38, zero chunks in the middle, and the text of 2^64 - 1 and 2^64.
    const std::string nineteen(19, '9');
    const std::vector<std::string> texts = {
        nineteen,
        "1" + std::string(19, '0'),
        "1" + std::string(18, '0') + "1",
        nineteen + nineteen,
        "1" + std::string(38, '0'),
        "1" + std::string(37, '0') + "1",
        "5" + std::string(40, '0') + "7",
        "18446744073709551615",
        "18446744073709551616",
        "12345678901234567890123456789012345678901234567890123456789012345678901234567",
    };
    for (const std::string& text : texts) {
        Mag ref{0};
        // Reads the digits from the left as ref * 10 + digit, so the expected value owes nothing
        // to Parse.
        for (char ch : text) ref = RefAdd(RefMul(ref, Mag{10}), Mag{static_cast<uint32_t>(ch - '0')});
        const BigNum v = P(text);
        EXPECT_EQ(MagOf(v), ref) << text;
        EXPECT_EQ(v.ToString(), text);
        EXPECT_EQ((-v).ToString(), "-" + text);
        // Three leading zeros move the digits against any fixed grouping by 19, and the value must
        // not change.
        EXPECT_EQ(BigNum::Parse("000" + text), v) << text;
    }
}

TEST(BigNumTest, DecimalTextOfPowersOfTen) {
    BigNum v = N(1);
    std::string text = "1";
    // The passes check 10^0 to 10^923 and leave v at 10^924, about 2^3069.5, the largest power of
    // ten that fits.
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
    // Digits above 9 are accepted in either case: Z and z both stand for 35, so the value is -(35
    // * 36 + 35) = -1295.
    EXPECT_EQ(BigNum::Parse("-Zz", 36), N(-(35 * 36 + 35)));

    // Spaces are accepted around a number but not inside it. A minus sign needs a value other than
    // zero after it, a plus sign is refused, and so is a digit from outside ASCII.
    const char* bad[] = {"", "   ", "-", "-0", "-000", "7a", "a7", "+5", "1.5", "1e5", "1 2", "--5", "5-", "0x10", "١"};
    for (const char* text : bad) EXPECT_FALSE(BigNum::Parse(text).has_value()) << "'" << text << "'";
    EXPECT_FALSE(BigNum::Parse("12", 1).has_value());
    EXPECT_FALSE(BigNum::Parse("12", 37).has_value());
    // The digit 2 does not exist in base 2, so a digit must be smaller than the base.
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
    // max / 2 + 1 is 2^3070, and the appended "0" multiplies it by ten in the text, where no
    // BigNum operation can overflow. The result lies well below the minimum.
    EXPECT_FALSE(BigNum::Parse("-" + (BigNum::MaxValue() / N(2) + N(1)).ToString() + "0").has_value());
    // Dividing by 5 and multiplying back drops the remainder 4, so the text stands for (2^3070 -
    // 4) * 10.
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
    // Pairs of mixed sign matter most: the words of -1 are all ones, so comparing them as unsigned
    // numbers would put -1 above everything else.
    const Case cases[] = {
        {N(-1), N(0), true},          {N(0), N(-1), false},       {N(-2), N(-1), true},
        {N(-1), N(-2), false},        {N(5), N(5), false},        {N(-5), N(-5), false},
        {big, big + N(1), true},      {-big, N(-1), true},        {N(1), big, true},
        {BigNum::MinValue(), BigNum::MaxValue(), true},           {N(0x100000000LL), N(0xFFFFFFFFLL), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigNum::Less(c.a, c.b), c.less) << c.a << " < " << c.b;
        EXPECT_EQ(BigNum::Greater(c.b, c.a), c.less) << c.b << " > " << c.a;
        // Equality is taken from the decimal texts, so the operators are not checked against
        // themselves.
        const bool equal = c.a.ToString() == c.b.ToString();
        EXPECT_EQ(c.a == c.b, equal);
        EXPECT_EQ(c.a != c.b, !equal);
        EXPECT_EQ(BigNum::LessOrEqual(c.a, c.b), c.less || equal);
        EXPECT_EQ(BigNum::GreaterOrEqual(c.a, c.b), !c.less);
    }
}

TEST(BigNumTest, EqualValuesHashAlike) {
    const BigNum a = P("-000123456789012345678901234567890");
    // Reaches the same number by arithmetic: 18 digits shifted up by 12 places, then the last 12
    // digits subtracted. Equal values must hash alike however they were made.
    const BigNum b = N(-123456789012345678) * P("1000000000000") - N(901234567890);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(std::hash<BigNum>{}(a), a.GetHashCode());
}

TEST(BigNumTest, CopyFromClearsStaleWords) {
    // -1 fills all 96 words with ones. Copying 7 over it must also clear the 95 words above the
    // first, which ExpectCanonical then checks.
    BigNum v = N(-1);
    v.CopyFrom(N(7));
    EXPECT_EQ(v, N(7));
    ExpectCanonical(v);
    // Goes back from a one-word value to a negative one, so the upper words have to be filled with
    // ones again.
    v.InitLong(-9);
    EXPECT_EQ(v.ToString(), "-9");
}

}  // namespace
}  // namespace lingtai
