// ZEL_geobasics: ellipsoid quantities, geographic <-> geocentric coordinates and UTM zones.
#include <zel/ZEL_geobasics.h>

#include <zel/ZEL_stringl.h>
#include <zel/platform/numutil.h>

#include "detail/geobasics_ellipsoid.h"

#include <cmath>
#include <string>

namespace zel {

namespace detail {

void ThrowInvalidEllipsoid(const char* Routine) {
    throw EZELGeoBasicsError(std::string(Routine) + ": invalid ellipsoid");
}

} // namespace detail

using detail::GeoConsts;
using detail::GeoDegToRad;
using detail::GeoRadToDeg;

// ---- Ellipsoid quantities ---------------------------------------------------------------------

double GeoEllEccSquared(TGeoEllipsoid Ellipsoid) {
    return GeoConsts(Ellipsoid, "GeoEllEccSquared").e2;
}

double GeoEllEccSquared(double Axis1, double Axis2) {
    const double shorter = Axis1 < Axis2 ? Axis1 : Axis2;
    const double longer = Axis1 < Axis2 ? Axis2 : Axis1;
    const double ratio = shorter / longer;
    return 1.0 - ratio * ratio;
}

double GeoEllEccSquared(double RecipFlat) {
    if (RecipFlat == 0.0) return 0.0;
    const double f = 1.0 / RecipFlat;
    return 2.0 * f - f * f;
}

double RecipFlattening(TGeoEllipsoid Ellipsoid) {
    const auto& c = GeoConsts(Ellipsoid, "RecipFlattening");
    return c.a == c.b ? 0.0 : 1.0 / c.f;
}

double RecipFlattening(double SemiMajor, double SemiMinor) {
    if (SemiMajor == SemiMinor) return 0.0;
    return 1.0 / (1.0 - SemiMinor / SemiMajor);
}

double RecipFlattening(double EccSqr) {
    if (!(EccSqr >= 0.0 && EccSqr <= 1.0))
        throw EZELGeoBasicsError("RecipFlattening: invalid eccentricity");
    // f = 1 - sqrt(1 - e^2) written without the cancellation that makes it 0 (and 1/f infinite)
    // for e^2 below 1e-16; a flattening whose reciprocal overflows is a sphere as well.
    const double f = EccSqr / (1.0 + std::sqrt(1.0 - EccSqr));
    const double r = 1.0 / f;
    return std::isfinite(r) ? r : 0.0;
}

double EllipsoidMinAxFlat(double SemiMajor, double RecipFlat) {
    if (RecipFlat == 0.0) return SemiMajor;
    // 0 < 1/f <= 1 would make the semi-minor axis zero or negative.
    if (!(RecipFlat > 1.0))
        throw EZELGeoBasicsError("EllipsoidMinAxFlat: invalid reciprocal flattening");
    return SemiMajor * (1.0 - 1.0 / RecipFlat);
}

double EllipsoidMinAxEcc(double SemiMajor, double EccSqr) {
    // e^2 > 1 has no real semi-minor axis.
    if (!(EccSqr >= 0.0 && EccSqr <= 1.0))
        throw EZELGeoBasicsError("EllipsoidMinAxEcc: invalid eccentricity");
    return SemiMajor * std::sqrt(1.0 - EccSqr);
}

// ---- Geographic <-> geocentric ------------------------------------------------------------------

void GeoToCartesian(double Lat, double Long, double Height, TGeoEllipsoid Ellipsoid, double& X,
                    double& Y, double& Z) {
    const auto& c = GeoConsts(Ellipsoid, "GeoToCartesian");
    const double phi = Lat * GeoDegToRad, lambda = Long * GeoDegToRad;
    const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
    const double N = c.a / std::sqrt(1.0 - c.e2 * sinPhi * sinPhi);
    const double rho = (N + Height) * cosPhi;
    X = rho * std::cos(lambda);
    Y = rho * std::sin(lambda);
    Z = (N * (1.0 - c.e2) + Height) * sinPhi;
}

// Bowring's formula: a parametric latitude mu from a refined start value, then the geodetic
// latitude in one step. The sines and cosines of mu and phi come from the tangents through one
// square root each instead of atan and sin/cos; the tangents are kept as numerator and
// denominator so that neither a point near the axis (p -> 0) nor one near the equator divides
// by zero.
void CartesianToGeo(double X, double Y, double Z, TGeoEllipsoid Ellipsoid, double& Lat,
                    double& Long, double& Height) {
    const auto& c = GeoConsts(Ellipsoid, "CartesianToGeo");
    const double p = std::sqrt(X * X + Y * Y);
    Long = std::atan2(Y, X) * GeoRadToDeg;
    if (p == 0.0) {
        // On the polar axis the direction is straight up or down; the centre counts as north.
        Lat = std::isnan(Z) ? Z : (Z < 0.0 ? -90.0 : 90.0);
        Height = std::fabs(Z) - c.b;
        return;
    }
    const double r = std::sqrt(p * p + Z * Z);
    const double oneMinusF = 1.0 - c.f;
    const double e2a = c.e2 * c.a;
    // tan mu = (Z/p) ((1 - f) + e^2 a / r)
    const double muNum = Z * (oneMinusF + e2a / r);
    const double muHyp = std::sqrt(muNum * muNum + p * p);
    const double sinMu = muNum / muHyp, cosMu = p / muHyp;
    // tan phi = (Z (1 - f) + e^2 a sin^3 mu) / ((1 - f) (p - e^2 a cos^3 mu)), phi = arctan of
    // it: a negative denominator (only deep inside the ellipsoid) flips both parts.
    double num = Z * oneMinusF + e2a * sinMu * sinMu * sinMu;
    double den = oneMinusF * (p - e2a * cosMu * cosMu * cosMu);
    if (den < 0.0) {
        num = -num;
        den = -den;
    }
    const double hyp = std::sqrt(num * num + den * den);
    const double sinPhi = num / hyp, cosPhi = den / hyp;
    Lat = std::atan2(num, den) * GeoRadToDeg;
    Height = p * cosPhi + Z * sinPhi - c.a * std::sqrt(1.0 - c.e2 * sinPhi * sinPhi);
}

// ---- UTM zones ------------------------------------------------------------------------------------

namespace {

// floor((Value - Origin) / Width) in exact arithmetic, for a Value whose quotient is far inside
// the int range: the rounded quotient can land on the wrong side of a border for a value within
// an ulp of it (179.99999999999997 + 180 rounds to 360, which would be zone 61), so the result
// is checked against the borders, which are exact doubles.
int CellIndex(double Value, double Origin, double Width) {
    int q = FloorToInt((Value - Origin) / Width);
    if (Value < Origin + q * Width)
        --q;
    else if (Value >= Origin + (q + 1) * Width)
        ++q;
    return q;
}

constexpr double UTMSouthLimit = -80.0, UTMNorthLimit = 84.0;
constexpr double BandHeight = 8.0, ZoneWidth = 6.0;
constexpr int BandX = 21;  // band letter index above C; X is the last band

} // namespace

void GeoToUTMZone(double Lat, double Long, int& Zone, char& Band) {
    Zone = 0;
    Band = ' ';
    // Written so that NaN fails the test and has no zone.
    if (!(Lat >= UTMSouthLimit && Lat <= UTMNorthLimit && Long >= -180.0 && Long < 180.0)) return;
    int k = CellIndex(Lat, UTMSouthLimit, BandHeight);
    if (k >= 6) ++k;   // no band I
    if (k >= 12) ++k;  // no band O
    if (k > BandX) k = BandX;
    Band = static_cast<char>('C' + k);
    Zone = CellIndex(Long, -180.0, ZoneWidth) + 1;
    if (Band == 'V' && Long >= 3.0 && Long < 12.0) {
        Zone = 32;  // south-western Norway
    } else if (Band == 'X' && Long >= 0.0 && Long < 42.0) {
        // Svalbard: the zones 31, 33, 35 and 37 widened over 32, 34 and 36.
        Zone = Long < 9.0 ? 31 : Long < 21.0 ? 33 : Long < 33.0 ? 35 : 37;
    }
}

std::string GeoToUTMZone(double Lat, double Long) {
    int zone = 0;
    char band = ' ';
    GeoToUTMZone(Lat, Long, zone, band);
    if (zone == 0) return std::string();
    return strff(zone, 1, 0) + band;
}

double UTMCentralMeridian(int Zone) {
    if (Zone < 1 || Zone > 60) return 0.0;
    return (6 * Zone - 183) * GeoDegToRad;
}

} // namespace zel
