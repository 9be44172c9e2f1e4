#include "game/shell/BigNum.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <ostream>

namespace lingtai {
namespace {

static_assert(std::endian::native == std::endian::little, "limb views assume little-endian words");

constexpr uint32_t kTopBit = 0x80000000u;
constexpr uint32_t kDecimalChunk = 1000000000u;  // 10^9, the largest power of ten in a word
constexpr int kDecimalChunkDigits = 9;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Digit value of a character in any radix up to 36; 99 for anything else.
int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return 99;
}

int LeadingZeros(uint32_t v) {
    return v == 0 ? 32 : __builtin_clz(v);
}

constexpr std::array<uint32_t, BigNum::kPrimeCount> MakePrimes() {
    std::array<uint32_t, BigNum::kPrimeCount> primes{};
    int count = 0;
    for (uint32_t n = 2; n < 2000 && count < BigNum::kPrimeCount; ++n) {
        bool prime = true;
        for (uint32_t d = 2; d * d <= n; ++d) {
            if (n % d == 0) {
                prime = false;
                break;
            }
        }
        if (prime) primes[static_cast<size_t>(count++)] = n;
    }
    return primes;
}

constexpr std::array<uint32_t, BigNum::kPrimeCount> kPrimes = MakePrimes();
static_assert(kPrimes[BigNum::kPrimeCount - 1] == 1999);

}  // namespace

const std::array<uint32_t, BigNum::kPrimeCount>& BigNum::Primes() {
    return kPrimes;
}

BigNum BigNum::FromLong(int64_t v) {
    BigNum r;
    const auto u = static_cast<uint64_t>(v);
    r.words_[0] = static_cast<uint32_t>(u);
    r.words_[1] = static_cast<uint32_t>(u >> 32);
    if (v < 0) {
        for (int i = 2; i < kMaxLength; ++i) r.words_[static_cast<size_t>(i)] = 0xFFFFFFFFu;
        r.length_ = kMaxLength;
    } else {
        r.length_ = r.words_[1] != 0 ? 2 : 1;
    }
    return r;
}

BigNum BigNum::FromInt(int32_t v) {
    return FromLong(v);
}

BigNum BigNum::MaxValue() {
    BigNum r;
    r.words_.fill(0xFFFFFFFFu);
    r.words_[kMaxLength - 1] = kTopBit - 1;
    r.length_ = kMaxLength;
    return r;
}

BigNum BigNum::MinValue() {
    BigNum r;
    r.words_[kMaxLength - 1] = kTopBit;
    r.length_ = kMaxLength;
    return r;
}

void BigNum::InitLong(int64_t v) {
    *this = FromLong(v);
}

void BigNum::CopyFrom(const BigNum& other) {
    *this = other;
}

void BigNum::Trim() {
    while (length_ > 1 && words_[static_cast<size_t>(length_ - 1)] == 0) --length_;
}

BigNum BigNum::NegateRaw(const BigNum& a) {
    BigNum r;
    uint64_t carry = 1;
    for (size_t i = 0; i < kMaxLength; ++i) {
        const uint64_t t = static_cast<uint64_t>(~a.words_[i]) + carry;
        r.words_[i] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    r.length_ = kMaxLength;
    r.Trim();
    return r;
}

BigNum BigNum::Magnitude(const BigNum& a) {
    return a.IsNegative() ? NegateRaw(a) : a;
}

BigNum BigNum::Add(const BigNum& a, const BigNum& b) {
    BigNum r;
    const int n = std::max(a.length_, b.length_);
    uint64_t carry = 0;
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
        const uint64_t sum = static_cast<uint64_t>(a.words_[i]) + b.words_[i] + carry;
        r.words_[i] = static_cast<uint32_t>(sum);
        carry = sum >> 32;
    }
    r.length_ = n;
    if (carry != 0 && n < kMaxLength) {
        r.words_[static_cast<size_t>(n)] = 1;
        r.length_ = n + 1;
    }
    r.Trim();
    if (a.IsNegative() == b.IsNegative() && r.IsNegative() != a.IsNegative()) {
        throw BigNumOverflow("BigNum addition overflow");
    }
    return r;
}

BigNum BigNum::Subtract(const BigNum& a, const BigNum& b) {
    BigNum r;
    const int n = std::max(a.length_, b.length_);
    uint64_t borrow = 0;
    for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
        const uint64_t diff = static_cast<uint64_t>(a.words_[i]) - b.words_[i] - borrow;
        r.words_[i] = static_cast<uint32_t>(diff);
        borrow = (diff >> 63) & 1u;  // wrapped below zero
    }
    r.length_ = n;
    if (borrow != 0) {
        for (int i = n; i < kMaxLength; ++i) r.words_[static_cast<size_t>(i)] = 0xFFFFFFFFu;
        r.length_ = kMaxLength;
    }
    r.Trim();
    if (a.IsNegative() != b.IsNegative() && r.IsNegative() != a.IsNegative()) {
        throw BigNumOverflow("BigNum subtraction overflow");
    }
    return r;
}

BigNum BigNum::Negate(const BigNum& a) {
    if (a.IsZero()) return BigNum();
    BigNum r = NegateRaw(a);
    if (r.IsNegative() == a.IsNegative()) throw BigNumOverflow("BigNum negation overflow");
    return r;
}

BigNum BigNum::Multiply(const BigNum& a, const BigNum& b) {
    const bool negA = a.IsNegative();
    const bool negB = b.IsNegative();
    std::optional<BigNum> negatedA, negatedB;  // copies only for negative operands
    const BigNum& ma = negA ? negatedA.emplace(NegateRaw(a)) : a;
    const BigNum& mb = negB ? negatedB.emplace(NegateRaw(b)) : b;
    if (ma.IsZero() || mb.IsZero()) return BigNum();

    const int la = ma.length_;
    const int lb = mb.length_;
    // Both top words are non-zero, so the product has at least la + lb - 1 words.
    if (la + lb - 1 > kMaxLength) throw BigNumOverflow("BigNum multiplication overflow");

    // Schoolbook on 64-bit limbs: two little-endian words make one limb.
    constexpr size_t kLimbs = kMaxLength / 2;
    const size_t na = static_cast<size_t>(la + 1) / 2;
    const size_t nb = static_cast<size_t>(lb + 1) / 2;
    // Words above a magnitude's length are zero, so whole limbs can be copied.
    uint64_t x[kLimbs];
    uint64_t y[kLimbs];
    uint64_t prod[kLimbs + 1];
    std::memcpy(x, ma.words_.data(), na * sizeof(uint64_t));
    std::memcpy(y, mb.words_.data(), nb * sizeof(uint64_t));
    std::memset(prod, 0, (na + nb) * sizeof(uint64_t));
    for (size_t i = 0; i < na; ++i) {
        const unsigned __int128 xi = x[i];
        if (xi == 0) continue;
        uint64_t carry = 0;
        for (size_t j = 0; j < nb; ++j) {
            const unsigned __int128 t = xi * y[j] + prod[i + j] + carry;
            prod[i + j] = static_cast<uint64_t>(t);
            carry = static_cast<uint64_t>(t >> 64);
        }
        prod[i + nb] = carry;  // i + nb <= kLimbs since la + lb <= 97
    }
    if (na + nb > kLimbs && prod[kLimbs] != 0) throw BigNumOverflow("BigNum multiplication overflow");
    BigNum r;
    std::memcpy(r.words_.data(), prod, std::min(na + nb, kLimbs) * sizeof(uint64_t));
    r.length_ = std::min(la + lb, static_cast<int>(kMaxLength));
    r.Trim();

    const bool negative = negA != negB;
    if (r.IsNegative()) {
        // The magnitude reached 2^3071: only -2^3071 itself can be represented.
        bool exactTop = r.words_[kMaxLength - 1] == kTopBit;
        for (size_t i = 0; exactTop && i + 1 < kMaxLength; ++i) exactTop = r.words_[i] == 0;
        if (negative && exactTop) return r;
        throw BigNumOverflow("BigNum multiplication overflow");
    }
    return negative ? NegateRaw(r) : r;
}

bool BigNum::LessMagnitude(const BigNum& a, const BigNum& b) {
    if (a.length_ != b.length_) return a.length_ < b.length_;
    for (int i = a.length_ - 1; i >= 0; --i) {
        const uint32_t x = a.words_[static_cast<size_t>(i)];
        const uint32_t y = b.words_[static_cast<size_t>(i)];
        if (x != y) return x < y;
    }
    return false;
}

namespace {
// Divides words [0, length) in place by a constant (the compiler turns the
// division into a multiplication); returns the remainder.
template <uint32_t kDivisor>
uint32_t DivideByConstant(uint32_t* words, int length) {
    uint64_t rem = 0;
    for (int i = length - 1; i >= 0; --i) {
        const uint64_t cur = (rem << 32) | words[i];
        words[i] = static_cast<uint32_t>(cur / kDivisor);
        rem = cur % kDivisor;
    }
    return static_cast<uint32_t>(rem);
}
}  // namespace

uint32_t BigNum::DivideSmallInPlace(BigNum& a, uint32_t divisor) {
    uint64_t rem = 0;
    for (int i = a.length_ - 1; i >= 0; --i) {
        const uint64_t cur = (rem << 32) | a.words_[static_cast<size_t>(i)];
        a.words_[static_cast<size_t>(i)] = static_cast<uint32_t>(cur / divisor);
        rem = cur % divisor;
    }
    a.Trim();
    return static_cast<uint32_t>(rem);
}

// Knuth's algorithm D on unsigned magnitudes; b has at least two words and
// b <= a.
BigNum BigNum::DivideMagnitudes(const BigNum& a, const BigNum& b) {
    const int n = b.length_;
    const int m = a.length_ - n;
    const int s = LeadingZeros(b.words_[static_cast<size_t>(n - 1)]);

    std::array<uint32_t, kMaxLength> v{};
    std::array<uint32_t, kMaxLength + 1> u{};
    for (int i = n - 1; i > 0; --i) {
        v[static_cast<size_t>(i)] = s == 0 ? b.words_[static_cast<size_t>(i)]
                                           : (b.words_[static_cast<size_t>(i)] << s) |
                                                 (b.words_[static_cast<size_t>(i - 1)] >> (32 - s));
    }
    v[0] = b.words_[0] << s;
    const int la = a.length_;
    u[static_cast<size_t>(la)] = s == 0 ? 0 : a.words_[static_cast<size_t>(la - 1)] >> (32 - s);
    for (int i = la - 1; i > 0; --i) {
        u[static_cast<size_t>(i)] = s == 0 ? a.words_[static_cast<size_t>(i)]
                                           : (a.words_[static_cast<size_t>(i)] << s) |
                                                 (a.words_[static_cast<size_t>(i - 1)] >> (32 - s));
    }
    u[0] = a.words_[0] << s;

    const uint64_t d1 = v[static_cast<size_t>(n - 1)];
    const uint64_t d2 = v[static_cast<size_t>(n - 2)];
    constexpr uint64_t kBase = 1ull << 32;
    BigNum q;
    for (int j = m; j >= 0; --j) {
        const size_t top = static_cast<size_t>(j + n);
        const uint64_t num = (static_cast<uint64_t>(u[top]) << 32) | u[top - 1];
        uint64_t qhat = num / d1;
        uint64_t rhat = num % d1;
        while (qhat >= kBase || qhat * d2 > ((rhat << 32) | u[top - 2])) {
            --qhat;
            rhat += d1;
            if (rhat >= kBase) break;
        }
        // Multiply and subtract; add back once when qhat was one too large.
        int64_t borrow = 0;
        uint64_t carry = 0;
        for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
            const uint64_t p = qhat * v[i] + carry;
            carry = p >> 32;
            const int64_t t = static_cast<int64_t>(u[i + static_cast<size_t>(j)]) - borrow -
                              static_cast<int64_t>(p & 0xFFFFFFFFu);
            u[i + static_cast<size_t>(j)] = static_cast<uint32_t>(t);
            borrow = t < 0 ? 1 : 0;
        }
        const int64_t t = static_cast<int64_t>(u[top]) - borrow - static_cast<int64_t>(carry);
        u[top] = static_cast<uint32_t>(t);
        if (t < 0) {
            --qhat;
            uint64_t c = 0;
            for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
                const uint64_t sum = static_cast<uint64_t>(u[i + static_cast<size_t>(j)]) + v[i] + c;
                u[i + static_cast<size_t>(j)] = static_cast<uint32_t>(sum);
                c = sum >> 32;
            }
            u[top] = static_cast<uint32_t>(u[top] + c);
        }
        q.words_[static_cast<size_t>(j)] = static_cast<uint32_t>(qhat);
    }
    q.length_ = m + 1;
    q.Trim();
    return q;
}

BigNum BigNum::Divide(const BigNum& a, const BigNum& b) {
    const bool negative = a.IsNegative() != b.IsNegative();
    std::optional<BigNum> negatedA, negatedB;
    const BigNum& ma = a.IsNegative() ? negatedA.emplace(NegateRaw(a)) : a;
    const BigNum& mb = b.IsNegative() ? negatedB.emplace(NegateRaw(b)) : b;
    if (mb.IsZero() || LessMagnitude(ma, mb)) return BigNum();

    BigNum q;
    if (mb.length_ == 1) {
        q = ma;
        DivideSmallInPlace(q, mb.words_[0]);
    } else {
        q = DivideMagnitudes(ma, mb);
    }
    if (q.IsNegative()) {
        // A quotient of 2^3071: -2^3071 divided by ±1.
        if (negative) return q;
        throw BigNumOverflow("BigNum division overflow");
    }
    return negative ? NegateRaw(q) : q;
}

bool BigNum::Less(const BigNum& a, const BigNum& b) {
    const bool negA = a.IsNegative();
    const bool negB = b.IsNegative();
    if (negA != negB) return negA;
    for (int i = std::max(a.length_, b.length_) - 1; i >= 0; --i) {
        const uint32_t x = a.words_[static_cast<size_t>(i)];
        const uint32_t y = b.words_[static_cast<size_t>(i)];
        if (x != y) return x < y;
    }
    return false;
}

bool BigNum::Greater(const BigNum& a, const BigNum& b) {
    return Less(b, a);
}

bool BigNum::LessOrEqual(const BigNum& a, const BigNum& b) {
    return Equals(a, b) || Less(a, b);
}

bool BigNum::GreaterOrEqual(const BigNum& a, const BigNum& b) {
    return Equals(a, b) || Greater(a, b);
}

bool BigNum::Equals(const BigNum& a, const BigNum& b) {
    if (a.length_ != b.length_) return false;
    return std::equal(a.words_.begin(), a.words_.begin() + a.length_, b.words_.begin());
}

bool BigNum::NotEquals(const BigNum& a, const BigNum& b) {
    return !Equals(a, b);
}

std::optional<BigNum> BigNum::Parse(std::string_view text, int radix) {
    if (radix < 2 || radix > 36) return std::nullopt;
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    for (char c : text) {
        if (DigitValue(c) >= radix) return std::nullopt;
    }

    // Digits in chunks whose radix power fits in a word.
    int chunkDigits = 1;
    uint64_t chunkPower = static_cast<uint64_t>(radix);
    while (chunkPower * static_cast<uint64_t>(radix) <= 0xFFFFFFFFu) {
        chunkPower *= static_cast<uint64_t>(radix);
        ++chunkDigits;
    }

    BigNum mag;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t take = std::min(static_cast<size_t>(chunkDigits),
                                     text.size() - pos);
        uint64_t mul = 1;
        uint64_t chunk = 0;
        for (size_t k = 0; k < take; ++k) {
            chunk = chunk * static_cast<uint64_t>(radix) + static_cast<uint64_t>(DigitValue(text[pos + k]));
            mul *= static_cast<uint64_t>(radix);
        }
        pos += take;
        // mag = mag * mul + chunk, as unsigned words.
        uint64_t carry = chunk;
        for (size_t i = 0; i < static_cast<size_t>(mag.length_); ++i) {
            const uint64_t t = static_cast<uint64_t>(mag.words_[i]) * mul + carry;
            mag.words_[i] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) {
            if (mag.length_ == kMaxLength) return std::nullopt;
            mag.words_[static_cast<size_t>(mag.length_++)] = static_cast<uint32_t>(carry);
        }
        mag.Trim();
    }

    if (!negative) {
        if (mag.IsNegative()) return std::nullopt;  // 2^3071 or more
        return mag;
    }
    if (mag.IsZero()) return std::nullopt;  // "-" or "-0": a negative text must give a negative value
    BigNum r = NegateRaw(mag);
    if (!r.IsNegative()) return std::nullopt;  // magnitude above 2^3071
    return r;
}

std::string BigNum::ToString() const {
    if (IsZero()) return "0";
    BigNum mag = Magnitude(*this);
    // 9-digit chunks, least significant first.
    std::array<uint32_t, 112> chunks{};  // 3072 bits < 10^925 < 10^(9*103)
    size_t count = 0;
    while (!mag.IsZero()) {
        chunks[count++] = DivideByConstant<kDecimalChunk>(mag.words_.data(), mag.length_);
        mag.Trim();
    }

    std::string out;
    out.reserve(count * kDecimalChunkDigits + 1);
    if (IsNegative()) out.push_back('-');
    char buf[kDecimalChunkDigits];
    for (size_t c = count; c-- > 0;) {
        uint32_t v = chunks[c];
        int len = 0;
        do {
            buf[len++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0);
        if (c + 1 != count) out.append(static_cast<size_t>(kDecimalChunkDigits - len), '0');
        while (len > 0) out.push_back(buf[--len]);
    }
    return out;
}

size_t BigNum::GetHashCode() const {
    return std::hash<std::string>{}(ToString());
}

std::ostream& operator<<(std::ostream& os, const BigNum& v) {
    return os << v.ToString();
}

}  // namespace lingtai
