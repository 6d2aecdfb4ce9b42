// ZEL_vector against outside oracles: statistics, order statistics, integration, histograms and
// fingerprints of fixed pseudo-random vectors. Oracle: tests/math/containers/data/vector_oracle.txt,
// written by tools/gen_vector_fixtures.py (numpy, scipy, zlib).
#include <zel/ZEL_vector.h>

#include <gtest/gtest.h>

#include "test_support.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

using namespace zel;

namespace {

// The whole token must be a number. A failed parse adds a non-fatal failure and returns v still at
// 0.0, and trailing characters leave the parsed prefix in v.
double Num(const std::string& token) {
    double v = 0.0;
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
    if (ec != std::errc() || end != token.data() + token.size()) ADD_FAILURE() << "bad number: " << token;
    return v;
}

// One expectation line of the oracle: key picks the check, name the vector it runs on, and args
// keeps the remaining tokens unparsed so each branch reads them with its own layout.
struct Record {
    std::string key, name;
    std::vector<std::string> args;
};

// The oracle: vectors by name and the expectation records.
struct Oracle {
    // ddata lines land here by name; a second line with the same name replaces the earlier vector.
    std::map<std::string, std::unique_ptr<TVector>> reals;
    std::map<std::string, std::unique_ptr<TIntVector>> ints;
    std::vector<Record> records;

    // Returns nullptr for an unknown name; OnVector relies on that to fall through to the integer
    // map.
    const TVectorCore<double>* Real(const std::string& name) const {
        auto it = reals.find(name);
        return it == reals.end() ? nullptr : it->second.get();
    }
    const TVectorCore<std::int32_t>* Int(const std::string& name) const {
        auto it = ints.find(name);
        return it == ints.end() ? nullptr : it->second.get();
    }
};

// Built once on first use by a function-local static, so both tests share one parse of the
// fixture. Data lines become vectors and every other line a record, kept in file order; records
// are only read after the whole file is loaded, so a record may name a vector defined further
// down.
const Oracle& LoadOracle() {
    static const Oracle oracle = [] {
        Oracle o;
        for (const test::FixtureLine& line : test::ReadFixtureLines("math/containers/data/vector_oracle.txt")) {
            std::istringstream ls(line.Text);
            Record r;
            ls >> r.key >> r.name;
            for (std::string t; ls >> t;) r.args.push_back(t);
            if (r.key == "ddata") {
                auto v = std::make_unique<TVector>();
                // Elements are set through 1-based indices after sizing, so the tokens "0.5 2 7"
                // become elements 1, 2 and 3.
                v->Resize(static_cast<int>(r.args.size()));
                for (std::size_t i = 0; i < r.args.size(); ++i) v->SetVal(static_cast<int>(i) + 1, Num(r.args[i]));
                o.reals[r.name] = std::move(v);
            } else if (r.key == "idata") {
                auto v = std::make_unique<TIntVector>();
                v->Resize(static_cast<int>(r.args.size()));
                for (std::size_t i = 0; i < r.args.size(); ++i)
                    v->SetVal(static_cast<int>(i) + 1, static_cast<std::int32_t>(Num(r.args[i])));
                o.ints[r.name] = std::move(v);
            } else {
                o.records.push_back(std::move(r));
            }
        }
        return o;
    }();
    return oracle;
}

// Runs Check on the vector the record names, whichever element type it has.
template <typename Check>
void OnVector(const Oracle& o, const std::string& name, Check check) {
    // The generic lambda is instantiated once per element type; a name present in both maps is
    // checked only as a real vector.
    if (const auto* d = o.Real(name)) check(*d);
    else if (const auto* i = o.Int(name)) check(*i);
    else ADD_FAILURE() << "unknown vector " << name;
}

// The tolerance is absolute below magnitude 1 and relative above it: with rel 1e-13, expected 250
// allows 2.5e-11 and expected 0.01 allows 1e-13.
void ExpectRel(double expected, double actual, double rel, const std::string& what) {
    EXPECT_NEAR(actual, expected, rel * std::max(1.0, std::fabs(expected))) << what;
}

TEST(VectorOracle, StatisticsMatchNumpyAndScipy) {
    const Oracle& o = LoadOracle();
    // Counts records that reached a statistic branch; keys meant for the other test undo their
    // increment, and the final bound catches a fixture that matches no key here.
    int checked = 0;
    for (const Record& r : o.records) {
        const std::string what = r.key + " " + r.name;
        const auto& a = r.args;
        OnVector(o, r.name, [&](const auto& v) {
            ++checked;
            if (r.key == "meanvar") {
                double mean = 0, var = 0;
                // meanvar fields: a[0] and a[1] are passed as the two int arguments, a[2] is the
                // mean, a[3] the variance and a[4] a relative tolerance for it taken from the
                // fixture, so a zero expected variance must come out exactly.
                v.MeanVar(static_cast<int>(Num(a[0])), static_cast<int>(Num(a[1])), mean, var);
                ExpectRel(Num(a[2]), mean, 1e-13, what);
                EXPECT_NEAR(var, Num(a[3]), Num(a[4]) * Num(a[3])) << what;
            } else if (r.key == "pct") {
                // pct fields: a[0] and a[1] are the int arguments, a[2] the percentile and a[3]
                // the expected value.
                ExpectRel(Num(a[3]),
                          v.Percentile(Num(a[2]), static_cast<int>(Num(a[0])), static_cast<int>(Num(a[1]))),
                          1e-13, what);
            } else if (r.key == "quart") {
                double q1 = 0, q2 = 0, q3 = 0;
                // Quartiles must report success as well as match the three fixture values.
                EXPECT_TRUE(v.Quartiles(0, 0, q1, q2, q3));
                ExpectRel(Num(a[0]), q1, 1e-14, what);
                ExpectRel(Num(a[1]), q2, 1e-14, what);
                ExpectRel(Num(a[2]), q3, 1e-14, what);
            } else if (r.key == "mode") {
                // Compared exactly, with no tolerance, after widening the result to double.
                EXPECT_EQ(static_cast<double>(v.Mode(0, 0)), Num(a[0])) << what;
            } else if (r.key == "gmean") {
                ExpectRel(Num(a[0]), v.GeometricMean(0, 0), 1e-12, what);
            } else if (r.key == "hmean") {
                ExpectRel(Num(a[0]), v.HarmonicMean(0, 0), 1e-12, what);
            } else if (r.key == "skewkurt" || r.key == "skewkurtsample") {
                double s = 0, k = 0;
                // The population and sample forms share one field layout: a[0] is the skewness and
                // a[1] the kurtosis.
                if (r.key == "skewkurt") v.SkewKurt(0, 0, s, k);
                else v.SkewKurtSample(0, 0, s, k);
                ExpectRel(Num(a[0]), s, 1e-10, what);
                ExpectRel(Num(a[1]), k, 1e-10, what);
            } else if (r.key == "norm") {
                ExpectRel(Num(a[0]), v.CalcVecLeng(), 1e-13, what);
            } else if (r.key == "sum") {
                // Integer sums wrap to 32 bits; the fixture holds the exact sum.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, TVectorCore<std::int32_t>>) {
                    const auto exact = static_cast<std::int64_t>(Num(a[0]));
                    // The exact sum is wrapped the same way: going through uint32 keeps its low 32
                    // bits, so 3000000000 becomes -1294967296.
                    EXPECT_EQ(v.Sum(0, 0), static_cast<std::int32_t>(static_cast<std::uint32_t>(exact))) << what;
                } else {
                    ExpectRel(Num(a[0]), v.Sum(0, 0), 1e-13, what);
                }
            } else {
                // Keys handled by the second test come here and leave the count unchanged.
                --checked;
            }
        });
    }
    EXPECT_GT(checked, 100);
}

TEST(VectorOracle, PairsIntegrationHistogramsFingerprints) {
    const Oracle& o = LoadOracle();
    for (const Record& r : o.records) {
        const std::string what = r.key + " " + r.name;
        const auto& a = r.args;
        // pearson fields: r.name is x, a[0] names y, a[1] is the expected coefficient and a[2] an
        // absolute tolerance.
        if (r.key == "pearson") {
            const auto* x = o.Real(r.name);
            const auto* y = o.Real(a[0]);
            // The oracle pairs the first values of x with y.
            TVector head;
            // y fixes the length, so x must hold at least as many values as y.
            head.Resize(y->NrOfElem());
            head.CopyFrom(x, 1, y->NrOfElem(), 1);
            EXPECT_NEAR(head.PearsonCorrCoeff(y), Num(a[1]), Num(a[2])) << what;
        } else if (r.key == "dot") {
            ExpectRel(Num(a[1]), o.Real(r.name)->DotProduct(o.Real(a[0])), 1e-13, what);
        } else if (r.key == "trap" || r.key == "simpson") {
            // Integrate is reached through TVector; the downcast holds because every entry of
            // reals was created as a TVector.
            const auto* v = static_cast<const TVector*>(o.Real(r.name));
            const TIntegMethod m = r.key == "trap" ? imTrapezoidal : imSimpson;
            ExpectRel(Num(a[2]), v->Integrate(Num(a[0]), Num(a[1]), m), 1e-12, what);
            // Swapping the limits must give the same value, not its negative.
            ExpectRel(Num(a[2]), v->Integrate(Num(a[1]), Num(a[0]), m), 1e-12, what + " reversed");
        } else if (r.key == "hist") {
            TIntVector histo;
            // Seeded with -1 so that a value Histogram never writes cannot pass the checks below.
            int under = -1, over = -1, maxVal = -1;
            bool ok = false;
            std::vector<int> expected;
            // hist fields: a[0] to a[2] are the three bin parameters, a[3] the underflow count,
            // a[4] the overflow count and a[5] onward the expected bin counts.
            for (std::size_t i = 5; i < a.size(); ++i) expected.push_back(static_cast<int>(Num(a[i])));
            OnVector(o, r.name, [&](const auto& v) {
                using T = std::decay_t<decltype(v.GetVal(1))>;
                ok = v.Histogram(1, v.NrOfElem(), static_cast<T>(Num(a[0])), static_cast<T>(Num(a[1])),
                                 static_cast<T>(Num(a[2])), histo, under, over, maxVal);
            });
            // ASSERT ends the test here, so histo is never read after a failed call.
            ASSERT_TRUE(ok) << what;
            EXPECT_EQ(under, static_cast<int>(Num(a[3]))) << what;
            EXPECT_EQ(over, static_cast<int>(Num(a[4]))) << what;
            std::vector<int> got;
            // The histogram vector is 1-based like the data vectors.
            for (int b = 1; b <= histo.NrOfElem(); ++b) got.push_back(histo.GetVal(b));
            EXPECT_EQ(got, expected) << what;
            EXPECT_EQ(maxVal, *std::max_element(expected.begin(), expected.end())) << what;
        } else if (r.key == "crc") {
            // The fingerprint is compared as text against the fixture token.
            OnVector(o, r.name, [&](const auto& v) { EXPECT_EQ(v.CRCofData(), a[0]) << what; });
        }
    }
}

} // namespace
