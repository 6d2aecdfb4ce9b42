// ZEL_geobasics against independent geodesy tools: GeographicLib's command-line tools and PROJ,
// run once on random points by tools/gen_geodesy_fixtures.py (fixtures in data/, each naming the
// command that made it). The tolerances follow the accuracy of the series, not of the tools
// (which are good to nanometres): 0.1 mm within 3.5 degrees of the central meridian and 1 mm
// within 6 degrees for the transverse Mercator series, 0.1 mm for UTM, exact zones and bands.
#include <zel/ZEL_geobasics.h>

#include <gtest/gtest.h>

#include "test_support.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace zel;

namespace {

constexpr double DegToRad = std::numbers::pi / 180.0;
constexpr double RadToDeg = 180.0 / std::numbers::pi;

// The fields of every line of a fixture in tests/geo/geodesy/data/, comments left out.
std::vector<std::vector<std::string>> ReadFixture(const std::string& Name) {
    std::vector<std::vector<std::string>> rows;
    for (const test::FixtureLine& line : test::ReadFixtureLines("geo/geodesy/data/" + Name))
        rows.push_back(line.Words());
    EXPECT_FALSE(rows.empty()) << Name;
    return rows;
}

double Num(const std::string& Text) {
    double v = 0.0;
    const auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), v);
    if (ec != std::errc() || end != Text.data() + Text.size()) ADD_FAILURE() << "bad number " << Text;
    return v;
}

TGeoEllipsoid Ell(const std::string& Text) {
    return static_cast<TGeoEllipsoid>(std::stoi(Text));
}

// The distance on the ground (metres, good to a percent) between two nearby points, degrees.
double GroundDistance(double Lat1, double Lon1, double Lat2, double Lon2, TGeoEllipsoid E) {
    const double a = GeoEllipsoidData[E].SemiMajor;
    const double dy = (Lat1 - Lat2) * DegToRad * a;
    const double dx = std::remainder(Lon1 - Lon2, 360.0) * DegToRad * a * std::cos(Lat2 * DegToRad);
    return std::hypot(dx, dy);
}

// The accuracy of the transverse Mercator series at DLon degrees from the central meridian.
double SeriesTolerance(double DLon) {
    return std::fabs(DLon) <= 3.5 ? 1e-4 : 1e-3;
}

} // namespace

TEST(GeobasicsGeocentric, MatchesCartConvert) {
    for (const auto& r : ReadFixture("geobasics_geocentric.txt")) {
        const TGeoEllipsoid e = Ell(r[0]);
        const double lat = Num(r[1]), lon = Num(r[2]), h = Num(r[3]);
        const double X = Num(r[4]), Y = Num(r[5]), Z = Num(r[6]);
        double x = 0, y = 0, z = 0;
        GeoToCartesian(lat, lon, h, e, x, y, z);
        const std::string where = r[0] + " " + r[1] + " " + r[2] + " " + r[3];
        EXPECT_NEAR(x, X, 1e-6) << where;
        EXPECT_NEAR(y, Y, 1e-6) << where;
        EXPECT_NEAR(z, Z, 1e-6) << where;

        double lat2 = 0, lon2 = 0, h2 = 0;
        CartesianToGeo(X, Y, Z, e, lat2, lon2, h2);
        EXPECT_NEAR(lat2, lat, 1e-10) << where;
        // The longitude as an angle at the axis: meaningless at the poles themselves.
        EXPECT_NEAR(std::remainder(lon2 - lon, 360.0) * std::cos(lat * DegToRad), 0.0, 1e-10) << where;
        EXPECT_NEAR(h2, h, 1e-6) << where;
    }
}

TEST(GeobasicsTransverseMercator, MatchesExactProjectionWithinTheSeriesAccuracy) {
    for (const auto& r : ReadFixture("geobasics_tm.txt")) {
        const TGeoEllipsoid e = Ell(r[0]);
        const double lon0 = Num(r[1]), lat = Num(r[2]), lon = Num(r[3]);
        const double X = Num(r[4]), Y = Num(r[5]);
        const double tol = SeriesTolerance(lon - lon0);
        const std::string where = r[0] + " " + r[1] + " " + r[2] + " " + r[3];
        double x = 0, y = 0;
        LatLongToTM(lat * DegToRad, lon * DegToRad, lon0 * DegToRad, e, x, y);
        EXPECT_LE(std::hypot(x - X, y - Y), tol) << where;

        double phi = 0, lambda = 0;
        TMToLatLong(X, Y, lon0 * DegToRad, e, phi, lambda);
        EXPECT_LE(GroundDistance(phi * RadToDeg, lambda * RadToDeg, lat, lon, e), tol) << where;
    }
}

TEST(GeobasicsUTM, MatchesGeoConvertInEveryZone) {
    for (const auto& r : ReadFixture("geobasics_utm.txt")) {
        const double lat = Num(r[0]), lon = Num(r[1]);
        const int zone = std::stoi(r[2]);
        const bool south = r[3] == "s";
        const double E = Num(r[4]), N = Num(r[5]);
        const std::string where = r[0] + " " + r[1];
        int z = 0;
        double easting = 0, northing = 0;
        LatLongToUTM(lat, lon, gelWGS84, z, easting, northing);
        EXPECT_EQ(z, zone) << where;
        EXPECT_NEAR(easting, E, 1e-4) << where;
        EXPECT_NEAR(northing, N, 1e-4) << where;

        double lat2 = 0, lon2 = 0;
        UTMToLatLong(E, N, zone, south, gelWGS84, lat2, lon2);
        // The inverse series is the less accurate one: it uses its 1 mm beyond 3.5 degrees, in
        // the widened Norway and Svalbard zones.
        const double dlon = lon - (6 * zone - 183);
        EXPECT_LE(GroundDistance(lat2, lon2, lat, lon, gelWGS84), SeriesTolerance(dlon)) << where;
    }
}

TEST(GeobasicsUTMZone, ZoneAndBandMatchMGRS) {
    for (const auto& r : ReadFixture("geobasics_zones.txt"))
        EXPECT_EQ(GeoToUTMZone(Num(r[0]), Num(r[1])), r[2]) << r[0] << " " << r[1];
}

TEST(GeobasicsUPS, MatchesGeoConvertAndProj) {
    for (const auto& r : ReadFixture("geobasics_ups.txt")) {
        const TGeoEllipsoid e = Ell(r[0]);
        const double lat = Num(r[1]), lon = Num(r[2]);
        const bool south = r[3] == "s";
        const double X = Num(r[4]), Y = Num(r[5]);
        const std::string where = r[0] + " " + r[1] + " " + r[2];
        double x = 0, y = 0;
        LatLongToUPS(lat, lon, e, x, y);
        EXPECT_NEAR(x, X, 1e-5) << where;
        EXPECT_NEAR(y, Y, 1e-5) << where;

        double lat2 = 0, lon2 = 0;
        UPSToLatLong(X, Y, south, e, lat2, lon2);
        // The fixture's micrometres limit the angles near the pole: compared on the ground.
        EXPECT_LE(GroundDistance(lat2, lon2, lat, lon, e), 1e-5) << where;
    }
}

TEST(GeobasicsMeridianArc, MatchesGeodesicDistance) {
    for (const auto& r : ReadFixture("geobasics_arc.txt")) {
        const TGeoEllipsoid e = Ell(r[0]);
        EXPECT_NEAR(ArcLengthOfMeridian(Num(r[1]) * DegToRad, e), Num(r[2]), 1e-4) << r[0] << " " << r[1];
        EXPECT_NEAR(ArcLengthOfMeridian(-Num(r[1]) * DegToRad, e), -Num(r[2]), 1e-4) << r[0] << " " << r[1];
    }
}

TEST(GeobasicsEllipsoids, AxesAgreeWithProjsList) {
    // The ellipsoids PROJ defines the same way (the fixture names them): a exactly, b to 1 mm
    // (PROJ derives most b from the inverse flattening; the table stores b rounded).
    for (const auto& r : ReadFixture("geobasics_ellipsoids.txt")) {
        const TGeoEllipsoid e = Ell(r[0]);
        EXPECT_EQ(GeoEllipsoidData[e].SemiMajor, Num(r[2])) << GeoEllipsoidId[e] << " " << r[1];
        EXPECT_NEAR(GeoEllipsoidData[e].SemiMinor, Num(r[3]), 1e-3) << GeoEllipsoidId[e] << " " << r[1];
    }
}
