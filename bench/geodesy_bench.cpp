// The conversions of ZEL_geobasics beside PROJ and GeographicLib, on 10^6 random points of the
// WGS 84 ellipsoid (latitudes -80..84, all longitudes, heights -500..9000 m); one iteration
// converts all of them.
//
// Cases (each "<case>/zel", "<case>/proj" and "<case>/geographiclib"):
//   utm_forward         LatLongToUTM, zone chosen per point / UTMUPS::Forward (standard zone) /
//                       proj_trans_generic through one "+proj=utm +zone=z [+south]" per zone and
//                       hemisphere, the points grouped by zone beforehand (not timed)
//   utm_inverse         UTMToLatLong / UTMUPS::Reverse / the same PROJ objects backwards
//   geocentric_forward  GeoToCartesian / Geocentric::Forward / proj_trans_generic "+proj=cart"
//   geocentric_inverse  CartesianToGeo / Geocentric::Reverse / "+proj=cart" backwards
// PROJ works in place, so its input is copied back before each iteration (not timed). The peers
// are there when PROJ and GeographicLib were found (bench/CMakeLists.txt).
#include <zel/ZEL_geobasics.h>
#include <zel/platform/random.h>

#include <benchmark/benchmark.h>

#ifdef ZEL_BENCH_HAVE_GEODESY_PEERS
#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <proj.h>
#endif

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each case converts all of these points in one iteration, and Count multiplies the iteration
// count by this number.
constexpr std::size_t PointCount = 1000000;

// Parallel arrays: element i of every vector belongs to the same point, because Data appends to
// all of them in one pass. The inverse cases can therefore read the grid and geocentric values of
// point i as the exact outputs of the forward conversions of its inputs.
struct Points {
    std::vector<double> Lat, Lon, Height;         // degrees, metres
    // Zone as returned by zel's LatLongToUTM, so the GeographicLib and PROJ inverse cases also
    // start from zel's zone choice.
    std::vector<int> Zone;                         // UTM of the points
    // Stored as bytes and turned into a bool at each use: non-zero means the latitude was
    // negative.
    std::vector<std::uint8_t> South;
    // Grid coordinates from zel's forward conversion; every inverse case, whichever library it
    // times, reverses these same numbers.
    std::vector<double> Easting, Northing;
    std::vector<double> X, Y, Z;                   // geocentric
};

// Builds the set once, on the first call, through a function-local static; the fixed seed makes
// the points the same on every run. Each case calls Data before its State loop, so this
// generation, which also runs zel's forward conversions, never falls inside the timing.
const Points& Data() {
    static const Points p = [] {
        Points d;
        zel::RandomGenerator rng(20250611);
        for (std::size_t i = 0; i < PointCount; ++i) {
            // Scales a draw r to 164*r - 80: r = 0 gives -80, r = 0.5 gives 2, r = 1 gives 84.
            d.Lat.push_back(-80.0 + 164.0 * rng.NextDouble());
            d.Lon.push_back(-180.0 + 360.0 * rng.NextDouble());
            // Same scaling for heights: r = 0.5 gives -500 + 4750 = 4250 m.
            d.Height.push_back(-500.0 + 9500.0 * rng.NextDouble());
            int zone = 0;
            double e = 0, n = 0, x = 0, y = 0, z = 0;
            zel::LatLongToUTM(d.Lat.back(), d.Lon.back(), zel::gelWGS84, zone, e, n);
            d.Zone.push_back(zone);
            // A point on the equator (latitude exactly 0) counts as northern.
            d.South.push_back(d.Lat.back() < 0.0);
            d.Easting.push_back(e);
            d.Northing.push_back(n);
            zel::GeoToCartesian(d.Lat.back(), d.Lon.back(), d.Height.back(), zel::gelWGS84, x, y, z);
            d.X.push_back(x);
            d.Y.push_back(y);
            d.Z.push_back(z);
        }
        return d;
    }();
    return p;
}

// Reports items as iterations times PointCount, e.g. 3 iterations give 3,000,000 items, so the
// rows compare rates per point rather than per call.
void Count(benchmark::State& State) {
    State.SetItemsProcessed(static_cast<std::int64_t>(State.iterations()) *
                            static_cast<std::int64_t>(PointCount));
}

void UTMForwardZel(benchmark::State& State) {
    const Points& d = Data();
    // Output buffers are sized once, before the loop, so the timed part only converts and stores.
    std::vector<int> zone(PointCount);
    std::vector<double> e(PointCount), n(PointCount);
    for (auto _ : State) {
        for (std::size_t i = 0; i < PointCount; ++i)
            zel::LatLongToUTM(d.Lat[i], d.Lon[i], zel::gelWGS84, zone[i], e[i], n[i]);
        // DoNotOptimize on the buffers followed by ClobberMemory keeps the compiler from treating
        // the stores into them as dead.
        benchmark::DoNotOptimize(e.data());
        benchmark::DoNotOptimize(n.data());
        benchmark::ClobberMemory();
    }
    Count(State);
}

void UTMInverseZel(benchmark::State& State) {
    const Points& d = Data();
    std::vector<double> lat(PointCount), lon(PointCount);
    for (auto _ : State) {
        for (std::size_t i = 0; i < PointCount; ++i)
            zel::UTMToLatLong(d.Easting[i], d.Northing[i], d.Zone[i], d.South[i] != 0, zel::gelWGS84,
                              lat[i], lon[i]);
        benchmark::DoNotOptimize(lat.data());
        benchmark::DoNotOptimize(lon.data());
        benchmark::ClobberMemory();
    }
    Count(State);
}

void GeocentricForwardZel(benchmark::State& State) {
    const Points& d = Data();
    std::vector<double> x(PointCount), y(PointCount), z(PointCount);
    for (auto _ : State) {
        for (std::size_t i = 0; i < PointCount; ++i)
            zel::GeoToCartesian(d.Lat[i], d.Lon[i], d.Height[i], zel::gelWGS84, x[i], y[i], z[i]);
        benchmark::DoNotOptimize(x.data());
        benchmark::ClobberMemory();
    }
    Count(State);
}

void GeocentricInverseZel(benchmark::State& State) {
    const Points& d = Data();
    std::vector<double> lat(PointCount), lon(PointCount), h(PointCount);
    for (auto _ : State) {
        for (std::size_t i = 0; i < PointCount; ++i)
            zel::CartesianToGeo(d.X[i], d.Y[i], d.Z[i], zel::gelWGS84, lat[i], lon[i], h[i]);
        benchmark::DoNotOptimize(lat.data());
        benchmark::ClobberMemory();
    }
    Count(State);
}

#ifdef ZEL_BENCH_HAVE_GEODESY_PEERS

// ---- GeographicLib ------------------------------------------------------------------------------

void UTMForwardGeographicLib(benchmark::State& State) {
    const Points& d = Data();
    std::vector<int> zone(PointCount);
    std::vector<double> e(PointCount), n(PointCount);
    for (auto _ : State) {
        for (std::size_t i = 0; i < PointCount; ++i) {
            // Forward writes the hemisphere into north, and the zone it picks into zone[i]; the
            // initial value is only a placeholder.
            bool north = true;
            GeographicLib::UTMUPS::Forward(d.Lat[i], d.Lon[i], zone[i], north, e[i], n[i]);
        }
        benchmark::DoNotOptimize(e.data());
        benchmark::DoNotOptimize(n.data());
        benchmark::ClobberMemory();
    }
    Count(State);
}

void UTMInverseGeographicLib(benchmark::State& State) {
    const Points& d = Data();
    std::vector<double> lat(PointCount), lon(PointCount);
    for (auto _ : State) {
        for (std::size_t i = 0; i < PointCount; ++i)
            GeographicLib::UTMUPS::Reverse(d.Zone[i], d.South[i] == 0, d.Easting[i], d.Northing[i],
                                           lat[i], lon[i]);
        benchmark::DoNotOptimize(lat.data());
        benchmark::DoNotOptimize(lon.data());
        benchmark::ClobberMemory();
    }
    Count(State);
}

void GeocentricForwardGeographicLib(benchmark::State& State) {
    const Points& d = Data();
    // The shared WGS 84 instance is fetched once, outside the timed loop.
    const GeographicLib::Geocentric& wgs84 = GeographicLib::Geocentric::WGS84();
    std::vector<double> x(PointCount), y(PointCount), z(PointCount);
    for (auto _ : State) {
        for (std::size_t i = 0; i < PointCount; ++i)
            wgs84.Forward(d.Lat[i], d.Lon[i], d.Height[i], x[i], y[i], z[i]);
        benchmark::DoNotOptimize(x.data());
        benchmark::ClobberMemory();
    }
    Count(State);
}

void GeocentricInverseGeographicLib(benchmark::State& State) {
    const Points& d = Data();
    const GeographicLib::Geocentric& wgs84 = GeographicLib::Geocentric::WGS84();
    std::vector<double> lat(PointCount), lon(PointCount), h(PointCount);
    for (auto _ : State) {
        for (std::size_t i = 0; i < PointCount; ++i)
            wgs84.Reverse(d.X[i], d.Y[i], d.Z[i], lat[i], lon[i], h[i]);
        benchmark::DoNotOptimize(lat.data());
        benchmark::ClobberMemory();
    }
    Count(State);
}

// ---- PROJ -------------------------------------------------------------------------------------------

struct ProjDeleter {
    // Lets unique_ptr release PJ objects through proj_destroy, so each group's PJ and the static
    // cart object are freed with their owners.
    void operator()(PJ* P) const { proj_destroy(P); }
};
using ProjPtr = std::unique_ptr<PJ, ProjDeleter>;

// Throws when proj_create returns null, so a PJ that PROJ refused never reaches
// proj_trans_generic.
ProjPtr MakeProj(const std::string& Definition) {
    ProjPtr p(proj_create(PJ_DEFAULT_CTX, Definition.c_str()));
    if (!p) throw std::runtime_error("PROJ refuses " + Definition);
    return p;
}

// The PROJ utm and cart operations are fed radians here, so degrees are converted on the way in.
constexpr double DegToRad = std::numbers::pi / 180.0;

// The points of one UTM zone and hemisphere, as PROJ takes them: radians in, metres out (forward),
// and the grid coordinates for the inverse.
struct ProjGroup {
    ProjPtr Proj;
    std::vector<double> Lon, Lat;        // radians
    std::vector<double> Easting, Northing;
};

// Groups the points by (zone, south) on the first call and creates one PJ per distinct key. index
// maps each key to its position in g, so later points of a known key append to that group in the
// order Data holds them. For example, the first point found in zone 33 with South = 1 creates
// "+proj=utm +zone=33 +south +ellps=WGS84".
std::vector<ProjGroup>& ProjUTMGroups() {
    static std::vector<ProjGroup> groups = [] {
        const Points& d = Data();
        std::map<std::pair<int, int>, std::size_t> index;
        std::vector<ProjGroup> g;
        for (std::size_t i = 0; i < PointCount; ++i) {
            // int(...) turns the hemisphere byte into 0 or 1 for the key.
            const auto key = std::make_pair(d.Zone[i], int(d.South[i]));
            auto it = index.find(key);
            if (it == index.end()) {
                it = index.emplace(key, g.size()).first;
                g.push_back(ProjGroup{MakeProj("+proj=utm +zone=" + std::to_string(key.first) +
                                               (key.second ? " +south" : "") + " +ellps=WGS84"),
                                      {}, {}, {}, {}});
            }
            ProjGroup& group = g[it->second];
            group.Lon.push_back(d.Lon[i] * DegToRad);
            group.Lat.push_back(d.Lat[i] * DegToRad);
            group.Easting.push_back(d.Easting[i]);
            group.Northing.push_back(d.Northing[i]);
        }
        return g;
    }();
    return groups;
}

// Hands each vector to proj_trans_generic as an array of doubles with stride sizeof(double) and
// its own size as the count; PROJ writes the results over the inputs. With C null, the third
// coordinate is passed as null with count 0, and the fourth is always null with count 0.
void TransGeneric(PJ* P, PJ_DIRECTION Direction, std::vector<double>& A, std::vector<double>& B,
                  std::vector<double>* C) {
    proj_trans_generic(P, Direction, A.data(), sizeof(double), A.size(), B.data(), sizeof(double),
                       B.size(), C ? C->data() : nullptr, sizeof(double), C ? C->size() : 0,
                       nullptr, 0, 0);
}

// proj_trans_generic overwrites its input, so each iteration first copies every group's inputs
// into work with the timing paused: Lon/Lat when going forward, Easting/Northing when going back.
// The timed part then makes one call per group, so the row's time includes one call for each
// distinct zone and hemisphere.
void UTMProj(benchmark::State& State, PJ_DIRECTION Direction) {
    std::vector<ProjGroup>& groups = ProjUTMGroups();
    std::vector<std::pair<std::vector<double>, std::vector<double>>> work(groups.size());
    for (auto _ : State) {
        State.PauseTiming();
        for (std::size_t k = 0; k < groups.size(); ++k) {
            work[k].first = Direction == PJ_FWD ? groups[k].Lon : groups[k].Easting;
            work[k].second = Direction == PJ_FWD ? groups[k].Lat : groups[k].Northing;
        }
        State.ResumeTiming();
        for (std::size_t k = 0; k < groups.size(); ++k)
            TransGeneric(groups[k].Proj.get(), Direction, work[k].first, work[k].second, nullptr);
        benchmark::ClobberMemory();
    }
    Count(State);
}

void GeocentricProj(benchmark::State& State, PJ_DIRECTION Direction) {
    const Points& d = Data();
    // Static, so the cart object is created once and shared by both directions and by every run of
    // the case.
    static const ProjPtr cart = MakeProj("+proj=cart +ellps=WGS84");
    // Radian copies of the inputs are made once, before the timed loop.
    std::vector<double> lon(PointCount), lat(PointCount);
    for (std::size_t i = 0; i < PointCount; ++i) {
        lon[i] = d.Lon[i] * DegToRad;
        lat[i] = d.Lat[i] * DegToRad;
    }
    std::vector<double> a, b, c;
    for (auto _ : State) {
        State.PauseTiming();
        // Forward feeds longitude, latitude and height; inverse feeds X, Y and Z. PROJ leaves its
        // results in a, b and c.
        a = Direction == PJ_FWD ? lon : d.X;
        b = Direction == PJ_FWD ? lat : d.Y;
        c = Direction == PJ_FWD ? d.Height : d.Z;
        State.ResumeTiming();
        TransGeneric(cart.get(), Direction, a, b, &c);
        benchmark::ClobberMemory();
    }
    Count(State);
}

#endif // ZEL_BENCH_HAVE_GEODESY_PEERS

// Registers every case during static initialisation of this variable, before the benchmark runner
// starts. Results are shown in milliseconds because each iteration converts a million points.
const bool Registered = [] {
    auto reg = [](const char* Name, auto Function) {
        benchmark::RegisterBenchmark(Name, Function)->Unit(benchmark::kMillisecond);
    };
    reg("utm_forward/zel", UTMForwardZel);
    reg("utm_inverse/zel", UTMInverseZel);
    reg("geocentric_forward/zel", GeocentricForwardZel);
    reg("geocentric_inverse/zel", GeocentricInverseZel);
#ifdef ZEL_BENCH_HAVE_GEODESY_PEERS
    // The lambdas bind the direction, giving the one-argument form that reg passes on to
    // RegisterBenchmark.
    reg("utm_forward/proj", [](benchmark::State& s) { UTMProj(s, PJ_FWD); });
    reg("utm_forward/geographiclib", UTMForwardGeographicLib);
    reg("utm_inverse/proj", [](benchmark::State& s) { UTMProj(s, PJ_INV); });
    reg("utm_inverse/geographiclib", UTMInverseGeographicLib);
    reg("geocentric_forward/proj", [](benchmark::State& s) { GeocentricProj(s, PJ_FWD); });
    reg("geocentric_forward/geographiclib", GeocentricForwardGeographicLib);
    reg("geocentric_inverse/proj", [](benchmark::State& s) { GeocentricProj(s, PJ_INV); });
    reg("geocentric_inverse/geographiclib", GeocentricInverseGeographicLib);
#endif
    return true;
}();

} // namespace
