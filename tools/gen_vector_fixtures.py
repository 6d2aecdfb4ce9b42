#!/usr/bin/python3
"""Writes tests/math/containers/data/vector_oracle.txt, the oracle of the statistics, integration,
histogram and fingerprint tests of ZEL_vector (tests/math/containers/vector_stats_test.cpp):
fixed pseudo-random vectors with their expected values computed by numpy, scipy and zlib.

Run from the repository root:  tools/gen_vector_fixtures.py   (needs python3-numpy, python3-scipy)

File layout, one record per line, blank-separated, numbers as Python's repr (exact doubles):
  ddata <name> <values...>             a TVector
  idata <name> <values...>             a TIntVector
  meanvar <name> <lo> <hi> <mean> <var> <reltol>   numpy mean, var(ddof=1) of elements lo..hi
                                       (1-based; 0 0 = all); reltol allows for the one-pass formula
  sum <name> <value>                   sum of all elements (exact for integers)
  pct <name> <lo> <hi> <P> <value>     numpy.percentile(method='linear')
  quart <name> <q1> <q2> <q3>          numpy.percentile([25, 50, 75], method='weibull')
  mode <name> <value>                  scipy.stats.mode (smallest of the most frequent)
  gmean <name> <value> / hmean <name> <value>   scipy.stats.gmean / hmean
  skewkurt <name> <skew> <kurt>        from scipy's biased g1, g2 with the sample deviation:
                                       g1 ((n-1)/n)^1.5, (g2 + 3) ((n-1)/n)^2 - 3
  skewkurtsample <name> <skew> <kurt>  scipy.stats.skew / kurtosis with bias=False
  pearson <a> <b> <value> <abstol>     numpy.corrcoef of the first len(b) values of a with b
  dot <a> <b> <value> / norm <a> <value>
  trap <name> <L> <U> <value>          exact integral of the linear interpolation (numpy.interp
                                       at the break points, then scipy.integrate.trapezoid)
  simpson <name> <L> <U> <value>       the exact integral of the cubic the samples were taken from
                                       (scipy.integrate.simpson for two intervals)
  hist <name> <first> <last> <width> <under> <over> <counts...>   bins [F + (b-1) W, F + b W),
                                       b = 1..round(|L - F| / W) + 1, counted with numpy.floor
  crc <name> <hex>                     zlib.crc32 of every byte lane of the little-endian elements
"""
import os
import zlib

import numpy as np
from scipy import integrate, stats

OUT = os.path.join("tests", "math", "containers", "data", "vector_oracle.txt")
SEED = 20261212


def r(x):
    return repr(float(x))


def main():
    rng = np.random.default_rng(SEED)
    lines = []
    put = lines.append
    dsets = {
        "normal": rng.normal(10.0, 3.0, 1001),
        "skewed": rng.lognormal(0.0, 0.8, 400),
        "small": rng.uniform(-5.0, 5.0, 7),
        # Ill-conditioned for the one-pass variance: mean / sd = 1e4.
        "offset": 1e4 + rng.normal(0.0, 1.0, 300),
        "ties": rng.integers(0, 12, 250).astype(np.float64) * 0.5,
    }
    isets = {
        "ints": rng.integers(-1000, 1000, 501),
        "iwide": rng.integers(-2**31, 2**31, 64),
        "iposi": rng.integers(1, 50, 120),
    }
    for name, x in dsets.items():
        put("ddata %s %s" % (name, " ".join(r(v) for v in x)))
    for name, x in isets.items():
        put("idata %s %s" % (name, " ".join(str(int(v)) for v in x)))

    def meanvar(name, x, lo, hi):
        a, b = (1, len(x)) if lo == 0 and hi == 0 else (min(lo, hi), max(lo, hi))
        s = x[a - 1:b].astype(np.float64)
        m, v = np.mean(s), np.var(s, ddof=1)
        tol = 1e-12 * (1.0 + m * m / v)
        put("meanvar %s %d %d %s %s %s" % (name, lo, hi, r(m), r(v), r(tol)))

    allsets = dict(dsets)
    allsets.update({k: v.astype(np.float64) for k, v in isets.items()})
    for name, x in allsets.items():
        meanvar(name, x, 0, 0)
        n = len(x)
        meanvar(name, x, n - 3, 2)  # reversed bounds
        for p in (0, 1, 12.5, 25, 50, 66.6, 90, 99.9, 100):
            put("pct %s 0 0 %s %s" % (name, r(p), r(np.percentile(x, p, method="linear"))))
        put("pct %s 3 40 %s %s" % (name, r(37.5), r(np.percentile(x[2:40], 37.5, method="linear"))))
        q = np.percentile(x, [25, 50, 75], method="weibull")
        put("quart %s %s %s %s" % (name, r(q[0]), r(q[1]), r(q[2])))
        put("mode %s %s" % (name, r(stats.mode(x, keepdims=False).mode)))
        g1, g2 = stats.skew(x), stats.kurtosis(x)
        c = (n - 1.0) / n
        put("skewkurt %s %s %s" % (name, r(g1 * c ** 1.5), r((g2 + 3.0) * c * c - 3.0)))
        put("skewkurtsample %s %s %s" % (name, r(stats.skew(x, bias=False)),
                                         r(stats.kurtosis(x, fisher=True, bias=False))))
        if np.all(x > 0):
            put("gmean %s %s" % (name, r(stats.gmean(x))))
            put("hmean %s %s" % (name, r(stats.hmean(x))))
        put("norm %s %s" % (name, r(np.linalg.norm(x))))
    for name, x in isets.items():
        put("sum %s %d" % (name, int(np.sum(x.astype(object)))))
    put("sum normal %s" % r(np.sum(dsets["normal"])))
    def pearson(a, b):
        x, y = dsets[a][:len(dsets[b])], dsets[b]
        # The one-pass sums lose about mean^2 / variance of the relative precision.
        cond = max(1.0 + np.mean(v) ** 2 / np.var(v) for v in (x, y))
        put("pearson %s %s %s %s" % (a, b, r(np.corrcoef(x, y)[0, 1]), r(1e-14 * cond)))
    pearson("normal", "skewed")
    pearson("normal", "offset")
    put("dot small small %s" % r(np.dot(dsets["small"], dsets["small"])))

    # Integration of the piecewise linear interpolation of the samples (abscissa k for element k).
    y = dsets["normal"][:60]
    t = np.arange(1, len(y) + 1, dtype=np.float64)
    put("ddata lin60 %s" % " ".join(r(v) for v in y))
    for L, U in ((1, 60), (3, 17), (2.25, 40.75), (10.5, 10.75), (5.5, 6.5), (59.2, 60)):
        pts = np.concatenate(([L], np.arange(np.ceil(L), np.floor(U) + 1), [U]))
        pts = np.unique(pts)
        put("trap lin60 %s %s %s" % (r(L), r(U), r(integrate.trapezoid(np.interp(pts, t, y), pts))))
    # Simpson family: samples of a cubic, exact for every rule used.
    cub = np.polynomial.Polynomial([0.7, -1.3, 0.4, -0.05])
    tt = np.arange(1, 31, dtype=np.float64)
    put("ddata cubic %s" % " ".join(r(v) for v in cub(tt)))
    anti = cub.integ()
    for L, U in ((1, 4), (2, 6), (3, 20), (1, 30), (4, 9)):  # m = 3, 4, 17, 29, 5
        put("simpson cubic %s %s %s" % (r(L), r(U), r(anti(U) - anti(L))))
    put("simpson cubic %s %s %s" % (r(7), r(9), r(integrate.simpson(cub(tt[6:9]), x=tt[6:9]))))

    # Histograms with half-open bins.
    def hist(name, x, F, L, W):
        B = int(np.rint(abs(L - F) / W)) + 1
        under = int(np.sum(x < F))
        over_mask = x >= L + W
        b = np.floor((x - F) / W)
        inside = (~over_mask) & (x >= F)
        beyond = inside & (b >= B)  # a span that is no multiple of the width
        counts = np.bincount(b[inside & ~beyond].astype(int), minlength=B)[:B]
        over = int(np.sum(over_mask) + np.sum(beyond))
        put("hist %s %s %s %s %d %d %s" % (name, r(F), r(L), r(W), under, over,
                                          " ".join(str(int(c)) for c in counts)))
    hist("normal", dsets["normal"], 4.0, 16.0, 0.5)
    hist("normal", dsets["normal"], 5.0, 15.3, 1.0)
    hist("ints", isets["ints"].astype(np.float64), -500.0, 500.0, 40.0)

    # Fingerprints.
    for name, x, fmt, lanes in (("normal", dsets["normal"], "<f8", 8),
                                ("small", dsets["small"], "<f8", 8),
                                ("iwide", isets["iwide"], "<i4", 4)):
        raw = np.asarray(x).astype(fmt).tobytes()
        put("crc %s %s" % (name, "".join("%08X" % zlib.crc32(raw[j::lanes]) for j in range(lanes))))

    with open(OUT, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
