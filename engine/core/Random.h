#pragma once
// The shared random generator and seeded generator objects.
#include <array>
#include <cstdint>

namespace eng {

// Game-wide generator (xorshift128). Deterministic after InitState; seeded from
// the system's entropy at start-up.
class Random {
public:
    static void InitState(int seed);
    // Integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Float in [min, max], both ends possible (bounds may come in either order).
    static float Range(float min, float max);
    // Float in [0, 1], both ends possible.
    static float Value();
};

// Knuth's subtractive generator with the classic managed-runtime seeding
// (MSEED 161803398, 55-entry table, indices 21 apart). A stored seed gives the
// same sequence forever.
class SeededRandom {
public:
    explicit SeededRandom(int seed);

    // [0, INT_MAX).
    int Next();
    // [0, max); 0 without drawing when max < 0.
    int Next(int max);
    // [min, max); min without drawing when min > max.
    int Next(int min, int max);
    // [0, 1).
    double NextDouble();

private:
    int InternalSample();
    double Sample();
    double SampleForLargeRange();

    std::array<int32_t, 56> seedArray_{};
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace eng
