/*
 * Checks the seeded RandomGenerator and the process-wide functions built on it. One test replays
 * fixture sequences for three seeds and four kinds of draw. The other tests check ranges, rough
 * distributions and how seeding resets state. A RandomGenerator is copyable with its state, so a
 * copy is used to see whether a call drew anything. Random, RandSeed and NormalDeviate share the
 * generator that ProcessRandom returns. ResetProcessState and SeedFromClock put that generator
 * back in a known state; SeedFromClock reads the library clock.
 */
#include <zel/platform/clock.h>
#include <zel/platform/random.h>
#include <zel/platform/startup.h>

#include <gtest/gtest.h>

#include "test_support.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace zel {
namespace {

// One line of random_sequences.txt: "<seed> <kind> <values...>".
struct FixtureLine {
    std::uint64_t Seed = 0;
    std::string Kind;
    std::vector<std::string> Values;
};

// Each line is split on whitespace into seed and kind. The remaining tokens stay strings so that
// each kind can parse them its own way.
std::vector<FixtureLine> ReadFixture() {
    std::vector<FixtureLine> lines;
    for (const test::FixtureLine& text : test::ReadFixtureLines("platform/core/data/random_sequences.txt")) {
        std::istringstream fields(text.Text);
        FixtureLine line;
        fields >> line.Seed >> line.Kind;
        for (std::string v; fields >> v;) line.Values.push_back(v);
        lines.push_back(line);
    }
    return lines;
}

TEST(RandomGenerator, MatchesIndependentImplementation) {
    const std::vector<FixtureLine> lines = ReadFixture();
    // Asserting the count stops the test when the fixture lost lines, which would otherwise pass
    // with fewer checks.
    ASSERT_EQ(lines.size(), 12u) << "three seeds, four kinds";
    for (const FixtureLine& line : lines) {
        // A fresh generator for each line, so each sequence starts from its own seed.
        RandomGenerator g(line.Seed);
        SCOPED_TRACE("seed " + std::to_string(line.Seed) + " " + line.Kind);
        for (const std::string& v : line.Values) {
            if (line.Kind == "raw") {
                // The raw output is a 64-bit unsigned value, so it is parsed with stoull. Doubles
                // and int10 values are compared exactly.
                EXPECT_EQ(g.Next(), std::stoull(v));
            } else if (line.Kind == "double") {
                EXPECT_EQ(g.NextDouble(), std::stod(v));
            } else if (line.Kind == "int10") {
                EXPECT_EQ(g.NextInt(10), std::stoi(v));
            } else if (line.Kind == "normal") {
                // The normals pass through the C library's log, which may differ from the one
                // that made the fixture by an ulp; everything else is exact.
                const double expected = std::stod(v);
                EXPECT_NEAR(g.NextNormal(1.5, 2.0), expected, 1e-15 * std::max(1.0, std::abs(expected)));
            } else {
                ADD_FAILURE() << "unknown kind";
            }
        }
    }
}

TEST(RandomGenerator, NextIntStaysInRange) {
    RandomGenerator g(42);
    // n runs from 1 up to INT_MAX. seen covers at most the first 1000 values, and only n <= 7 is
    // required to hit every value in 5000 draws.
    for (int n : {1, 2, 7, 1000, INT_MAX}) {
        std::vector<bool> seen(static_cast<std::size_t>(std::min(n, 1000)), false);
        for (int i = 0; i < 5000; ++i) {
            const int v = g.NextInt(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
            if (v < static_cast<int>(seen.size())) seen[static_cast<std::size_t>(v)] = true;
        }
        if (n <= 7) {
            EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool b) { return b; })) << n;
        }
    }
    // before is a copy taken before the N <= 0 calls. If those calls drew from g, g would be ahead
    // of the copy and the next raw values would differ.
    const RandomGenerator before = g;
    EXPECT_EQ(g.NextInt(0), 0);
    EXPECT_EQ(g.NextInt(INT_MIN), 0);
    RandomGenerator after = before;
    EXPECT_EQ(g.Next(), after.Next()) << "N <= 0 draws nothing";
}

TEST(RandomGenerator, NextDoubleInUnitInterval) {
    RandomGenerator g(7);
    double low = 1.0;
    double high = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const double d = g.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        low = std::min(low, d);
        high = std::max(high, d);
    }
    // With 20000 draws, both ends of [0, 1) should be approached to within 0.001.
    EXPECT_LT(low, 0.001);
    EXPECT_GT(high, 0.999);
}

TEST(RandomGenerator, NormalMeanAndVariance) {
    RandomGenerator g(2024);
    constexpr int Draws = 20000;
    constexpr double Mean = 3.0;
    constexpr double StdDev = 2.0;
    double sum = 0.0;
    double sumSquares = 0.0;
    for (int i = 0; i < Draws; ++i) {
        const double x = g.NextNormal(Mean, StdDev);
        sum += x;
        sumSquares += x * x;
    }
    const double mean = sum / Draws;
    // The variance is the mean of the squares minus the square of the mean.
    const double variance = sumSquares / Draws - mean * mean;
    // Standard errors are 0.014 for the mean and 0.04 for the variance: these bounds are loose.
    EXPECT_NEAR(mean, Mean, 0.1);
    EXPECT_NEAR(variance, StdDev * StdDev, 0.4);
}

// NextNormal keeps a second standard variate for the next call, and that call scales it by its own
// mean and deviation. The z2 from the unscaled run therefore comes back as -1 + 0.5 × z2.
TEST(RandomGenerator, SecondVariateUsesTheNextCallsParameters) {
    RandomGenerator standard(11);
    const double z1 = standard.NextNormal(0.0, 1.0);
    const double z2 = standard.NextNormal(0.0, 1.0);
    RandomGenerator scaled(11);
    EXPECT_DOUBLE_EQ(scaled.NextNormal(10.0, 3.0), 10.0 + 3.0 * z1);
    EXPECT_DOUBLE_EQ(scaled.NextNormal(-1.0, 0.5), -1.0 + 0.5 * z2);
}

TEST(RandomGenerator, SeedForgetsCachedVariate) {
    RandomGenerator g(5);
    const double first = g.NextNormal(0.0, 1.0);
    // Seed must drop the cached variate. Otherwise the next call would return the second variate
    // instead of repeating first.
    g.Seed(5);
    EXPECT_EQ(g.NextNormal(0.0, 1.0), first);
}

TEST(RandomProcess, ResetProcessStateRestoresTheLoadState) {
    // Every test starts from the state the libraries leave after loading (the test main resets
    // it), whatever the previous test drew.
    std::vector<double> first;
    for (int i = 0; i < 4; ++i) first.push_back(Random());
    RandSeed(12345);
    (void)NormalDeviate(0.0, 1.0);  // also leaves a cached normal variate behind
    ResetProcessState();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Random(), first[static_cast<std::size_t>(i)]);
}

TEST(RandomProcess, RandSeedRepeatsSequence) {
    RandSeed(6907);
    const double a = Random();
    const int b = Random(1000);
    RandSeed(6907);
    EXPECT_EQ(Random(), a);
    EXPECT_EQ(Random(1000), b);
    // ProcessRandom is the generator behind the functions.
    ProcessRandom().Seed(9);
    // Seeding ProcessRandom with 9 gives the same first double as a fresh generator with seed 9.
    EXPECT_EQ(Random(), RandomGenerator(9).NextDouble());
}

double PinnedClock() {
    return 45000.75;  // 2023-03-15 18:00
}

double OtherPinnedClock() {
    return 45000.75 + 1.0 / 86400000.0;  // one millisecond later
}

// SeedFromClock uses the bit pattern of the clock's double as its seed, as reference shows. One
// millisecond changes those bits, and so the whole sequence.
TEST(RandomProcess, RandomizeWithPinnedClockIsReproducible) {
    SetClockSource(&PinnedClock);
    SeedFromClock();
    std::vector<double> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random());
    SeedFromClock();
    for (double expected : first) EXPECT_EQ(Random(), expected);

    RandomGenerator reference(std::bit_cast<std::uint64_t>(PinnedClock()));
    EXPECT_EQ(first.front(), reference.NextDouble());

    SetClockSource(&OtherPinnedClock);
    SeedFromClock();
    EXPECT_NE(Random(), first.front()) << "a millisecond later gives another sequence";
}

} // namespace
} // namespace zel
