#pragma once
// Signed integer of fixed capacity for currencies, prices and big rewards:
// 96 words of 32 bits in two's complement (3072 bits), least significant first.
// Value type: every operation returns a new value.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lingtai {

// Raised when an addition, subtraction, multiplication or negation leaves the
// range -2^3071 .. 2^3071 - 1. The action in progress is abandoned.
class BigNumOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

class BigNum {
public:
    static constexpr int kMaxLength = 96;
    static constexpr int kPrimeCount = 303;

    // Zero.
    BigNum() : words_{} {}

    static BigNum FromLong(int64_t v);
    static BigNum FromInt(int32_t v);
    void InitLong(int64_t v);
    // 2^3071 - 1 and -2^3071.
    static BigNum MaxValue();
    static BigNum MinValue();
    void CopyFrom(const BigNum& other);

    // Text in the given radix (2..36; the game uses 10), surrounding white space
    // and letter case ignored, an optional leading '-'. Never throws: empty
    // text, a lone or zero-only negative ("-", "-0"), a character outside the
    // radix, and a value out of range all give nullopt.
    static std::optional<BigNum> Parse(std::string_view text, int radix = 10);

    // Throw BigNumOverflow when the result does not fit.
    static BigNum Add(const BigNum& a, const BigNum& b);
    static BigNum Subtract(const BigNum& a, const BigNum& b);
    static BigNum Multiply(const BigNum& a, const BigNum& b);
    static BigNum Negate(const BigNum& a);
    // Truncates toward zero; a zero divisor gives 0. Never overflows (the one
    // quotient that cannot be represented, -2^3071 / -1, throws BigNumOverflow).
    static BigNum Divide(const BigNum& a, const BigNum& b);

    static bool Less(const BigNum& a, const BigNum& b);
    static bool LessOrEqual(const BigNum& a, const BigNum& b);
    static bool Greater(const BigNum& a, const BigNum& b);
    static bool GreaterOrEqual(const BigNum& a, const BigNum& b);
    static bool Equals(const BigNum& a, const BigNum& b);
    static bool NotEquals(const BigNum& a, const BigNum& b);

    // Decimal text; negative values start with '-'.
    std::string ToString() const;
    // Hash of the decimal text: equal values hash alike.
    size_t GetHashCode() const;

    bool IsNegative() const { return (words_[kMaxLength - 1] & 0x80000000u) != 0; }
    bool IsZero() const { return length_ == 1 && words_[0] == 0; }
    int Length() const { return length_; }
    uint32_t Word(int i) const { return words_[static_cast<size_t>(i)]; }

    // The primes from 2 to 1999, ascending.
    static const std::array<uint32_t, kPrimeCount>& Primes();

    friend BigNum operator+(const BigNum& a, const BigNum& b) { return Add(a, b); }
    friend BigNum operator-(const BigNum& a, const BigNum& b) { return Subtract(a, b); }
    friend BigNum operator*(const BigNum& a, const BigNum& b) { return Multiply(a, b); }
    friend BigNum operator/(const BigNum& a, const BigNum& b) { return Divide(a, b); }
    friend BigNum operator-(const BigNum& a) { return Negate(a); }
    BigNum& operator+=(const BigNum& b) { return *this = Add(*this, b); }
    BigNum& operator-=(const BigNum& b) { return *this = Subtract(*this, b); }
    BigNum& operator*=(const BigNum& b) { return *this = Multiply(*this, b); }
    BigNum& operator/=(const BigNum& b) { return *this = Divide(*this, b); }
    friend bool operator==(const BigNum& a, const BigNum& b) { return Equals(a, b); }
    friend bool operator!=(const BigNum& a, const BigNum& b) { return NotEquals(a, b); }
    friend bool operator<(const BigNum& a, const BigNum& b) { return Less(a, b); }
    friend bool operator<=(const BigNum& a, const BigNum& b) { return LessOrEqual(a, b); }
    friend bool operator>(const BigNum& a, const BigNum& b) { return Greater(a, b); }
    friend bool operator>=(const BigNum& a, const BigNum& b) { return GreaterOrEqual(a, b); }

private:
    using Words = std::array<uint32_t, kMaxLength>;

    // The words are filled by the operation that asks for this.
    struct NoInit {};
    explicit BigNum(NoInit) {}

    void Trim();
    // Two's complement negation of every word, in place.
    void NegateInPlace();
    // Negation without the overflow check (for -2^3071 it gives itself).
    static BigNum NegateRaw(const BigNum& a);
    // The magnitude of a as 64-bit limbs (the words of -2^3071 read as
    // 2^3071); returns the limbs in use, 0 for zero.
    static size_t LoadMagnitude(const BigNum& a, uint64_t* out);
    // The value of a magnitude of n limbs that fits, negated when asked.
    static BigNum FromMagnitude(const uint64_t* limbs, size_t n, bool negative);
    static bool LessMagnitude(const uint64_t* a, size_t na, const uint64_t* b, size_t nb);

    // Two words make one 64-bit limb of the arithmetic.
    alignas(8) Words words_;
    int32_t length_ = 1;
};

std::ostream& operator<<(std::ostream& os, const BigNum& v);

}  // namespace lingtai

template <>
struct std::hash<lingtai::BigNum> {
    size_t operator()(const lingtai::BigNum& v) const { return v.GetHashCode(); }
};
