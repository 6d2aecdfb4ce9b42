// Pseudo-random numbers with the same output on every compiler and standard library: the
// xoshiro256** generator (Blackman and Vigna, "Scrambled linear pseudorandom number generators",
// 2018) with its 256-bit state filled from a 64-bit seed by splitmix64 (Steele, Lea and Flood,
// 2014, in the form Vigna publishes beside xoshiro). Nothing here uses rand() or the std::
// distributions, whose results differ between implementations.
//
// Use a RandomGenerator of your own where a reproducible stream matters; the process-wide
// functions at the end share one generator. It starts seeded with 0; while the base library
// loads, building its scrambling tables (InitScramble(6907) of <zel/ZEL_stringl.h>) reseeds it,
// and ResetProcessState repeats exactly that. Neither is safe to use from several threads at once.
//
// The generator is not suitable for cryptography.
//
// Process-wide state: ProcessRandom() is one generator for the process, unguarded: use it from one
// thread; other threads make their own RandomGenerator.
#pragma once

#include <cstdint>

namespace zel {

class RandomGenerator {
public:
    // A generator seeded with Seed (see Seed()).
    explicit RandomGenerator(std::uint64_t Seed = 0);

    // Restarts the stream: the four state words are the next four outputs of splitmix64 started
    // at Seed. Every 64-bit seed is valid and gives its own stream. Also forgets the cached second
    // variate of NextNormal.
    void Seed(std::uint64_t Seed);

    // The next raw 64-bit output of xoshiro256**.
    std::uint64_t Next();

    // A double in [0, 1): the top 53 bits of Next() times 2^-53, so every multiple of 2^-53 in
    // the interval is equally likely. Uses one Next().
    double NextDouble();

    // An int in 0..N-1; 0 when N <= 0 (drawing nothing then). Computed as the high 64 bits of Next() * N (one Next(), no
    // rejection), so each value has probability within N / 2^64 of 1/N.
    int NextInt(int N);

    // A normally distributed value with the given mean and standard deviation (StdDev is used as
    // given; a negative one mirrors the values around Mean). Marsaglia's polar method: a point
    // (u, v) is drawn uniformly in the square [-1, 1)^2 until it falls inside the unit circle
    // (s = u^2 + v^2 in (0, 1)); then u*f and v*f with f = sqrt(-2 ln s / s) are two independent
    // standard normal variates. The first is returned, the second kept for the next call, which
    // returns Mean + StdDev * (kept value) with that call's Mean and StdDev and draws nothing.
    // A point is rejected with probability 1 - pi/4 (about 0.21); after 100 rejections in a row
    // (probability below 1e-66) the call gives up and returns Mean.
    double NextNormal(double Mean, double StdDev);

private:
    std::uint64_t State_[4];
    bool HasSpareNormal_ = false;
    double SpareNormal_ = 0.0;
};

// The generator behind the process-wide functions below.
RandomGenerator& ProcessRandom();

// Seeds the process-wide generator: the same seed gives the same sequence of Random, NormalDeviate ...
void RandSeed(std::uint64_t Seed);

// Seeds the process-wide generator from the current time (zel::ClockNow, so tests can pin it):
// the 64 bits of that double are the seed. Two calls within the same clock tick (a millisecond
// with the system clock) give the same sequence.
void SeedFromClock();

// A double in [0, 1) from the process-wide generator (RandomGenerator::NextDouble).
double Random();
// An int in 0..N-1 (0 when N <= 0) from the process-wide generator (RandomGenerator::NextInt).
int Random(int N);
// A normal variate from the process-wide generator (RandomGenerator::NextNormal).
double NormalDeviate(double Mean, double StdDev);

} // namespace zel
