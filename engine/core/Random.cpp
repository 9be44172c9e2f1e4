/*
 * Holds two unrelated sources of numbers: one xorshift128 state shared by the static Random calls,
 * and a subtractive table owned by each SeededRandom. Seeds for the shared state are spread over
 * its four words by SplitMix64. Neither takes a lock, so callers on several threads must take
 * turns. Each draw changes what later draws return, so repeating a sequence needs the same calls
 * in the same order.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <random>

namespace eng {
namespace {

// xorshift128 (Marsaglia); the state is never all zero.
struct Xorshift128 {
    uint32_t x = 0, y = 0, z = 0, w = 0;

    uint32_t Next() {
        uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};

uint64_t SplitMix64(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

Xorshift128 FromSeed(uint64_t seed) {
    Xorshift128 g;
    uint64_t s = seed;
    uint64_t a = SplitMix64(s), b = SplitMix64(s);
    g.x = static_cast<uint32_t>(a);
    g.y = static_cast<uint32_t>(a >> 32);
    g.z = static_cast<uint32_t>(b);
    g.w = static_cast<uint32_t>(b >> 32);
    // From an all-zero state Next would return 0 forever.
    if ((g.x | g.y | g.z | g.w) == 0) g.w = 1;
    return g;
}

Xorshift128& Shared() {
    static Xorshift128 g = [] {
        std::random_device rd;
        return FromSeed((static_cast<uint64_t>(rd()) << 32) ^ rd());
    }();
    return g;
}

constexpr int32_t kMBig = INT32_MAX;
constexpr int32_t kMSeed = 161803398;

}  // namespace

void Random::InitState(int seed) {
    // Going through uint32_t avoids sign extension: seed -1 enters as 0x00000000FFFFFFFF.
    Shared() = FromSeed(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);  // 1 .. 2^32-1
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    // For a span of 10, 2^32 % 10 is 6, so limit is 4294967290 and the top 6 values are drawn
    // again; each remainder then has 429496729 sources.
    do {
        r = Shared().Next();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps: 0 and 1 both reachable.
    return static_cast<float>(Shared().Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    const float v = Value();
    // The formula below can round to something other than max, so the upper end is returned
    // exactly.
    if (v == 1.0f) return max;
    const float r = min + (max - min) * v;
    const float lo = std::min(min, max), hi = std::max(min, max);
    return std::clamp(r, lo, hi);
}

SeededRandom::SeededRandom(int seed) {
    // abs(INT_MIN) does not fit an int. A seed and its negative give the same sequence.
    const int32_t subtraction = (seed == INT_MIN) ? INT_MAX : std::abs(seed);
    int32_t mj = kMSeed - subtraction;
    seedArray_[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1..54 fills each of slots 1..54 once: 21, 42, 8 and so
        // on. Slot 55 is set above.
        const int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = mj - mk;
        if (mk < 0) mk += kMBig;
        mj = seedArray_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            // Wraps like the reference's unchecked 32-bit arithmetic (entry 55
            // starts negative for large seeds).
            seedArray_[i] = static_cast<int32_t>(static_cast<uint32_t>(seedArray_[i]) -
                                                 static_cast<uint32_t>(seedArray_[1 + (i + 30) % 55]));
            if (seedArray_[i] < 0) seedArray_[i] += kMBig;
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

int SeededRandom::InternalSample() {
    // Both indices run 1..55 and wrap to 1; slot 0 is never drawn from. The first call uses slots
    // 1 and 22.
    if (++inext_ >= 56) inext_ = 1;
    if (++inextp_ >= 56) inextp_ = 1;
    int32_t ret = seedArray_[inext_] - seedArray_[inextp_];
    // Keeps the result below INT_MAX, so that Sample stays below 1.
    if (ret == kMBig) --ret;
    if (ret < 0) ret += kMBig;
    seedArray_[inext_] = ret;
    return ret;
}

double SeededRandom::Sample() { return InternalSample() * (1.0 / kMBig); }

double SeededRandom::SampleForLargeRange() {
    // Two draws, magnitude then sign, give -(INT_MAX - 1) to INT_MAX - 1. Shifted, that is 0 to
    // 4294967292, and dividing by 4294967293 keeps it below 1.
    int result = InternalSample();
    const bool negative = InternalSample() % 2 == 0;
    if (negative) result = -result;
    double d = result;
    d += (INT_MAX - 1);
    d /= 2.0 * static_cast<double>(static_cast<uint32_t>(INT_MAX)) - 1.0;
    return d;
}

int SeededRandom::Next() { return InternalSample(); }

int SeededRandom::Next(int max) {
    if (max < 0) return 0;
    return static_cast<int>(Sample() * max);
}

int SeededRandom::Next(int min, int max) {
    if (min > max) return min;
    const int64_t range = static_cast<int64_t>(max) - min;
    // One draw here, even when min equals max; the wider path below uses two.
    if (range <= INT_MAX) return static_cast<int>(Sample() * static_cast<double>(range)) + min;
    return static_cast<int>(static_cast<int64_t>(SampleForLargeRange() * static_cast<double>(range)) + min);
}

double SeededRandom::NextDouble() { return Sample(); }

}  // namespace eng
