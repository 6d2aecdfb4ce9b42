// ZEL_geobasics: reference ellipsoids and the basic conversions of geodesy.
//
//  - the table of 61 reference ellipsoids (axes, identifiers, display names) and the quantities
//    derived from an ellipsoid: eccentricity, flattening, semi-minor axis;
//  - geographic coordinates (latitude, longitude, ellipsoidal height) <-> geocentric Cartesian
//    coordinates (X, Y, Z);
//  - UTM zones and latitude bands with the Norway and Svalbard exceptions;
//  - the meridian arc and the transverse Mercator projection as series in the third flattening
//    and in the longitude difference, and on them the UTM grid;
//  - the UPS grid (polar stereographic) of the polar caps.
//
// Conventions, once for the whole module:
//  - Angles are degrees unless a routine says radians. Latitudes are positive north, longitudes
//    positive east. Lengths are metres.
//  - Geocentric coordinates: the origin is the centre of the ellipsoid, Z points to the north
//    pole, X to latitude 0 / longitude 0, Y to latitude 0 / longitude 90 E.
//  - Grid coordinates: x (easting) grows to the east, y (northing) to the north.
//  - Arithmetic is double precision. Every routine keeps no state and only reads constant tables,
//    so any thread may call any of them at any time.
//  - Coordinates are not range-checked: values outside the ranges named below run through the
//    formulas and give what the formulas give (NaN in, NaN out). Only the ellipsoid quantities
//    refuse impossible parameters, and every routine refuses an ellipsoid ordinal outside the
//    table (EZELGeoBasicsError "<Routine>: invalid ellipsoid"), which only a cast can produce.
//  - Exceptions are EZELGeoBasicsError (<zel/ZEL_zelbase.h>) with "<Routine>: <text>".
//
// Accuracy of the transverse Mercator series (LatLongToTM, TMToLatLong and so UTM), measured
// against an exact transverse Mercator on random points, as distance on the ground: below 0.1 mm
// within 3.5 degrees of longitude from the central meridian, below 1 mm within 6 degrees, about
// 1 cm at 9 degrees and 0.4 m (the inverse 1.6 m) at 15 degrees. UTM keeps within 3 degrees of
// the central meridian except in the widened Norway and Svalbard zones north of 56 degrees, where
// 6 degrees of longitude are short on the ground: UTM eastings and northings are good to 0.1 mm
// in every zone, positions from them to 0.1 mm in the standard zones and 0.5 mm in the widened
// ones.
#pragma once

#include <zel/ZEL_zelbase.h>

#include <array>
#include <cstdint>
#include <string>

namespace zel {

// ------------------------------------------------------------------------------------------------
// Reference ellipsoids
// ------------------------------------------------------------------------------------------------

// The reference ellipsoids, stored and passed as one byte; the ordinals (0..60) index the tables
// below. gelSphere, gelAuthSph, gelInt24AuthSph and gelPopVisSphere are spheres (a = b).
enum TGeoEllipsoid : std::uint8_t {
    gelWGS84,          //  0
    gelWGS72,          //  1
    gelWGS66,          //  2
    gelWGS60,          //  3
    gelClrk80RGS,      //  4
    gelClrk66,         //  5
    gelBess41,         //  6
    gelBess41Jap,      //  7
    gelBess41Nam,      //  8
    gelNewInt67,       //  9
    gelInt24,          // 10
    gelEver69,         // 11
    gelEver56,         // 12
    gelEver48,         // 13
    gelEver30Ind,      // 14
    gelEverPak,        // 15
    gelEverest,        // 16
    gelGRS80,          // 17
    gelAiry30,         // 18
    gelModifAiry,      // 19
    gelFish68,         // 20
    gelFish60,         // 21
    gelModifFish60,    // 22
    gelAuNat65,        // 23
    gelKrass40,        // 24
    gelHough60,        // 25
    gelSphere,         // 26
    gelIndo74,         // 27
    gelHelm06,         // 28
    gelSGS85,          // 29
    gelSAm69,          // 30
    gelATS77,          // 31
    gelAuthSph,        // 32
    gelBesselMod,      // 33
    gelCGCS2000,       // 34
    gelClrk58,         // 35
    gelClrk66Mich,     // 36
    gelClrk80,         // 37
    gelClrk80Arc,      // 38
    gelClrk80Benoit,   // 39
    gelClrk80IGN,      // 40
    gelClrk80intfoot,  // 41
    gelClrk80SGA22,    // 42
    gelDan76,          // 43
    gelEver30,         // 44
    gelEver75,         // 45
    gelGEM10C,         // 46
    gelGRS67,          // 47
    gelGRS67Mod,       // 48
    gelHughes80,       // 49
    gelIAG75,          // 50
    gelInt24AuthSph,   // 51
    gelOSU86F,         // 52
    gelOSU91A,         // 53
    gelPlessis17,      // 54
    gelPopVisSphere,   // 55
    gelPZ90,           // 56
    gelStruve60,       // 57
    gelWarOffice,      // 58
    gelHongKong63,     // 59
    gelNahrwan29,      // 60
};

// The number of reference ellipsoids, gelNahrwan29 + 1.
inline constexpr int GeoEllipsoidCount = gelNahrwan29 + 1;

// The hemisphere of a UTM or UPS grid position. The routines of this module take the flag
// "southern hemisphere" as a bool (hemiSouth <=> true); the map control stores the enumeration.
enum THemisphere : std::uint8_t { hemiNorth, hemiSouth };

// The two axes of an ellipsoid, metres: SemiMajor is the equatorial radius a, SemiMinor the polar
// radius b (b < a; b = a for a sphere).
struct TGeoEllipsoidAxes {
    double SemiMajor;
    double SemiMinor;
};

// The axes of every ellipsoid, indexed by TGeoEllipsoid, exactly as the library stores them.
// Sources: NIMA TR8350.2, "Department of Defense World Geodetic System 1984", 3rd ed. (2000),
// Table A.1 (reference ellipsoids), and the EPSG Geodetic Parameter Dataset (ellipsoid table) for
// those it does not list; where a source publishes a and the inverse flattening, b is derived
// from them and rounded to the digits shown (within 1 mm of b computed from the published 1/f).
// A few entries follow other definitions than some compilations do (gelModifAiry, gelPlessis17,
// gelDan76, gelEver30Ind: millimetres to centimetres).
inline constexpr std::array<TGeoEllipsoidAxes, GeoEllipsoidCount> GeoEllipsoidData = {{
    {6378137.0, 6356752.314245},      // gelWGS84
    {6378135.0, 6356750.519915},      // gelWGS72
    {6378145.0, 6356759.769356},      // gelWGS66
    {6378165.0, 6356783.286959},      // gelWGS60
    {6378249.145, 6356514.86955},     // gelClrk80RGS
    {6378206.4, 6356583.8},           // gelClrk66
    {6377397.155, 6356078.96284},     // gelBess41
    {6377397.155, 6356078.963},       // gelBess41Jap
    {6377483.865, 6356165.382966},    // gelBess41Nam
    {6378157.5, 6356772.2},           // gelNewInt67
    {6378388.0, 6356911.94613},       // gelInt24
    {6377295.664, 6356094.667915},    // gelEver69
    {6377301.243, 6356100.228368},    // gelEver56
    {6377304.063, 6356103.039},       // gelEver48
    {6377276.3452, 6356075.4133},     // gelEver30Ind
    {6377309.613, 6356108.570542},    // gelEverPak
    {6377298.556, 6356097.550301},    // gelEverest
    {6378137.0, 6356752.31414},       // gelGRS80
    {6377563.396, 6356256.91},        // gelAiry30
    {6377340.189, 6356034.448},       // gelModifAiry
    {6378150.0, 6356768.337303},      // gelFish68
    {6378166.0, 6356784.283666},      // gelFish60
    {6378155.0, 6356773.3205},        // gelModifFish60
    {6378160.0, 6356774.719},         // gelAuNat65
    {6378245.0, 6356863.0188},        // gelKrass40
    {6378270.0, 6356794.343479},      // gelHough60
    {6370997.0, 6370997.0},           // gelSphere
    {6378160.0, 6356774.504086},      // gelIndo74
    {6378200.0, 6356818.169628},      // gelHelm06
    {6378136.0, 6356751.301569},      // gelSGS85
    {6378160.0, 6356774.719},         // gelSAm69
    {6378135.0, 6356750.304922},      // gelATS77
    {6371000.0, 6371000.0},           // gelAuthSph
    {6377492.018, 6356173.508713},    // gelBesselMod
    {6378137.0, 6356752.31414},       // gelCGCS2000
    {6378293.6452, 6356617.987671},   // gelClrk58
    {6378450.0475, 6356826.62144},    // gelClrk66Mich
    {6378249.1448, 6356514.966196},   // gelClrk80
    {6378249.145, 6356514.966399},    // gelClrk80Arc
    {6378300.789, 6356566.435},       // gelClrk80Benoit
    {6378249.2, 6356515.0},           // gelClrk80IGN
    {6378306.3696, 6356571.996},      // gelClrk80intfoot
    {6378249.2, 6356514.996942},      // gelClrk80SGA22
    {6377019.2567, 6355762.525844},   // gelDan76
    {6377299.3656, 6356098.35901},    // gelEver30
    {6377299.151, 6356098.14512},     // gelEver75
    {6378137.0, 6356752.314245},      // gelGEM10C
    {6378160.0, 6356774.516091},      // gelGRS67
    {6378160.0, 6356774.719195},      // gelGRS67Mod
    {6378273.0, 6356889.449},         // gelHughes80
    {6378140.0, 6356755.288158},      // gelIAG75
    {6371228.0, 6371228.0},           // gelInt24AuthSph
    {6378136.2, 6356751.516927},      // gelOSU86F
    {6378136.3, 6356751.616592},      // gelOSU91A
    {6376523.0, 6355862.933256},      // gelPlessis17
    {6378137.0, 6378137.0},           // gelPopVisSphere
    {6378136.0, 6356751.361746},      // gelPZ90
    {6378298.3, 6356657.14267},       // gelStruve60
    {6378300.0, 6356751.689189},      // gelWarOffice
    {6378235.6, 6356560.13971},       // gelHongKong63
    {6378300.782, 6356566.42744},     // gelNahrwan29
}};

// The identifier of every ellipsoid as text, the name of its TGeoEllipsoid value ("gelWGS84");
// files store ellipsoids under these names.
inline constexpr std::array<const char*, GeoEllipsoidCount> GeoEllipsoidId = {
    "gelWGS84",
    "gelWGS72",
    "gelWGS66",
    "gelWGS60",
    "gelClrk80RGS",
    "gelClrk66",
    "gelBess41",
    "gelBess41Jap",
    "gelBess41Nam",
    "gelNewInt67",
    "gelInt24",
    "gelEver69",
    "gelEver56",
    "gelEver48",
    "gelEver30Ind",
    "gelEverPak",
    "gelEverest",
    "gelGRS80",
    "gelAiry30",
    "gelModifAiry",
    "gelFish68",
    "gelFish60",
    "gelModifFish60",
    "gelAuNat65",
    "gelKrass40",
    "gelHough60",
    "gelSphere",
    "gelIndo74",
    "gelHelm06",
    "gelSGS85",
    "gelSAm69",
    "gelATS77",
    "gelAuthSph",
    "gelBesselMod",
    "gelCGCS2000",
    "gelClrk58",
    "gelClrk66Mich",
    "gelClrk80",
    "gelClrk80Arc",
    "gelClrk80Benoit",
    "gelClrk80IGN",
    "gelClrk80intfoot",
    "gelClrk80SGA22",
    "gelDan76",
    "gelEver30",
    "gelEver75",
    "gelGEM10C",
    "gelGRS67",
    "gelGRS67Mod",
    "gelHughes80",
    "gelIAG75",
    "gelInt24AuthSph",
    "gelOSU86F",
    "gelOSU91A",
    "gelPlessis17",
    "gelPopVisSphere",
    "gelPZ90",
    "gelStruve60",
    "gelWarOffice",
    "gelHongKong63",
    "gelNahrwan29",
};

// The display name of every ellipsoid ("WGS 1984").
inline constexpr std::array<const char*, GeoEllipsoidCount> GeoEllipsoidName = {
    "WGS 1984",
    "WGS 1972",
    "WGS 1966",
    "WGS 1960",
    "Clarke 1880 RGS",
    "Clarke 1866",
    "Bessel 1841",
    "Bessel 1841 (Japan)",
    "Bessel 1841 (Namibia)",
    "New International 1967",
    "International 1924",
    "Everest 1969 (Malaysia)",
    "Everest 1956 (India)",
    "Everest 1948",
    "Everest 1830 (India 1937 adj.)",
    "Everest (Pakistan)",
    "Everest (1967 Definition)",
    "GRS 1980",
    "Airy 1830",
    "Modified Airy",
    "Fisher 1968",
    "Fisher 1960",
    "Modified Fisher 1960",
    "Australian Nat 1965",
    "Krassovsky 1940",
    "Hough 1960",
    "Normal Sphere",
    "Indonesian 1974",
    "Helmert 1906",
    "SGS 1985",
    "South American 1969",
    "ATS77",
    "Authalic Sphere",
    "Bessel Modified",
    "CGCS2000",
    "Clarke 1858",
    "Clarke 1866 Michigan",
    "Clarke 1880",
    "Clarke 1880 (Arc)",
    "Clarke 1880 (Benoit)",
    "Clarke 1880 (IGN)",
    "Clarke 1880 (international foot)",
    "Clarke 1880 (SGA 1922)",
    "Danish 1876",
    "Everest (1830 Definition)",
    "Everest 1830 (1975 Definition)",
    "GEM 10C",
    "GRS 1967",
    "GRS 1967 Modified",
    "Hughes 1980",
    "IAG 1975",
    "International 1924 Authalic Sphere",
    "OSU86F",
    "OSU91A",
    "Plessis 1817",
    "Popular Visualisation Sphere",
    "PZ-90",
    "Struve 1860",
    "War Office",
    "Hong Kong 1963",
    "Nahrwan 1929",
};

// ------------------------------------------------------------------------------------------------
// Ellipsoid quantities
//
// flattening f = 1 - b/a, reciprocal flattening 1/f (0 for a sphere), first eccentricity squared
// e^2 = 1 - b^2/a^2 = 2f - f^2, third flattening n = (a - b)/(a + b).
// ------------------------------------------------------------------------------------------------

// e^2 = 1 - b^2/a^2 of an ellipsoid of the table: 0 for the spheres, 0.00669437999 for WGS 84.
// Throws "GeoEllEccSquared: invalid ellipsoid" for an ordinal outside the table.
double GeoEllEccSquared(TGeoEllipsoid Ellipsoid);
// e^2 = 1 - (shorter/longer)^2 of an ellipsoid with the two axis lengths Axis1 and Axis2 (metres
// or any unit, both the same), given in either order; 0 when they are equal. Lengths must be
// positive; for others the result is what the formula gives.
double GeoEllEccSquared(double Axis1, double Axis2);
// e^2 = 2f - f^2 with f = 1/RecipFlat; 0 when RecipFlat is 0 (a sphere). A negative RecipFlat
// (a prolate ellipsoid) gives a negative result.
double GeoEllEccSquared(double RecipFlat);

// The reciprocal flattening 1/f = 1/(1 - b/a) of an ellipsoid of the table, 0 for the spheres
// (298.2572235605 for WGS 84, whose b is stored to the micrometre).
// Throws "RecipFlattening: invalid ellipsoid" for an ordinal outside the table.
double RecipFlattening(TGeoEllipsoid Ellipsoid);
// The reciprocal flattening 1/(1 - SemiMinor/SemiMajor), 0 when the axes are equal. The semi-minor
// axis must not be the longer one; if it is, the result is negative (the flattening of a prolate
// ellipsoid).
double RecipFlattening(double SemiMajor, double SemiMinor);
// The reciprocal flattening of the ellipsoid with first eccentricity squared EccSqr, in [0, 1]:
// 0 for EccSqr = 0 and for an EccSqr so small (below about 1e-308) that 1/f would overflow;
// 1 for EccSqr = 1.
// Throws "RecipFlattening: invalid eccentricity" for EccSqr < 0, > 1 or NaN.
double RecipFlattening(double EccSqr);

// The semi-minor axis b = a (1 - 1/RecipFlat) of the ellipsoid with semi-major axis SemiMajor and
// reciprocal flattening RecipFlat (in the unit of SemiMajor); SemiMajor itself when RecipFlat is 0
// or +infinity (a sphere).
// Throws "EllipsoidMinAxFlat: invalid reciprocal flattening" for RecipFlat < 0, for
// 0 < RecipFlat <= 1 (the semi-minor axis would be zero or negative) and for NaN.
double EllipsoidMinAxFlat(double SemiMajor, double RecipFlat);
// The semi-minor axis b = a sqrt(1 - e^2) of the ellipsoid with semi-major axis SemiMajor and
// first eccentricity squared EccSqr in [0, 1] (EccSqr = 1 gives 0).
// Throws "EllipsoidMinAxEcc: invalid eccentricity" for EccSqr < 0, > 1 (no real semi-minor axis)
// or NaN.
double EllipsoidMinAxEcc(double SemiMajor, double EccSqr);

// ------------------------------------------------------------------------------------------------
// Geographic <-> geocentric
// ------------------------------------------------------------------------------------------------

// The geocentric coordinates X, Y, Z (metres) of the point at latitude Lat (degrees, -90..90),
// longitude Long (degrees, any value) and height Height above the ellipsoid (metres) on
// Ellipsoid. Throws "GeoToCartesian: invalid ellipsoid" for an ordinal outside the table.
void GeoToCartesian(double Lat, double Long, double Height, TGeoEllipsoid Ellipsoid, double& X,
                    double& Y, double& Z);

// The latitude Lat (degrees, -90..90), longitude Long (degrees, -180..180) and height Height
// (metres) on Ellipsoid of the point with geocentric coordinates X, Y, Z (metres), by Bowring's
// closed formula (one step from a refined start value, no iteration).
// Accuracy: within 1e-10 degrees and 1 micrometre of height for points from 1000 km below the
// ellipsoid outward (2e-11 degrees near the surface); deeper the latitude error grows (1e-4
// degrees 6000 km down). Exact for the spheres (height = distance from the centre - radius).
// Points on the polar axis (X = Y = 0): Lat = 90 for Z >= 0 (the centre too) and -90 for
// Z < 0, Height = |Z| - b, Long = atan2(Y, X) in degrees as elsewhere (0 for X = Y = +0).
// Coordinates must be below about 1e150 m in magnitude (their squares are summed).
// Throws "CartesianToGeo: invalid ellipsoid" for an ordinal outside the table.
void CartesianToGeo(double X, double Y, double Z, TGeoEllipsoid Ellipsoid, double& Lat,
                    double& Long, double& Height);

// ------------------------------------------------------------------------------------------------
// UTM zones
// ------------------------------------------------------------------------------------------------

// The UTM zone (1..60) and latitude band letter ('C'..'X' without 'I' and 'O') of the point at
// latitude Lat and longitude Long (degrees).
//  - Zones are 6 degrees wide from longitude -180 (zone 1) to 180 (zone 60); bands 8 degrees
//    high from latitude -80 (band C), except band X, 72 to 84 degrees. A point on a border
//    belongs to the zone or band east or north of it: -80 and 84 are inside, as is -180; 180 is
//    not. The borders are compared with the exact values of Lat and Long: no rounding moves a
//    point across them.
//  - Exceptions: band V (56..64 N) with 3 <= Long < 12 is zone 32; band X with 0 <= Long < 42 is
//    zone 31 (Long < 9), 33 (< 21), 35 (< 33) or 37.
//  - Outside the UTM latitudes (Lat < -80 or Lat > 84), for Long < -180 or Long >= 180, and for
//    NaN in either coordinate: Zone = 0 and Band = ' '.
void GeoToUTMZone(double Lat, double Long, int& Zone, char& Band);
// The same as text: the zone number without leading zeros followed by the band letter ("32V",
// "5Q"), or "" where there is no zone.
std::string GeoToUTMZone(double Lat, double Long);

// The central meridian of UTM zone Zone (1..60) in radians: (6 Zone - 183) degrees. 0 for any
// other zone.
double UTMCentralMeridian(int Zone);

// ------------------------------------------------------------------------------------------------
// Meridian arc and transverse Mercator (radians, scale factor 1, no false origin)
// ------------------------------------------------------------------------------------------------

// The length (metres) of the meridian arc from the equator to latitude Phi (radians, -pi/2..pi/2;
// negative south), as a series to the fifth power of the third flattening n: within 0.1 mm of
// the exact arc on every ellipsoid of the table (10001965.7293 m to the pole of WGS 84).
// Throws "ArcLengthOfMeridian: invalid ellipsoid" for an ordinal outside the table.
double ArcLengthOfMeridian(double Phi, TGeoEllipsoid Ellipsoid);

// The transverse Mercator projection with scale factor 1 on the central meridian Lambda0 and no
// false easting or northing: X (metres) is the distance east of the central meridian, Y (metres)
// the meridian arc to the equator plus the series in the longitude difference, for the point at
// latitude Phi (radians, within about 89 degrees of the equator) and longitude Lambda (radians).
// Lambda - Lambda0 should lie within 0.1 rad (6 degrees): see the accuracy at the top; beyond
// 9 degrees the series has no useful accuracy. UTM = this with scale 0.9996 and false origin.
// Throws "LatLongToTM: invalid ellipsoid" for an ordinal outside the table.
void LatLongToTM(double Phi, double Lambda, double Lambda0, TGeoEllipsoid Ellipsoid, double& X,
                 double& Y);

// The inverse of LatLongToTM: the latitude Phi and longitude Lambda (radians) of the point with
// transverse Mercator coordinates X, Y (metres) on the central meridian Lambda0 (radians), through
// the footpoint latitude of Y. Within 0.1 mm of the exact inverse as far as 3.5 degrees from the
// central meridian, 0.5 mm at 6 degrees (see the accuracy at the top).
// Throws "TMToLatLong: invalid ellipsoid" for an ordinal outside the table.
void TMToLatLong(double X, double Y, double Lambda0, TGeoEllipsoid Ellipsoid, double& Phi,
                 double& Lambda);

// ------------------------------------------------------------------------------------------------
// UTM and UPS grids (degrees and metres)
// ------------------------------------------------------------------------------------------------

// The UTM zone (GeoToUTMZone, including the exceptions), easting and northing (metres) of the
// point at latitude Lat and longitude Long (degrees) on Ellipsoid: transverse Mercator on the
// zone's central meridian with scale 0.9996, false easting 500000 m, and a false northing of
// 10000000 m where the northing would be negative (south of the equator: just south of it the
// northing is a little under 10000000; on it, 0).
// Outside the UTM latitudes (Zone = 0) the point is projected on the meridian 0, which is
// meaningless beyond a few degrees of it: use LatLongToUPS there.
// Throws "LatLongToUTM: invalid ellipsoid" for an ordinal outside the table.
void LatLongToUTM(double Lat, double Long, TGeoEllipsoid Ellipsoid, int& Zone, double& Easting,
                  double& Northing);

// The latitude Lat and longitude Long (degrees) of the UTM position Easting, Northing (metres) in
// zone Zone (1..60; any other zone is taken as the meridian 0) of the northern or, with SouthHemi,
// the southern hemisphere on Ellipsoid. The inverse of LatLongToUTM.
// Throws "UTMToLatLong: invalid ellipsoid" for an ordinal outside the table.
void UTMToLatLong(double Easting, double Northing, int Zone, bool SouthHemi,
                  TGeoEllipsoid Ellipsoid, double& Lat, double& Long);

// The UPS easting X and northing Y (metres) of the point at latitude Lat (degrees; 0..90 projects
// on the north polar grid, -90..0 on the south one) and longitude Long (degrees, -540..540) on
// Ellipsoid: polar stereographic with scale 0.994 at the pole and false easting and northing
// 2000000 m. The poles are (2000000, 2000000). Long is brought into -180..180 once (180 counts as
// -180); on the meridians +-180 X is exactly 2000000 and on +-90 Y is exactly 2000000.
// Throws "LatLongToUPS: invalid ellipsoid" for an ordinal outside the table.
void LatLongToUPS(double Lat, double Long, TGeoEllipsoid Ellipsoid, double& X, double& Y);

// The latitude Lat (degrees) and longitude Long (degrees, -180..180) of the UPS position X, Y
// (metres) on the north or, with SouthHemi, the south polar grid of Ellipsoid; the inverse of
// LatLongToUPS, by six Newton steps from a spherical start value (within 1e-9 degrees). At a pole
// the longitude is undefined; it comes out as 180 (north) or 0 (south).
// Throws "UPSToLatLong: invalid ellipsoid" for an ordinal outside the table.
void UPSToLatLong(double X, double Y, bool SouthHemi, TGeoEllipsoid Ellipsoid, double& Lat,
                  double& Long);

} // namespace zel
