#include "game/shell/BigNum.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <ostream>


namespace lingtai {
namespace {

static_assert(std::endian::native == std::endian::little, "limb views assume little-endian words");

// x86-64 gets its carry loops in assembly; LINGTAI_PORTABLE_LIMBS builds the
// plain C++ loops that other processors run (a test builds them here too).
#if defined(__x86_64__) && !defined(LINGTAI_PORTABLE_LIMBS)
#define LINGTAI_X86_LIMBS 1
#endif

// The operations step over word pairs: two little-endian words make one
// 64-bit limb. Words above a value's length are zero, so whole limbs can be
// read past it.
using u128 = unsigned __int128;
constexpr size_t kLimbs = BigNum::kMaxLength / 2;
constexpr uint32_t kTopBit = 0x80000000u;
constexpr uint64_t kTopLimbBit = uint64_t{1} << 63;

size_t LimbsOf(int words) { return static_cast<size_t>(words + 1) / 2; }

// Limb i of an array of words (two words a limb) or of limbs. Words are
// read and written through memcpy, which any type may alias.
uint64_t GetLimb(const uint32_t* words, size_t i) {
    uint64_t v;
    std::memcpy(&v, words + 2 * i, sizeof v);
    return v;
}
void PutLimb(uint32_t* words, size_t i, uint64_t v) { std::memcpy(words + 2 * i, &v, sizeof v); }

// Limbs in use: the count without zero limbs on top.
size_t Significant(const uint64_t* limbs, size_t n) {
    while (n > 0 && limbs[n - 1] == 0) --n;
    return n;
}

#if LINGTAI_X86_LIMBS
// r = a op b over n limbs with op adc or sbb; returns the carry or borrow
// out. Two limbs a step; the flag carries between them. The asm reads and
// writes memory behind the compiler's back, so words and limbs alike.
#define LINGTAI_LIMB_LOOP(OP)                                                        \
    uint64_t t0, t1, i = 0, pairs = n / 2;                                           \
    unsigned char c;                                                                 \
    asm volatile(                                                                    \
        "testq $1, %[n]\n\t" /* clears the carry */                                  \
        "jz 1f\n\t"                                                                  \
        "movq (%[a]), %[t0]\n\t" OP " (%[b]), %[t0]\n\t"                             \
        "movq %[t0], (%[r])\n\t"                                                     \
        "incq %[i]\n"                                                                \
        "1:\n\t"                                                                     \
        "decq %[pairs]\n\t"                                                          \
        "js 3f\n"                                                                    \
        "2:\n\t"                                                                     \
        "movq (%[a],%[i],8), %[t0]\n\t"                                              \
        "movq 8(%[a],%[i],8), %[t1]\n\t" OP " (%[b],%[i],8), %[t0]\n\t" OP            \
        " 8(%[b],%[i],8), %[t1]\n\t"                                                 \
        "movq %[t0], (%[r],%[i],8)\n\t"                                              \
        "movq %[t1], 8(%[r],%[i],8)\n\t"                                             \
        "leaq 2(%[i]), %[i]\n\t"                                                     \
        "decq %[pairs]\n\t"                                                          \
        "jns 2b\n"                                                                   \
        "3:\n\t"                                                                     \
        "setc %[c]\n\t"                                                              \
        : [t0] "=&r"(t0), [t1] "=&r"(t1), [i] "+&r"(i), [pairs] "+&r"(pairs), [c] "=&r"(c) \
        : [a] "r"(a), [b] "r"(b), [r] "r"(r), [n] "r"(n)                             \
        : "cc", "memory");                                                           \
    return c

uint64_t AddLimbs(void* r, const void* a, const void* b, size_t n) { LINGTAI_LIMB_LOOP("adcq"); }
uint64_t SubLimbs(void* r, const void* a, const void* b, size_t n) { LINGTAI_LIMB_LOOP("sbbq"); }
#undef LINGTAI_LIMB_LOOP
#else
uint64_t GetLimb(const uint64_t* limbs, size_t i) { return limbs[i]; }
void PutLimb(uint64_t* limbs, size_t i, uint64_t v) { limbs[i] = v; }

// r = a + b over n limbs; returns the carry out. r may be a or b.
template <typename T>
uint64_t AddLimbs(T* r, const T* a, const T* b, size_t n) {
    uint64_t c = 0;
    for (size_t i = 0; i < n; ++i) {
        const u128 t = static_cast<u128>(GetLimb(a, i)) + GetLimb(b, i) + c;
        PutLimb(r, i, static_cast<uint64_t>(t));
        c = static_cast<uint64_t>(t >> 64);
    }
    return c;
}

// r = a - b over n limbs; returns the borrow out. r may be a or b.
template <typename T>
uint64_t SubLimbs(T* r, const T* a, const T* b, size_t n) {
    uint64_t c = 0;
    for (size_t i = 0; i < n; ++i) {
        const u128 t = static_cast<u128>(GetLimb(a, i)) - GetLimb(b, i) - c;
        PutLimb(r, i, static_cast<uint64_t>(t));
        c = static_cast<uint64_t>(t >> 64) & 1u;
    }
    return c;
}
#endif

#if LINGTAI_X86_LIMBS
// u[0, n) op= q * v[0, n), op add or sub; returns the limb to add to or take
// from u[n]. Two limbs a step: both products are summed first, so the carry
// chain runs through three additions per pair; the loop takes two pairs.
#define LINGTAI_MUL_PAIR(OP, OPC, OFF)                                                   \
    "movq " #OFF "(%[v],%[i],8), %%rax\n\t"                                              \
    "mulq %[q]\n\t"                                                                      \
    "movq %%rax, %[low]\n\t"                                                             \
    "movq %%rdx, %[mid]\n\t"                                                             \
    "movq " #OFF "+8(%[v],%[i],8), %%rax\n\t"                                            \
    "mulq %[q]\n\t"                                                                      \
    "addq %[c], %[low]\n\t"                                                              \
    "adcq %%rax, %[mid]\n\t"                                                             \
    "adcq $0, %%rdx\n\t" OP " %[low], " #OFF "(%[u],%[i],8)\n\t" OPC " %[mid], " #OFF    \
    "+8(%[u],%[i],8)\n\t"                                                                \
    "adcq $0, %%rdx\n\t"                                                                 \
    "movq %%rdx, %[c]\n\t"
#define LINGTAI_MUL_LOOP(OP, OPC)                                                        \
    uint64_t carry = 0, i = 0, low, mid;                                                 \
    if (n & 1) {                                                                         \
        asm("movq (%[v]), %%rax\n\t"                                                     \
            "mulq %[q]\n\t" OP " %%rax, (%[u])\n\t"                                      \
            "adcq $0, %%rdx\n\t"                                                         \
            "movq %%rdx, %[c]\n\t"                                                       \
            : [c] "=&r"(carry)                                                           \
            : [u] "r"(u), [v] "r"(v), [q] "r"(q)                                         \
            : "rax", "rdx", "cc", "memory");                                             \
        i = 1;                                                                           \
    }                                                                                    \
    if ((n - i) & 2) {                                                                   \
        asm(LINGTAI_MUL_PAIR(OP, OPC, 0)                                                 \
            : [c] "+&r"(carry), [low] "=&r"(low), [mid] "=&r"(mid)                       \
            : [u] "r"(u), [v] "r"(v), [i] "r"(i), [q] "r"(q)                             \
            : "rax", "rdx", "cc", "memory");                                             \
        i += 2;                                                                          \
    }                                                                                    \
    for (; i < n; i += 4) {                                                              \
        asm(LINGTAI_MUL_PAIR(OP, OPC, 0) LINGTAI_MUL_PAIR(OP, OPC, 16)                   \
            : [c] "+&r"(carry), [low] "=&r"(low), [mid] "=&r"(mid)                       \
            : [u] "r"(u), [v] "r"(v), [i] "r"(i), [q] "r"(q)                             \
            : "rax", "rdx", "cc", "memory");                                             \
    }                                                                                    \
    return carry

uint64_t MulAddLimbs(uint64_t* u, const uint64_t* v, size_t n, uint64_t q) { LINGTAI_MUL_LOOP("addq", "adcq"); }
uint64_t MulSubLimbs(uint64_t* u, const uint64_t* v, size_t n, uint64_t q) { LINGTAI_MUL_LOOP("subq", "sbbq"); }
#undef LINGTAI_MUL_LOOP
#undef LINGTAI_MUL_PAIR
#else
// u[0, n) += q * v[0, n); returns the limb to add to u[n].
uint64_t MulAddLimbs(uint64_t* u, const uint64_t* v, size_t n, uint64_t q) {
    uint64_t carry = 0;
    for (size_t i = 0; i < n; ++i) {
        const u128 t = static_cast<u128>(q) * v[i] + u[i] + carry;
        u[i] = static_cast<uint64_t>(t);
        carry = static_cast<uint64_t>(t >> 64);
    }
    return carry;
}

// u[0, n) -= q * v[0, n); returns what is to be taken from u[n].
uint64_t MulSubLimbs(uint64_t* u, const uint64_t* v, size_t n, uint64_t q) {
    uint64_t carry = 0;
    for (size_t i = 0; i < n; ++i) {
        const u128 p = static_cast<u128>(q) * v[i] + carry;
        const auto low = static_cast<uint64_t>(p);
        const uint64_t ui = u[i];
        u[i] = ui - low;
        carry = static_cast<uint64_t>(p >> 64) + (ui < low ? 1 : 0);
    }
    return carry;
}
#endif

// Division of two limbs by one through a precomputed reciprocal (Moeller and
// Granlund, "Improved division by invariant integers"): the divisor has its
// top bit set and the high limb of the dividend is below it.
struct LimbDivisor {
    uint64_t d;
    uint64_t inverse;  // floor((2^128 - 1) / d) - 2^64

    explicit constexpr LimbDivisor(uint64_t normalised)
        : d(normalised),
          inverse(static_cast<uint64_t>(((static_cast<u128>(~normalised) << 64) | ~uint64_t{0}) / normalised)) {}

    // (high:low) / d; the remainder goes to rem.
    constexpr uint64_t Divide(uint64_t high, uint64_t low, uint64_t& rem) const {
        const u128 p = static_cast<u128>(high) * inverse;
        const uint64_t q0 = static_cast<uint64_t>(p) + low;
        uint64_t q = static_cast<uint64_t>(p >> 64) + high + 1 + (q0 < low ? 1 : 0);
        uint64_t r = low - q * d;
        if (r > q0) {
            --q;
            r += d;
        }
        if (r >= d) {
            ++q;
            r -= d;
        }
        rem = r;
        return q;
    }
};

// 10^19, the largest power of ten in a limb; its top bit is set.
constexpr uint64_t kDecimalChunk = 10000000000000000000ull;
constexpr int kDecimalChunkDigits = 19;
static_assert(kDecimalChunk >> 63 == 1);
constexpr LimbDivisor kDecimalDivisor(kDecimalChunk);
// 3072 bits < 10^925 < 10^(19 * 49).
constexpr size_t kMaxDecimalChunks = 49;

// Divides limbs [0, n) in place by a normalised divisor; returns the remainder.
uint64_t DivideLimbsInPlace(uint64_t* limbs, size_t n, const LimbDivisor& div) {
    uint64_t rem = 0;
    for (size_t i = n; i-- > 0;) limbs[i] = div.Divide(rem, limbs[i], rem);
    return rem;
}

// Quotient of u (nu limbs) by v (nv limbs, top limb not zero, v <= u) into q,
// which gets nu - nv + 1 limbs: normalised long division (Knuth's algorithm
// D) with each trial quotient limb from the reciprocal of the divisor's top
// limb. u and v are overwritten.
void DivideLimbs(uint64_t* u, size_t nu, uint64_t* v, size_t nv, uint64_t* q) {
    // Shift both so that the divisor's top limb has its top bit set; u gains a limb.
    const int s = std::countl_zero(v[nv - 1]);
    u[nu] = 0;
    if (s != 0) {
        for (size_t i = nv; i-- > 1;) v[i] = (v[i] << s) | (v[i - 1] >> (64 - s));
        v[0] <<= s;
        u[nu] = u[nu - 1] >> (64 - s);
        for (size_t i = nu; i-- > 1;) u[i] = (u[i] << s) | (u[i - 1] >> (64 - s));
        u[0] <<= s;
    }
    const LimbDivisor top(v[nv - 1]);
    if (nv == 1) {
        uint64_t rem = u[nu];
        for (size_t i = nu; i-- > 0;) q[i] = top.Divide(rem, u[i], rem);
        return;
    }
    const uint64_t d1 = v[nv - 1];
    const uint64_t d2 = v[nv - 2];
    for (size_t j = nu - nv + 1; j-- > 0;) {
        uint64_t* w = u + j;  // the window u[j, j + nv]
        uint64_t qhat, rhat;
        bool rhatFits = true;
        if (w[nv] >= d1) {
            // The window's top equals the divisor's top (it never exceeds it).
            qhat = ~uint64_t{0};
            rhatFits = !__builtin_add_overflow(w[nv - 1], d1, &rhat);
        } else {
            qhat = top.Divide(w[nv], w[nv - 1], rhat);
        }
        // The second limb of the divisor corrects the trial limb by at most
        // two, leaving it exact or one too large.
        while (rhatFits && static_cast<u128>(qhat) * d2 > ((static_cast<u128>(rhat) << 64) | w[nv - 2])) {
            --qhat;
            rhatFits = !__builtin_add_overflow(rhat, d1, &rhat);
        }
        const uint64_t taken = MulSubLimbs(w, v, nv, qhat);
        const bool below = w[nv] < taken;
        w[nv] -= taken;
        if (below) {
            // One too large: add the divisor back once.
            --qhat;
            w[nv] += AddLimbs(w, w, v, nv);
        }
        q[j] = qhat;
    }
}

// Writes the two-digit pairs of v (below 10^(2 * pairs)) right to left, ending at end.
void WritePairs(char* end, uint32_t v, int pairs) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    for (int k = 0; k < pairs; ++k) {
        const uint32_t pair = v % 100;
        v /= 100;
        end -= 2;
        end[0] = kPairs[2 * pair];
        end[1] = kPairs[2 * pair + 1];
    }
}

// The 19 digits of a chunk below 10^19, leading zeros included.
void WriteChunk(char* out, uint64_t v) {
    const auto first = static_cast<uint32_t>(v / 1000000000000000000ull);
    const uint64_t rest = v % 1000000000000000000ull;
    const auto high = static_cast<uint32_t>(rest / 1000000000u);
    const auto low = static_cast<uint32_t>(rest % 1000000000u);
    out[0] = static_cast<char>('0' + first);
    // Nine digits each: a lone digit, then four pairs.
    out[1] = static_cast<char>('0' + high / 100000000u);
    WritePairs(out + 10, high % 100000000u, 4);
    out[10] = static_cast<char>('0' + low / 100000000u);
    WritePairs(out + 19, low % 100000000u, 4);
}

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

size_t BigNum::LoadMagnitude(const BigNum& a, uint64_t* out) {
    if (!a.IsNegative()) {
        const size_t n = LimbsOf(a.length_);
        std::memcpy(out, a.words_.data(), n * sizeof(uint64_t));
        return Significant(out, n);
    }
    // Two's complement: the words of -2^3071 read as 2^3071.
    unsigned char carry = 1;
    for (size_t i = 0; i < kLimbs; ++i) {
        const uint64_t w = ~GetLimb(a.words_.data(), i);
        out[i] = w + carry;
        carry = out[i] < w ? 1 : 0;
    }
    return Significant(out, kLimbs);
}

BigNum BigNum::FromMagnitude(const uint64_t* limbs, size_t n, bool negative) {
    BigNum r{NoInit{}};
    std::memcpy(r.words_.data(), limbs, n * sizeof(uint64_t));
    std::memset(r.words_.data() + 2 * n, 0, (kLimbs - n) * sizeof(uint64_t));
    r.length_ = std::max(1, static_cast<int>(2 * n));
    if (negative) r.NegateInPlace();
    r.Trim();
    return r;
}

void BigNum::NegateInPlace() {
    uint64_t carry = 1;
    for (size_t i = 0; i < kLimbs; ++i) {
        const uint64_t v = ~GetLimb(words_.data(), i);
        const uint64_t n = v + carry;
        PutLimb(words_.data(), i, n);
        carry = n < v ? 1 : 0;
    }
    length_ = kMaxLength;
    Trim();
}

BigNum BigNum::NegateRaw(const BigNum& a) {
    BigNum r = a;
    r.NegateInPlace();
    return r;
}

BigNum BigNum::Add(const BigNum& a, const BigNum& b) {
    BigNum r{NoInit{}};
    const int n = std::max(a.length_, b.length_);
    const size_t limbs = LimbsOf(n);
    const uint64_t carry = AddLimbs(r.words_.data(), a.words_.data(), b.words_.data(), limbs);
    std::memset(r.words_.data() + 2 * limbs, 0, (kLimbs - limbs) * sizeof(uint64_t));
    // With an odd length the carry out of the top word is already in the limb's upper half.
    if (carry != 0 && limbs < kLimbs) r.words_[2 * limbs] = 1;
    r.length_ = std::min(n + 1, static_cast<int>(kMaxLength));
    r.Trim();
    if (a.IsNegative() == b.IsNegative() && r.IsNegative() != a.IsNegative()) {
        throw BigNumOverflow("BigNum addition overflow");
    }
    return r;
}

BigNum BigNum::Subtract(const BigNum& a, const BigNum& b) {
    BigNum r{NoInit{}};
    const int n = std::max(a.length_, b.length_);
    const size_t limbs = LimbsOf(n);
    const uint64_t borrow = SubLimbs(r.words_.data(), a.words_.data(), b.words_.data(), limbs);
    // Below zero, the words above read as all ones in two's complement.
    std::memset(r.words_.data() + 2 * limbs, borrow != 0 ? 0xFF : 0, (kLimbs - limbs) * sizeof(uint64_t));
    r.length_ = borrow != 0 ? kMaxLength : static_cast<int>(2 * limbs);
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
    uint64_t x[kLimbs];
    uint64_t y[kLimbs];
    const size_t na = LoadMagnitude(a, x);
    const size_t nb = LoadMagnitude(b, y);
    if (na == 0 || nb == 0) return BigNum();
    // Both top words are non-zero, so the product has at least la + lb - 1 words.
    const size_t la = 2 * na - (x[na - 1] >> 32 == 0 ? 1 : 0);
    const size_t lb = 2 * nb - (y[nb - 1] >> 32 == 0 ? 1 : 0);
    if (la + lb - 1 > kMaxLength) throw BigNumOverflow("BigNum multiplication overflow");

    // Schoolbook, a row per limb of the first operand. la + lb <= 97, so the
    // product has at most 49 limbs.
    uint64_t prod[kLimbs + 1];
    std::memset(prod, 0, (na + nb) * sizeof(uint64_t));
    for (size_t i = 0; i < na; ++i) prod[i + nb] = MulAddLimbs(prod + i, y, nb, x[i]);
    if (na + nb > kLimbs && prod[kLimbs] != 0) throw BigNumOverflow("BigNum multiplication overflow");
    const size_t n = std::min(na + nb, kLimbs);
    const bool negative = a.IsNegative() != b.IsNegative();
    if (n == kLimbs && (prod[kLimbs - 1] & kTopLimbBit) != 0) {
        // The magnitude reached 2^3071: only -2^3071 itself can be represented.
        const bool exactTop = prod[kLimbs - 1] == kTopLimbBit && Significant(prod, kLimbs - 1) == 0;
        if (!negative || !exactTop) throw BigNumOverflow("BigNum multiplication overflow");
    }
    return FromMagnitude(prod, n, negative);
}

bool BigNum::LessMagnitude(const uint64_t* a, size_t na, const uint64_t* b, size_t nb) {
    if (na != nb) return na < nb;
    for (size_t i = na; i-- > 0;) {
        if (a[i] != b[i]) return a[i] < b[i];
    }
    return false;
}

BigNum BigNum::Divide(const BigNum& a, const BigNum& b) {
    uint64_t u[kLimbs + 1];
    uint64_t v[kLimbs];
    const size_t nu = LoadMagnitude(a, u);
    const size_t nv = LoadMagnitude(b, v);
    if (nv == 0 || LessMagnitude(u, nu, v, nv)) return BigNum();

    uint64_t q[kLimbs];
    DivideLimbs(u, nu, v, nv, q);
    const size_t nq = nu - nv + 1;
    const bool negative = a.IsNegative() != b.IsNegative();
    if (nq == kLimbs && (q[kLimbs - 1] & kTopLimbBit) != 0) {
        // A quotient of 2^3071: -2^3071 divided by ±1.
        if (!negative) throw BigNumOverflow("BigNum division overflow");
    }
    return FromMagnitude(q, nq, negative);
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
    // Leading zeros add nothing (and do not count against the capacity).
    while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);

    // Digits in chunks whose radix power fits in a limb.
    const auto base = static_cast<uint64_t>(radix);
    size_t chunkDigits = 1;
    for (uint64_t power = base; power <= ~uint64_t{0} / base; power *= base) ++chunkDigits;

    uint64_t limbs[kLimbs];
    size_t used = 0;  // limbs in use
    // The first chunk takes what is left over, so the others are whole.
    size_t take = text.size() % chunkDigits;
    if (take == 0) take = chunkDigits;
    for (size_t pos = 0; pos < text.size(); pos += take, take = chunkDigits) {
        uint64_t mul = 1;
        uint64_t chunk = 0;
        for (size_t k = 0; k < take; ++k) {
            chunk = chunk * base + static_cast<uint64_t>(DigitValue(text[pos + k]));
            mul *= base;
        }
        // value = value * mul + chunk.
        uint64_t carry = chunk;
        for (size_t i = 0; i < used; ++i) {
            const u128 t = static_cast<u128>(limbs[i]) * mul + carry;
            limbs[i] = static_cast<uint64_t>(t);
            carry = static_cast<uint64_t>(t >> 64);
        }
        if (carry != 0) {
            if (used == kLimbs) return std::nullopt;  // 2^3072 or more
            limbs[used++] = carry;
        }
    }

    if (negative && used == 0) return std::nullopt;  // "-" or "-0": a negative text must give a negative value
    if (used == kLimbs && (limbs[kLimbs - 1] & kTopLimbBit) != 0) {
        // 2^3071 or more: only -2^3071 fits.
        const bool exactTop = limbs[kLimbs - 1] == kTopLimbBit && Significant(limbs, kLimbs - 1) == 0;
        if (!negative || !exactTop) return std::nullopt;
    }
    return FromMagnitude(limbs, used, negative);
}

std::string BigNum::ToString() const {
    if (IsZero()) return "0";
    uint64_t limbs[kLimbs];
    size_t n = LoadMagnitude(*this, limbs);
    // 19-digit chunks, least significant first.
    uint64_t chunks[kMaxDecimalChunks];
    size_t count = 0;
    while (n > 0) {
        chunks[count++] = DivideLimbsInPlace(limbs, n, kDecimalDivisor);
        n = Significant(limbs, n);
    }

    // The top chunk without its leading zeros, the others whole.
    char top[kDecimalChunkDigits];
    WriteChunk(top, chunks[count - 1]);
    size_t skip = 0;
    while (skip + 1 < kDecimalChunkDigits && top[skip] == '0') ++skip;
    const size_t topDigits = kDecimalChunkDigits - skip;
    const size_t sign = IsNegative() ? 1 : 0;
    std::string out(sign + topDigits + (count - 1) * kDecimalChunkDigits, '-');
    std::memcpy(out.data() + sign, top + skip, topDigits);
    char* at = out.data() + sign + topDigits;
    for (size_t c = count - 1; c-- > 0; at += kDecimalChunkDigits) WriteChunk(at, chunks[c]);
    return out;
}

size_t BigNum::GetHashCode() const {
    return std::hash<std::string>{}(ToString());
}

std::ostream& operator<<(std::ostream& os, const BigNum& v) {
    return os << v.ToString();
}

}  // namespace lingtai
