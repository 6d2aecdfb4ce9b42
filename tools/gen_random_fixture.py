#!/usr/bin/python3
"""Writes tests/platform/core/data/random_sequences.txt, the expected output of zel's
RandomGenerator, from a separate Python implementation of the same published algorithms:
splitmix64 fills the state of xoshiro256** (Blackman and Vigna, 2018) from a 64-bit seed.

Each line is "<seed> <kind> <values...>"; every kind starts from a freshly seeded generator:
  raw     the first 8 outputs of Next(), decimal
  double  8 NextDouble() values (top 53 bits times 2^-53), as repr (shortest round trip)
  int10   8 NextInt(10) values (high 64 bits of output * 10)
  normal  4 NextNormal(1.5, 2.0) values (Marsaglia polar method, second variate cached),
          17 significant digits; they depend on the C library's log, so the test compares
          them with a relative tolerance.

Usage: tools/gen_random_fixture.py [output path]
"""
import math
import os
import sys

MASK = (1 << 64) - 1
SEEDS = [0, 6907, MASK]


class SplitMix64:
    def __init__(self, seed):
        self.x = seed & MASK

    def next(self):
        self.x = (self.x + 0x9E3779B97F4A7C15) & MASK
        z = self.x
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)


def rotl(x, k):
    return ((x << k) | (x >> (64 - k))) & MASK


class Xoshiro256StarStar:
    def __init__(self, seed):
        sm = SplitMix64(seed)
        self.s = [sm.next() for _ in range(4)]
        self.spare = None

    def next(self):
        s = self.s
        result = (rotl((s[1] * 5) & MASK, 7) * 9) & MASK
        t = (s[1] << 17) & MASK
        s[2] ^= s[0]
        s[3] ^= s[1]
        s[1] ^= s[2]
        s[0] ^= s[3]
        s[2] ^= t
        s[3] = rotl(s[3], 45)
        return result

    def next_double(self):
        return (self.next() >> 11) * 2.0 ** -53

    def next_int(self, n):
        if n <= 0:
            return 0
        return (self.next() * n) >> 64

    def next_normal(self, mean, stddev):
        if self.spare is not None:
            z, self.spare = self.spare, None
            return mean + stddev * z
        for _ in range(100):
            u = 2.0 * self.next_double() - 1.0
            v = 2.0 * self.next_double() - 1.0
            s = u * u + v * v
            if s >= 1.0 or s == 0.0:
                continue
            f = math.sqrt(-2.0 * math.log(s) / s)
            self.spare = v * f
            return mean + stddev * (u * f)
        return mean


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        root, "tests", "platform", "core", "data", "random_sequences.txt")
    lines = ["# Expected RandomGenerator output; written by tools/gen_random_fixture.py."]
    for seed in SEEDS:
        g = Xoshiro256StarStar(seed)
        lines.append(f"{seed} raw " + " ".join(str(g.next()) for _ in range(8)))
        g = Xoshiro256StarStar(seed)
        lines.append(f"{seed} double " + " ".join(repr(g.next_double()) for _ in range(8)))
        g = Xoshiro256StarStar(seed)
        lines.append(f"{seed} int10 " + " ".join(str(g.next_int(10)) for _ in range(8)))
        g = Xoshiro256StarStar(seed)
        lines.append(f"{seed} normal " + " ".join("%.17g" % g.next_normal(1.5, 2.0) for _ in range(4)))
    with open(out, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
