// ZEL_geobasics: the ellipsoid table and quantities, refused parameters, geocentric round trips,
// UTM zones and bands on and beside their borders, the UTM hemispheres and the special points of
// UPS. The comparisons with outside tools are in geobasics_oracle_test.cpp.
#include <zel/ZEL_geobasics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using namespace zel;

namespace {

// Quiet NaN is passed as a parameter that must be refused, and as a coordinate that must get no
// UTM zone.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double DegToRad = std::numbers::pi / 180.0;
// The WGS 84 axes exactly as the table stores them. The b is rounded, so quantities derived from
// it differ slightly from those derived from the defining 1/f of 298.257223563.
constexpr double WGS84a = 6378137.0, WGS84b = 6356752.314245;

// Passes only when Call throws EZELGeoBasicsError carrying exactly Message. Returning normally is
// a failure. Any other exception type escapes the catch and fails the test through gtest.
void ExpectMessage(const std::function<void()>& Call, const std::string& Message) {
    try {
        Call();
        ADD_FAILURE() << "no exception, expected: " << Message;
    } catch (const EZELGeoBasicsError& e) {
        EXPECT_EQ(e.Message(), Message);
    }
}

} // namespace

// Pins the table layout: a one-byte enum with 61 ordinals. Seven rows must match exactly, every
// row must have b <= a, and exactly four rows are spheres.
TEST(GeobasicsEllipsoids, TableHoldsTheStoredRows) {
    static_assert(sizeof(TGeoEllipsoid) == 1 && GeoEllipsoidCount == 61);
    struct Row {
        TGeoEllipsoid E;
        const char* Id;
        const char* Name;
        double a, b;
    };
    const Row rows[] = {
        {gelWGS84, "gelWGS84", "WGS 1984", 6378137.0, 6356752.314245},
        {gelClrk80RGS, "gelClrk80RGS", "Clarke 1880 RGS", 6378249.145, 6356514.86955},
        {gelEver30Ind, "gelEver30Ind", "Everest 1830 (India 1937 adj.)", 6377276.3452, 6356075.4133},
        {gelSphere, "gelSphere", "Normal Sphere", 6370997.0, 6370997.0},
        {gelClrk80intfoot, "gelClrk80intfoot", "Clarke 1880 (international foot)", 6378306.3696, 6356571.996},
        {gelPopVisSphere, "gelPopVisSphere", "Popular Visualisation Sphere", 6378137.0, 6378137.0},
        {gelNahrwan29, "gelNahrwan29", "Nahrwan 1929", 6378300.782, 6356566.42744},
    };
    // EXPECT_EQ on doubles, not a tolerance, so the stored literals must equal these values bit
    // for bit.
    for (const Row& r : rows) {
        EXPECT_STREQ(GeoEllipsoidId[r.E], r.Id);
        EXPECT_STREQ(GeoEllipsoidName[r.E], r.Name);
        EXPECT_EQ(GeoEllipsoidData[r.E].SemiMajor, r.a) << r.Id;
        EXPECT_EQ(GeoEllipsoidData[r.E].SemiMinor, r.b) << r.Id;
    }
    // The sphere names are collected in table order, so the comparison below checks both which
    // rows are spheres and the order they appear in.
    std::vector<std::string> spheres;
    for (int i = 0; i < GeoEllipsoidCount; ++i) {
        const TGeoEllipsoidAxes& ax = GeoEllipsoidData[i];
        EXPECT_LE(ax.SemiMinor, ax.SemiMajor) << GeoEllipsoidId[i];
        if (ax.SemiMinor == ax.SemiMajor) spheres.push_back(GeoEllipsoidId[i]);
    }
    EXPECT_EQ(spheres, (std::vector<std::string>{"gelSphere", "gelAuthSph", "gelInt24AuthSph",
                                                 "gelPopVisSphere"}));
}

TEST(GeobasicsQuantities, OfTheTableAndOfParameters) {
    // Each case carries its own tolerance. A tolerance of 0 demands an exact result, as for
    // spheres and zero parameters. The 1/f overload gives e2 = f(2 - f): f = 1/298.257223563
    // yields 0.0066943799901413165. This is slightly off the e2 of the stored axes because b is
    // rounded.
    const double e2 = 0.006694379990197619;  // 1 - b^2/a^2 of the stored WGS 84 axes
    struct Case {
        const char* What;
        double Got, Expected, Tolerance;
    };
    const Case cases[] = {
        {"e2 WGS84", GeoEllEccSquared(gelWGS84), e2, 1e-15},
        {"e2 sphere", GeoEllEccSquared(gelSphere), 0.0, 0.0},
        {"e2 a, b", GeoEllEccSquared(WGS84a, WGS84b), e2, 1e-15},
        {"e2 b, a", GeoEllEccSquared(WGS84b, WGS84a), e2, 1e-15},
        {"e2 either order", GeoEllEccSquared(WGS84a, WGS84b) - GeoEllEccSquared(WGS84b, WGS84a), 0.0, 0.0},
        {"e2 a, a", GeoEllEccSquared(WGS84a, WGS84a), 0.0, 0.0},
        {"e2 1/f", GeoEllEccSquared(298.257223563), 0.0066943799901413165, 1e-15},
        {"e2 1/f = 0", GeoEllEccSquared(0.0), 0.0, 0.0},
        {"1/f WGS84", RecipFlattening(gelWGS84), 298.257223560493, 1e-9},
        {"1/f sphere", RecipFlattening(gelAuthSph), 0.0, 0.0},
        {"1/f a, b", RecipFlattening(WGS84a, WGS84b), 298.257223560493, 1e-9},
        {"1/f a, a", RecipFlattening(WGS84a, WGS84a), 0.0, 0.0},
        {"1/f e2", RecipFlattening(e2), 298.257223560493, 1e-8},
        {"1/f e2 = 0", RecipFlattening(0.0), 0.0, 0.0},
        {"1/f e2 = 1", RecipFlattening(1.0), 1.0, 0.0},
        {"b from 1/f", EllipsoidMinAxFlat(WGS84a, 298.257223563), 6356752.314245179, 1e-8},
        {"b from 1/f = 0", EllipsoidMinAxFlat(WGS84a, 0.0), WGS84a, 0.0},
        {"b from e2", EllipsoidMinAxEcc(WGS84a, e2), WGS84b, 1e-8},
        {"b from e2 = 0", EllipsoidMinAxEcc(WGS84a, 0.0), WGS84a, 0.0},
        {"b from e2 = 1", EllipsoidMinAxEcc(WGS84a, 1.0), 0.0, 0.0},
    };
    // EXPECT_NEAR with tolerance 0 passes only on equality, so the zero cases are exact.
    for (const Case& c : cases) EXPECT_NEAR(c.Got, c.Expected, c.Tolerance) << c.What;
}

// Each refusal message is prefixed with the routine's name. 1/f = 0.5 means f = 2, so b = a(1 - f)
// = -a. RecipFlattening accepts e2 = 1.0 (see above) but refuses 1.0000001, so its valid range
// ends exactly at 1.
TEST(GeobasicsQuantities, ImpossibleParametersAreRefused) {
    const std::string flat = "EllipsoidMinAxFlat: invalid reciprocal flattening";
    const std::string ecc = "EllipsoidMinAxEcc: invalid eccentricity";
    const std::string recip = "RecipFlattening: invalid eccentricity";
    ExpectMessage([] { EllipsoidMinAxFlat(WGS84a, -298.0); }, flat);
    ExpectMessage([] { EllipsoidMinAxFlat(WGS84a, 0.5); }, flat);  // b would be negative
    ExpectMessage([] { EllipsoidMinAxFlat(WGS84a, 1.0); }, flat);  // b would be 0
    ExpectMessage([] { EllipsoidMinAxFlat(WGS84a, NaN); }, flat);
    ExpectMessage([] { EllipsoidMinAxEcc(WGS84a, -1e-3); }, ecc);
    ExpectMessage([] { EllipsoidMinAxEcc(WGS84a, 1.5); }, ecc);   // no real semi-minor axis
    ExpectMessage([] { EllipsoidMinAxEcc(WGS84a, NaN); }, ecc);
    ExpectMessage([] { RecipFlattening(-1e-3); }, recip);
    ExpectMessage([] { RecipFlattening(1.0000001); }, recip);
    ExpectMessage([] { RecipFlattening(NaN); }, recip);
}

TEST(GeobasicsQuantities, NearlySphericalEccentricityIsNeverInfinite) {
    // 1 - sqrt(1 - e^2) is 0 in doubles for e^2 below 1e-16; the flattening is e^2/2 there.
    EXPECT_NEAR(RecipFlattening(1e-20), 2e20, 2e20 * 1e-14);
    // 1e-300 still gives a finite 2e300, checked to a relative 1e-14. The next line's 1e-310 would
    // give about 2e310, beyond the largest double.
    EXPECT_NEAR(RecipFlattening(1e-300), 2e300, 2e300 * 1e-14);
    EXPECT_EQ(RecipFlattening(1e-310), 0.0);  // 1/f would overflow: a sphere
}

// 61 is the first ordinal past the table, and 255 is the largest one byte holds. Each of the
// eleven routines gets otherwise valid arguments, so the ellipsoid is the only thing it can
// refuse.
TEST(GeobasicsEllipsoids, OrdinalsOutsideTheTableAreRefused) {
    for (int ordinal : {61, 255}) {
        const auto e = static_cast<TGeoEllipsoid>(ordinal);
        double a = 0, b = 0, c = 0;
        int zone = 0;
        // Every lambda writes into the same a, b, c and zone by reference. Only the thrown message
        // matters, not the outputs.
        const std::pair<const char*, std::function<void()>> calls[] = {
            {"GeoEllEccSquared", [&] { GeoEllEccSquared(e); }},
            {"RecipFlattening", [&] { RecipFlattening(e); }},
            {"GeoToCartesian", [&] { GeoToCartesian(1, 2, 3, e, a, b, c); }},
            {"CartesianToGeo", [&] { CartesianToGeo(6e6, 1, 2, e, a, b, c); }},
            {"ArcLengthOfMeridian", [&] { ArcLengthOfMeridian(1, e); }},
            {"LatLongToTM", [&] { LatLongToTM(1, 0, 0, e, a, b); }},
            {"TMToLatLong", [&] { TMToLatLong(1, 0, 0, e, a, b); }},
            {"LatLongToUTM", [&] { LatLongToUTM(1, 2, e, zone, a, b); }},
            {"UTMToLatLong", [&] { UTMToLatLong(5e5, 1, 31, false, e, a, b); }},
            {"LatLongToUPS", [&] { LatLongToUPS(88, 2, e, a, b); }},
            {"UPSToLatLong", [&] { UPSToLatLong(2e6, 2e6, true, e, a, b); }},
        };
        for (const auto& [routine, call] : calls)
            ExpectMessage(call, std::string(routine) + ": invalid ellipsoid");
    }
}

// 7 ellipsoids × 6 latitudes × 7 longitudes × 4 heights gives 1176 round trips, including the four
// table spheres. The longitude is compared directly, not modulo 360, so ±179.99 must come back on
// the same side. Heights reach 400 km and go below the surface to -500 m.
TEST(GeobasicsGeocentric, RoundTripOverTheWholeCircleOnEllipsoidsAndSpheres) {
    for (TGeoEllipsoid e : {gelWGS84, gelClrk66, gelPlessis17, gelSphere, gelAuthSph, gelInt24AuthSph,
                            gelPopVisSphere}) {
        for (double lat : {-89.5, -45.0, 0.0, 30.0, 60.0, 89.9}) {
            for (double lon : {0.0, 90.0, 135.0, -150.0, -90.0, 179.99, -179.99}) {
                for (double h : {0.0, -500.0, 8000.0, 400000.0}) {
                    double x = 0, y = 0, z = 0, lat2 = 0, lon2 = 0, h2 = 0;
                    GeoToCartesian(lat, lon, h, e, x, y, z);
                    CartesianToGeo(x, y, z, e, lat2, lon2, h2);
                    EXPECT_NEAR(lat2, lat, 1e-10) << GeoEllipsoidId[e] << " " << lat << " " << lon;
                    EXPECT_NEAR(lon2, lon, 1e-10) << GeoEllipsoidId[e] << " " << lat << " " << lon;
                    EXPECT_NEAR(h2, h, 1e-6) << GeoEllipsoidId[e] << " " << lat << " " << lon;
                }
            }
        }
    }
}

// On the polar axis, x = y = 0. The latitude must be exactly ±90 and the height |Z| - b: WGS84b +
// 1000 gives 1000. At the centre, Z = 0, the expected result is latitude 90 and height -b.
TEST(GeobasicsGeocentric, PointsOnThePolarAxis) {
    struct Case {
        double Z, Lat, Height;
    };
    const Case cases[] = {
        {WGS84b, 90.0, 0.0},
        {WGS84b + 1000.0, 90.0, 1000.0},
        {-WGS84b - 100.0, -90.0, 100.0},
        {0.0, 90.0, -WGS84b},  // the centre
    };
    for (const Case& c : cases) {
        // lon starts at 1 so the check below proves the routine writes 0 rather than leaving the
        // output untouched.
        double lat = 0, lon = 1, h = 0;
        CartesianToGeo(0.0, 0.0, c.Z, gelWGS84, lat, lon, h);
        EXPECT_EQ(lat, c.Lat) << c.Z;
        EXPECT_EQ(lon, 0.0) << c.Z;
        EXPECT_NEAR(h, c.Height, 1e-9) << c.Z;
    }
    // A hair off the axis the closed formula takes over without a jump.
    double lat = 0, lon = 0, h = 0;
    CartesianToGeo(1e-300, 0.0, WGS84b, gelWGS84, lat, lon, h);
    // At 1e-300 m off the axis the latitude must still be within 1e-12 degrees of 90, and the
    // height within a nanometre of 0.
    EXPECT_NEAR(lat, 90.0, 1e-12);
    EXPECT_NEAR(h, 0.0, 1e-9);
}

TEST(GeobasicsUTMZone, BordersExceptionsAndOutside) {
    struct Case {
        double Lat, Long;
        int Zone;
        char Band;
    };
    // The largest double below 180. Adding 180 to it rounds up to 360, which tests the zone
    // arithmetic at its top end.
    const double below180 = std::nextafter(180.0, 0.0);
    const Case cases[] = {
        {84.0, 5.0, 31, 'X'},                        // 84 is inside
        {std::nextafter(84.0, 90.0), 5.0, 0, ' '},   // just above is not
        {-80.0, 0.0, 31, 'C'},
        {std::nextafter(-80.0, -90.0), 0.0, 0, ' '},
        {0.0, 180.0, 0, ' '},
        {0.0, -180.0, 1, 'N'},
        {10.0, below180, 60, 'P'},                   // 179.99999999999997 + 180 rounds to 360
        {std::nextafter(56.0, 0.0), 5.0, 31, 'U'},   // 55.99999999999999 + 80 rounds to 136
        {56.0, 5.0, 32, 'V'},
        {-1e-20, 0.0, 31, 'M'},                      // -1e-20 + 80 rounds to 80
        {0.0, std::nextafter(-174.0, -180.0), 1, 'N'},
        {60.0, 5.0, 32, 'V'},                        // Norway
        {60.0, 2.999, 31, 'V'},
        {63.999, 11.999, 32, 'V'},
        {64.0, 5.0, 31, 'W'},
        {75.0, 5.0, 31, 'X'},                        // Svalbard
        {75.0, 15.0, 33, 'X'},
        {75.0, 25.0, 35, 'X'},
        {75.0, 40.0, 37, 'X'},
        {75.0, std::nextafter(9.0, 0.0), 31, 'X'},
        {75.0, 9.0, 33, 'X'},
        {75.0, 42.0, 38, 'X'},
        {75.0, -0.001, 30, 'X'},
        {71.999, 5.0, 31, 'W'},
        {-33.0, 151.0, 56, 'H'},
        {-31.0, 151.0, 56, 'J'},                     // no band I
        {14.0, 5.0, 31, 'P'},                        // no band O
        {NaN, 5.0, 0, ' '},
        {5.0, NaN, 0, ' '},
    };
    // Both overloads are checked on every case. zone = -1 and band = '?' show that even refused
    // points get 0 and ' ' written. The string overload must give "" exactly when the zone is 0.
    for (const Case& c : cases) {
        int zone = -1;
        char band = '?';
        GeoToUTMZone(c.Lat, c.Long, zone, band);
        EXPECT_EQ(zone, c.Zone) << c.Lat << " " << c.Long;
        EXPECT_EQ(band, c.Band) << c.Lat << " " << c.Long;
        const std::string text = GeoToUTMZone(c.Lat, c.Long);
        EXPECT_EQ(text, c.Zone == 0 ? "" : std::to_string(c.Zone) + c.Band) << c.Lat << " " << c.Long;
    }
    EXPECT_EQ(GeoToUTMZone(20.0, -153.0), "5Q");  // no leading zero
}

// The central meridian of zone z is 6z - 183 degrees, returned in radians: zone 31 gives 3 degrees
// and zone 60 gives 177. Zones outside 1..60 give 0.0 instead of throwing.
TEST(GeobasicsUTMZone, CentralMeridian) {
    EXPECT_NEAR(UTMCentralMeridian(1), -177.0 * DegToRad, 1e-15);
    EXPECT_NEAR(UTMCentralMeridian(31), 3.0 * DegToRad, 1e-15);
    EXPECT_NEAR(UTMCentralMeridian(32), 9.0 * DegToRad, 1e-15);
    EXPECT_NEAR(UTMCentralMeridian(60), 177.0 * DegToRad, 1e-15);
    for (int zone : {0, 61, -1, 1000}) EXPECT_EQ(UTMCentralMeridian(zone), 0.0) << zone;
}

TEST(GeobasicsUTM, HemispheresAndPointsOutsideTheZones) {
    int zone = -1;
    double e = 0, n = 0;
    LatLongToUTM(0.0, 3.0, gelWGS84, zone, e, n);  // on the equator: northern, northing 0
    EXPECT_EQ(zone, 31);
    EXPECT_EQ(e, 500000.0);
    EXPECT_EQ(n, 0.0);
    LatLongToUTM(-1e-9, 3.0, gelWGS84, zone, e, n);  // just south: a little under 10000000
    EXPECT_LT(n, 10000000.0);
    EXPECT_GT(n, 10000000.0 - 0.001);
    double lat = 0, lon = 0;
    UTMToLatLong(e, n, 31, true, gelWGS84, lat, lon);
    EXPECT_NEAR(lat, -1e-9, 1e-12);
    EXPECT_NEAR(lon, 3.0, 1e-12);

    // Outside the UTM latitudes there is no zone; the point is projected on the meridian 0.
    LatLongToUTM(85.0, 0.0, gelWGS84, zone, e, n);
    // Latitude 85 lies outside the bands, so the zone is 0 and the central meridian is 0. A point
    // on longitude 0 then sits at the false easting, with northing equal to the scale 0.9996 times
    // the meridian arc.
    EXPECT_EQ(zone, 0);
    EXPECT_EQ(e, 500000.0);
    EXPECT_NEAR(n, 0.9996 * ArcLengthOfMeridian(85.0 * DegToRad, gelWGS84), 1e-6);
}

TEST(GeobasicsUTM, TheLastDoubleBelow180IsInZone60) {
    // Its zone number rounds to 61, whose central meridian would be 0: an easting of millions.
    int zone = 0;
    double e = 0, n = 0;
    const double lon = std::nextafter(180.0, 0.0);
    LatLongToUTM(10.0, lon, gelWGS84, zone, e, n);
    EXPECT_EQ(zone, 60);
    // A spherical estimate of a point 3 degrees east of the central meridian 177: 0.9996 × 0.05236
    // × 6378137 × cos 10° ≈ 328 800 m. The 3 km tolerance still rules out the millions that a
    // wrong meridian would give.
    EXPECT_NEAR(e, 500000.0 + 0.9996 * 3.0 * DegToRad * 6378137.0 * std::cos(10.0 * DegToRad), 3000.0);
    double lat2 = 0, lon2 = 0;
    UTMToLatLong(e, n, zone, false, gelWGS84, lat2, lon2);
    EXPECT_NEAR(lat2, 10.0, 1e-9);
    // The longitude must come back as 180, not -180.
    EXPECT_NEAR(lon2, 180.0, 1e-9);
}

// Both poles map to the grid centre (2 000 000, 2 000 000) whatever the longitude.
TEST(GeobasicsUPS, PolesAxesAndTheLongitudeRange) {
    double x = 0, y = 0;
    for (double lat : {90.0, -90.0}) {
        LatLongToUPS(lat, 37.0, gelWGS84, x, y);
        EXPECT_EQ(x, 2000000.0);
        EXPECT_EQ(y, 2000000.0);
    }
    struct Axis {
        double Lat, Long;
        bool XOnAxis, YOnAxis;
    };
    // Longitude ±180 puts a point exactly on the vertical grid line x = 2 000 000, and ±90 puts it
    // on y = 2 000 000. 450 wraps to 90 and lands on the same line.
    for (const Axis& c : {Axis{85.0, 180.0, true, false}, Axis{85.0, -180.0, true, false},
                          Axis{-85.0, 180.0, true, false}, Axis{85.0, 90.0, false, true},
                          Axis{-85.0, -90.0, false, true}, Axis{85.0, 450.0, false, true}}) {
        LatLongToUPS(c.Lat, c.Long, gelWGS84, x, y);
        EXPECT_EQ(x == 2000000.0, c.XOnAxis) << c.Lat << " " << c.Long;
        EXPECT_EQ(y == 2000000.0, c.YOnAxis) << c.Lat << " " << c.Long;
    }
    // North: longitude 0 points down the grid, 90 E to the right; south: 0 points up.
    LatLongToUPS(85.0, 0.0, gelWGS84, x, y);
    EXPECT_LT(y, 2000000.0);
    LatLongToUPS(85.0, 90.0, gelWGS84, x, y);
    EXPECT_GT(x, 2000000.0);
    LatLongToUPS(-85.0, 0.0, gelWGS84, x, y);
    EXPECT_GT(y, 2000000.0);

    // Longitudes are brought in once: 190 is -170, -200 is 160.
    for (const auto& [outside, inside] : {std::pair{190.0, -170.0}, std::pair{-200.0, 160.0}}) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        LatLongToUPS(86.0, outside, gelWGS84, x1, y1);
        LatLongToUPS(86.0, inside, gelWGS84, x2, y2);
        // The wrapped and unwrapped longitudes must give the same grid point to a nanometre.
        EXPECT_NEAR(x1, x2, 1e-9);
        EXPECT_NEAR(y1, y2, 1e-9);
    }
}

TEST(GeobasicsUPS, InverseAtThePolesAndRoundTrips) {
    double lat = 0, lon = 0;
    // At the north pole the inverse reports longitude 180, and at the south pole 0. These are
    // fixed values, since any longitude fits a pole.
    UPSToLatLong(2000000.0, 2000000.0, false, gelWGS84, lat, lon);
    EXPECT_EQ(lat, 90.0);
    EXPECT_EQ(lon, 180.0);
    UPSToLatLong(2000000.0, 2000000.0, true, gelWGS84, lat, lon);
    EXPECT_EQ(lat, -90.0);
    EXPECT_EQ(lon, 0.0);
    // The hemisphere flag comes from the sign of the latitude. The latitudes include ±60, beyond
    // the usual polar caps, and 89.999, a hair from the pole. Longitudes must return to 1e-9
    // degrees.
    for (TGeoEllipsoid e : {gelWGS84, gelInt24, gelSphere}) {
        for (double la : {60.0, 80.0, 84.5, 89.999, -60.0, -80.5, -89.999}) {
            for (double lo : {-179.5, -90.0, -12.25, 0.0, 45.0, 135.0}) {
                double x = 0, y = 0;
                LatLongToUPS(la, lo, e, x, y);
                UPSToLatLong(x, y, la < 0, e, lat, lon);
                EXPECT_NEAR(lat, la, 1e-9) << GeoEllipsoidId[e] << " " << la << " " << lo;
                EXPECT_NEAR(lon, lo, 1e-9) << GeoEllipsoidId[e] << " " << la << " " << lo;
            }
        }
    }
}
