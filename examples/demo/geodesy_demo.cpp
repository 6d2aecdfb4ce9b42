// Demo sections of the geodesy basics: well-known places on the UTM and UPS grids and back, and
// geographic <-> geocentric coordinates on two ellipsoids.
#include "demo.h"

#include <zel/ZEL_geobasics.h>
#include <zel/ZEL_stringl.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using namespace zel;

// A named position in degrees. The entries below use negative latitudes for the south and negative
// longitudes for the west.
struct Place {
    const char* Name;
    double Lat, Long;  // degrees
};

// A number with Decimals decimals, no padding.
std::string Num(double x, int Decimals) {
    // A minimum width of 1 lets strff take as many characters as the number needs.
    return strff(x, 1, Decimals);
}

// The distance in millimetres between two nearby positions (degrees) on WGS 84.
double MillimetresApart(double Lat1, double Long1, double Lat2, double Long2) {
    // This is a flat local approximation. Degree differences are scaled by the semi-major axis,
    // and longitude is shrunk by cos(latitude), ignoring flattening, so it only suits nearby
    // points. For example, 1e-6 degrees of latitude is about 6378137 * 0.0174533 * 1e-6 = 0.111 m,
    // that is 111 mm.
    const double rad = std::numbers::pi / 180.0, a = GeoEllipsoidData[gelWGS84].SemiMajor;
    const double dy = (Lat1 - Lat2) * rad * a, dx = (Long1 - Long2) * rad * a * std::cos(Lat1 * rad);
    return 1000.0 * std::sqrt(dx * dx + dy * dy);
}

void UTMSection(const std::string&) {
    const Place places[] = {
        {"Eiffel Tower, Paris", 48.858222, 2.2945},
        {"Statue of Liberty, New York", 40.689247, -74.044502},
        {"Sydney Opera House", -33.856784, 151.215297},
        {"Bryggen, Bergen (Norway exception)", 60.397076, 5.324383},
        {"Longyearbyen, Svalbard (exception)", 78.223172, 15.626723},
        {"Mount Everest summit", 27.988056, 86.925278},
        {"Quito, just south of the equator", -0.180653, -78.467834},
    };
    for (const Place& p : places) {
        int zone = 0;
        double easting = 0, northing = 0, lat = 0, lon = 0;
        // The zone found here is passed unchanged to the inverse conversion, so the round trip
        // stays in one zone.
        LatLongToUTM(p.Lat, p.Long, gelWGS84, zone, easting, northing);
        // The hemisphere flag comes from the sign of the latitude, so Quito at -0.18 is converted
        // back as southern.
        UTMToLatLong(easting, northing, zone, p.Lat < 0, gelWGS84, lat, lon);
        demo::Say(std::string(p.Name) + ": " + Num(p.Lat, 6) + ", " + Num(p.Long, 6) + " -> " +
                  GeoToUTMZone(p.Lat, p.Long) + " " + Num(easting, 3) + " E " + Num(northing, 3) +
                  " N" + (p.Lat < 0 ? " (south)" : "") + " -> back " + Num(lat, 6) + ", " +
                  Num(lon, 6) + " (" + Num(MillimetresApart(p.Lat, p.Long, lat, lon), 4) + " mm off)");
    }
    // These three calls probe the edges named in the text: the 6 E boundary at 60 N, 84 N itself
    // and a point just beyond it.
    demo::Say("on the zone border 6 E (60 N): zone " + GeoToUTMZone(60.0, 6.0) + "; at 84 N: " +
              GeoToUTMZone(84.0, 10.0) + "; beyond 84 N there is no zone: \"" +
              GeoToUTMZone(84.5, 10.0) + "\"");
}

void UPSSection(const std::string&) {
    const Place places[] = {
        {"North Pole", 90.0, 0.0},
        {"Alert, Nunavut", 82.501389, -62.348056},
        {"Cape Morris Jesup, Greenland", 83.6625, -33.366667},
        {"Amundsen-Scott South Pole Station", -90.0, 0.0},
        {"Vostok Station, Antarctica", -78.464422, 106.837328},
    };
    for (const Place& p : places) {
        double x = 0, y = 0, lat = 0, lon = 0;
        LatLongToUPS(p.Lat, p.Long, gelWGS84, x, y);
        // As with UTM, p.Lat < 0 selects the southern polar grid for the inverse conversion.
        UPSToLatLong(x, y, p.Lat < 0, gelWGS84, lat, lon);
        demo::Say(std::string(p.Name) + ": " + Num(p.Lat, 6) + ", " + Num(p.Long, 6) + " -> UPS " +
                  (p.Lat < 0 ? "south " : "north ") + Num(x, 3) + " E " + Num(y, 3) + " N -> back " +
                  Num(lat, 6) + ", " + Num(lon, 6) +
                  (std::fabs(p.Lat) == 90.0 ? " (a pole has no longitude)" : ""));
    }
}

void GeocentricSection(const std::string&) {
    const double lat = 27.988056, lon = 86.925278, h = 8848.86;  // Mount Everest
    // The same point goes through both ellipsoids and back, so the X, Y, Z values differ by
    // ellipsoid while the round trip shows the precision.
    for (TGeoEllipsoid e : {gelWGS84, gelEver30Ind}) {
        double x = 0, y = 0, z = 0, lat2 = 0, lon2 = 0, h2 = 0;
        GeoToCartesian(lat, lon, h, e, x, y, z);
        CartesianToGeo(x, y, z, e, lat2, lon2, h2);
        demo::Say(std::string("Everest on ") + GeoEllipsoidName[e] + " (1/f = " +
                  Num(RecipFlattening(e), 6) + "): X " + Num(x, 3) + ", Y " + Num(y, 3) + ", Z " +
                  Num(z, 3) + " m -> back " + Num(lat2, 8) + ", " + Num(lon2, 8) + ", " +
                  Num(h2, 4) + " m");
    }
    // ArcLengthOfMeridian takes its latitude in radians, so pi/2 is the pole. The count is
    // formatted through Num with 0 decimals.
    demo::Say("the meridian arc from the equator to the pole of WGS 84: " +
              Num(ArcLengthOfMeridian(std::numbers::pi / 2.0, gelWGS84), 4) + " m; " +
              Num(GeoEllipsoidCount, 0) + " reference ellipsoids from \"" +
              GeoEllipsoidName[gelWGS84] + "\" to \"" + GeoEllipsoidName[gelNahrwan29] + "\"");
}

const demo::Register r1("UTM: well-known places and back", &UTMSection, 1100);
const demo::Register r2("UPS: the polar caps", &UPSSection, 1110);
const demo::Register r3("Geographic <-> geocentric coordinates", &GeocentricSection, 1120);

} // namespace
