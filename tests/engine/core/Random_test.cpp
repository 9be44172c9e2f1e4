/*
 * Tests two generators: SeededRandom objects, whose draws are compared with fixed numbers, and the
 * shared static Random, which is tested for repeatability, bounds and coverage. Random has one
 * state for the whole process, so its tests start with InitState to get a known sequence. Integer
 * ranges leave out their upper bound, while float ranges include both ends.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

using eng::Random;
using eng::SeededRandom;

// Reference values worked out from the published subtractive generator by an
// independent transcription (seeds 0 and 1 agree with the well-known runtime).
struct PinnedSeed {
    int seed;
    // Results of successive Next() calls. The lists may differ in length, because the test loops
    // over whatever is given.
    std::vector<int> first;
};

class SeededRandomPinned : public ::testing::TestWithParam<PinnedSeed> {};

TEST_P(SeededRandomPinned, FirstOutputsNeverChange) {
    SeededRandom r(GetParam().seed);
    for (size_t i = 0; i < GetParam().first.size(); ++i) EXPECT_EQ(r.Next(), GetParam().first[i]) << "draw " << i;
}

// INT_MIN has no positive counterpart in an int and is pinned to the outputs of INT_MAX. Seeds 0
// and INT_MAX share their first two draws, so only the third, 1649316166 against 1649316172, tells
// them apart.
INSTANTIATE_TEST_SUITE_P(
    Seeds, SeededRandomPinned,
    ::testing::Values(PinnedSeed{0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
                      PinnedSeed{1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
                      PinnedSeed{123456, {570869451, 228016717, 63082525, 791561502, 1781384151}},
                      // Negative seeds use their magnitude.
                      PinnedSeed{-123456, {570869451, 228016717, 63082525}},
                      // Large seeds go through the wrapping 32-bit table set-up.
                      PinnedSeed{INT_MAX, {1559595546, 1755192844, 1649316172}},
                      PinnedSeed{INT_MIN, {1559595546, 1755192844, 1649316172}},
                      PinnedSeed{2000000000, {224431583, 2141996799, 1553033465}}));

TEST(SeededRandom, DerivedDrawsFollowTheSampleScale) {
    {
        SeededRandom r(123456);
        // The first draw for this seed, 570869451, divided by INT_MAX.
        EXPECT_DOUBLE_EQ(r.NextDouble(), 0.26583180356110997);
    }
    {
        SeededRandom r(123456);
        std::vector<int> got;
        for (int i = 0; i < 5; ++i) got.push_back(r.Next(100));
        // Each sample is scaled by 100 and truncated: 0.2658 gives 26, and 228016717 / INT_MAX =
        // 0.1061 gives 10.
        EXPECT_EQ(got, (std::vector<int>{26, 10, 2, 36, 82}));
    }
    {
        SeededRandom r(123456);
        std::vector<int> got;
        for (int i = 0; i < 5; ++i) got.push_back(r.Next(-5, 5));
        // The same samples over a span of 10, added to the minimum: 0.2658 gives 2, and -5 + 2 =
        // -3.
        EXPECT_EQ(got, (std::vector<int>{-3, -4, -5, -2, 3}));
    }
    {
        // A span wider than INT_MAX takes two samples per draw.
        SeededRandom r(123456);
        std::vector<int> got;
        for (int i = 0; i < 3; ++i) got.push_back(r.Next(INT_MIN, INT_MAX));
        // The second sample of a pair decides the sign. 228016717 is odd, so 570869451 stays
        // positive and ends as 570869450; 791561502 is even, so 63082525 turns negative and ends
        // as -63082527.
        EXPECT_EQ(got, (std::vector<int>{570869450, -63082527, 1781384150}));
    }
}

TEST(SeededRandom, EmptyAndInvertedRanges) {
    SeededRandom a(7), b(7);
    EXPECT_EQ(a.Next(5, 5), 5);   // draws, like any valid range
    EXPECT_EQ(a.Next(9, 3), 9);   // inverted: min, no draw
    EXPECT_EQ(a.Next(-4), 0);     // negative bound: 0, no draw
    // Both generators share a seed and b skips one draw, so the last comparison holds only if the
    // three calls on a used exactly one draw between them.
    b.Next();
    EXPECT_EQ(a.Next(), b.Next());
}

TEST(SeededRandom, CopyContinuesTheSameSequence) {
    SeededRandom r(42);
    for (int i = 0; i < 60; ++i) r.Next();  // past one turn of the table
    SeededRandom copy = r;
    // The draws alternate between the two objects, so a table shared by copy and original would
    // make them diverge.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(copy.Next(), r.Next());
}

TEST(SharedRandom, InitStateMakesTheSequenceRepeatable) {
    Random::InitState(99);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000000));
    Random::InitState(99);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000000), first[i]);
    Random::InitState(100);
    std::vector<int> other;
    for (int i = 0; i < 20; ++i) other.push_back(Random::Range(0, 1000000));
    EXPECT_NE(first, other);
}

TEST(SharedRandom, IntRangeIsHalfOpenAndCoversEveryValue) {
    Random::InitState(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The values -3 to 3 make seven. The fixed seed gives the same 2000 draws on every run.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(8, 2), 8);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 4294967295, more than an int can hold.
        EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
        EXPECT_EQ(Random::Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
    }
}

TEST(SharedRandom, FloatDrawsReachBothEndsExactly) {
    // Find where Value() gives exactly 0 and exactly 1 after a fixed seed,
    // then check that Range hits its exact bounds at those draws.
    Random::InitState(11);
    long long atZero = -1, atOne = -1;
    // Stops as soon as both ends are found; 2^28 draws is the limit after which the asserts below
    // fail.
    for (long long i = 0; i < (1LL << 28) && (atZero < 0 || atOne < 0); ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        if (v == 0.0f && atZero < 0) atZero = i;
        if (v == 1.0f && atOne < 0) atOne = i;
    }
    ASSERT_GE(atZero, 0);
    ASSERT_GE(atOne, 0);
    // The index equals the number of draws before the hit, so after replaying that many, Range
    // takes the very draw that gave 0 or 1. This relies on Value and the float Range using one
    // draw each.
    for (auto [index, expected] : {std::pair{atZero, 0.1f}, std::pair{atOne, 0.3f}}) {
        Random::InitState(11);
        for (long long i = 0; i < index; ++i) Random::Value();
        EXPECT_EQ(Random::Range(0.1f, 0.3f), expected);
    }
}

TEST(SharedRandom, FloatRangeStaysInBounds) {
    Random::InitState(5);
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::Range(-2.5f, 7.25f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 7.25f);
        // Float bounds may come in either order, unlike the integer overload, which returns its
        // first argument for an inverted range.
        const float w = Random::Range(1.0f, -1.0f);
        ASSERT_GE(w, -1.0f);
        ASSERT_LE(w, 1.0f);
    }
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

}  // namespace
