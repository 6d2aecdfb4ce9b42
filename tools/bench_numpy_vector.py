#!/usr/bin/python3
"""Times numpy on the work of bench/vector_bench.cpp (10^6 uniform doubles in [0, 100)), for the
report beside the zel numbers: percentile (linear), mean and variance (ddof=1), sort, and a
100-bin histogram. Prints milliseconds per call (best of 5 runs of timeit)."""
import timeit

import numpy as np

x = np.random.default_rng(4711).uniform(0.0, 100.0, 1000000)
cases = {
    "vector_percentile/numpy": lambda: np.percentile(x, 90.0),
    "vector_meanvar/numpy": lambda: (np.mean(x), np.var(x, ddof=1)),
    "vector_sortelems/numpy": lambda: np.sort(x),
    "vector_histogram/numpy": lambda: np.histogram(x, bins=100, range=(0.0, 100.0)),
}
for name, fn in cases.items():
    number = 20
    best = min(timeit.repeat(fn, number=number, repeat=5)) / number
    print("%-26s %8.2f ms" % (name, best * 1e3))
