#!/usr/bin/python3
"""NumPy beside ZEL_vector on the work of bench/vector_bench.cpp (10^6 uniform doubles in
[0, 100)): percentile (linear interpolation), mean and variance (ddof=1), sort of a fresh copy,
and a histogram of 100 bins of width 1 from 0. Writes the rows "<case>/numpy" in milliseconds to
bench/results/numpy_vector.json (see tools/peer_timing.py); `make bench` runs it.
"""
import numpy as np

from peer_timing import write_results

x = np.random.default_rng(4711).uniform(0.0, 100.0, 1000000)
cases = {
    "vector_percentile": lambda: np.percentile(x, 90.0),
    "vector_meanvar": lambda: (np.mean(x), np.var(x, ddof=1)),
    "vector_sortelems": lambda: np.sort(x),
    "vector_histogram": lambda: np.histogram(x, bins=100, range=(0.0, 100.0)),
}
write_results("numpy_vector", "numpy", np.__version__, cases, "ms")
