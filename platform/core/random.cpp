#include <zel/platform/clock.h>
#include <zel/platform/random.h>

#include <bit>
#include <cmath>

namespace zel {
namespace {

// splitmix64: a Weyl sequence with step 0x9E3779B97F4A7C15 (2^64 / golden ratio) passed through
// a bijective mixing function; constants as published.
std::uint64_t SplitMix64(std::uint64_t& Counter) {
    Counter += 0x9E3779B97F4A7C15u;
    std::uint64_t z = Counter;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

constexpr double TwoToMinus53 = 1.0 / 9007199254740992.0;  // 2^-53
constexpr int MaxPolarRejections = 100;

} // namespace

RandomGenerator::RandomGenerator(std::uint64_t Seed) : State_{} {
    this->Seed(Seed);
}

void RandomGenerator::Seed(std::uint64_t Seed) {
    std::uint64_t counter = Seed;
    // The mixing function is a bijection applied to four distinct counters, so at most one state
    // word can be 0: the all-zero state xoshiro cannot leave is never reached.
    for (std::uint64_t& word : State_) word = SplitMix64(counter);
    HasSpareNormal_ = false;
    SpareNormal_ = 0.0;
}

std::uint64_t RandomGenerator::Next() {
    // xoshiro256**: the ** scrambler (rotate the product with 5 by 7, multiply by 9) on the second
    // state word, then the xorshift step of the linear engine.
    const std::uint64_t result = std::rotl(State_[1] * 5u, 7) * 9u;
    const std::uint64_t t = State_[1] << 17;
    State_[2] ^= State_[0];
    State_[3] ^= State_[1];
    State_[1] ^= State_[2];
    State_[0] ^= State_[3];
    State_[2] ^= t;
    State_[3] = std::rotl(State_[3], 45);
    return result;
}

double RandomGenerator::NextDouble() {
    return static_cast<double>(Next() >> 11) * TwoToMinus53;
}

int RandomGenerator::NextInt(int N) {
    if (N <= 0) return 0;
    // The high half of the 128-bit product Next() * N, from 32-bit halves so that no compiler
    // extension is needed: with x = hi * 2^32 + lo, floor(x * N / 2^64) equals
    // floor((hi * N + floor(lo * N / 2^32)) / 2^32). N < 2^31 keeps every term below 2^64.
    const std::uint64_t x = Next();
    const auto n = static_cast<std::uint64_t>(N);
    const std::uint64_t high = (x >> 32) * n;
    const std::uint64_t low = (x & 0xFFFFFFFFu) * n;
    return static_cast<int>((high + (low >> 32)) >> 32);
}

double RandomGenerator::NextNormal(double Mean, double StdDev) {
    if (HasSpareNormal_) {
        HasSpareNormal_ = false;
        return Mean + StdDev * SpareNormal_;
    }
    for (int attempt = 0; attempt < MaxPolarRejections; ++attempt) {
        const double u = 2.0 * NextDouble() - 1.0;
        const double v = 2.0 * NextDouble() - 1.0;
        const double s = u * u + v * v;
        if (s >= 1.0 || s == 0.0) continue;
        const double f = std::sqrt(-2.0 * std::log(s) / s);
        SpareNormal_ = v * f;
        HasSpareNormal_ = true;
        return Mean + StdDev * (u * f);
    }
    return Mean;
}

RandomGenerator& ProcessRandom() {
    // Built on first use, so that start-up code of any library may draw numbers.
    static RandomGenerator generator(0);
    return generator;
}

void RandSeed(std::uint64_t Seed) {
    ProcessRandom().Seed(Seed);
}

void SeedFromClock() {
    // All 64 bits of the time enter the seed (splitmix64 then spreads them over the state), not
    // just the whole days or a truncated count.
    ProcessRandom().Seed(std::bit_cast<std::uint64_t>(ClockNow()));
}

double Random() {
    return ProcessRandom().NextDouble();
}

int Random(int N) {
    return ProcessRandom().NextInt(N);
}

double NormalDeviate(double Mean, double StdDev) {
    return ProcessRandom().NextNormal(Mean, StdDev);
}

} // namespace zel
