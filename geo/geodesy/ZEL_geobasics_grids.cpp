// ZEL_geobasics: the meridian arc, the transverse Mercator series and the UTM and UPS grids.
#include <zel/ZEL_geobasics.h>

#include "detail/geobasics_ellipsoid.h"

#include <cmath>

namespace zel {

using detail::GeoConsts;
using detail::GeoDegToRad;
using detail::GeoEllipsoidConsts;
using detail::GeoRadToDeg;

namespace {

// sin 2x, sin 4x, sin 6x and sin 8x from sin 2x and cos 2x by the angle-sum formulas: one sine
// and one cosine instead of four sines.
struct SinMultiples {
    double s2, s4, s6, s8;
};

SinMultiples SinesOfMultiples(double Sin2, double Cos2) {
    const double s4 = 2.0 * Sin2 * Cos2;
    const double c4 = (Cos2 - Sin2) * (Cos2 + Sin2);
    return {Sin2, s4, s4 * Cos2 + c4 * Sin2, 2.0 * s4 * c4};
}

// The series S(phi) of the meridian arc, with sin phi and cos phi already at hand.
double MeridianArc(double Phi, double SinPhi, double CosPhi, const GeoEllipsoidConsts& c) {
    const SinMultiples m =
        SinesOfMultiples(2.0 * SinPhi * CosPhi, (CosPhi - SinPhi) * (CosPhi + SinPhi));
    return c.alpha * (Phi + c.beta * m.s2 + c.gamma * m.s4 + c.delta * m.s6 + c.epsilon * m.s8);
}

// The footpoint latitude of the northing Y: the latitude whose meridian arc is Y.
double FootpointLatitude(double Y, const GeoEllipsoidConsts& c) {
    const double yp = Y / c.alpha;
    const SinMultiples m = SinesOfMultiples(std::sin(2.0 * yp), std::cos(2.0 * yp));
    return yp + c.betaP * m.s2 + c.gammaP * m.s4 + c.deltaP * m.s6 + c.epsilonP * m.s8;
}

// The transverse Mercator series in the longitude difference l to the eighth power. The terms
// are nested in powers of L = (l cos phi)^2: each coefficient of the series divided by the one
// before, so that x = N l cos phi (1 + L (c3/6 + L (c5/120 + L c7/5040))) and
// y = S + (t/2) N L (1 + L (c4/12 + L (c6/360 + L c8/20160))).
void TMForward(double Phi, double Lambda, double Lambda0, const GeoEllipsoidConsts& c, double& X,
               double& Y) {
    const double sinPhi = std::sin(Phi), cosPhi = std::cos(Phi);
    const double t = sinPhi / cosPhi, t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
    const double cos2 = cosPhi * cosPhi;
    const double nu2 = c.ep2 * cos2;
    const double N = c.a2b / std::sqrt(1.0 + nu2);
    const double l = Lambda - Lambda0;
    const double L = cos2 * l * l;

    const double c3 = 1.0 - t2 + nu2;
    const double c5 = 5.0 - 18.0 * t2 + t4 + 14.0 * nu2 - 58.0 * t2 * nu2;
    const double c7 = 61.0 - 479.0 * t2 + 179.0 * t4 - t6;
    X = N * cosPhi * l * (1.0 + L * (c3 / 6.0 + L * (c5 / 120.0 + L * (c7 / 5040.0))));

    const double c4 = 5.0 - t2 + 9.0 * nu2 + 4.0 * nu2 * nu2;
    const double c6 = 61.0 - 58.0 * t2 + t4 + 270.0 * nu2 - 330.0 * t2 * nu2;
    const double c8 = 1385.0 - 3111.0 * t2 + 543.0 * t4 - t6;
    Y = MeridianArc(Phi, sinPhi, cosPhi, c) +
        (t / 2.0) * N * L * (1.0 + L * (c4 / 12.0 + L * (c6 / 360.0 + L * (c8 / 20160.0))));
}

// The inverse series, nested in powers of u^2 with u = x/Nf the same way:
// phi = phif + (t/2) u^2 (p2 + u^2 (p4/12 + u^2 (p6/360 + u^2 p8/20160))) and
// lambda = lambda0 + (u / cos phif) (1 + u^2 (p3/6 + u^2 (p5/120 + u^2 p7/5040))).
void TMInverse(double X, double Y, double Lambda0, const GeoEllipsoidConsts& c, double& Phi,
               double& Lambda) {
    const double phif = FootpointLatitude(Y, c);
    const double sinF = std::sin(phif), cosF = std::cos(phif);
    const double t = sinF / cosF, t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
    const double nu2 = c.ep2 * cosF * cosF, nu4 = nu2 * nu2;
    const double Nf = c.a2b / std::sqrt(1.0 + nu2);
    const double u = X / Nf, u2 = u * u;

    const double p2 = -1.0 - nu2;
    const double p4 = 5.0 + 3.0 * t2 + 6.0 * nu2 - 6.0 * t2 * nu2 - 3.0 * nu4 - 9.0 * t2 * nu4;
    const double p6 = -61.0 - 90.0 * t2 - 45.0 * t4 - 107.0 * nu2 + 162.0 * t2 * nu2;
    const double p8 = 1385.0 + 3633.0 * t2 + 4095.0 * t4 + 1575.0 * t6;
    Phi = phif + (t / 2.0) * u2 * (p2 + u2 * (p4 / 12.0 + u2 * (p6 / 360.0 + u2 * (p8 / 20160.0))));

    const double p3 = -1.0 - 2.0 * t2 - nu2;
    const double p5 = 5.0 + 28.0 * t2 + 24.0 * t4 + 6.0 * nu2 + 8.0 * t2 * nu2;
    const double p7 = -61.0 - 662.0 * t2 - 1320.0 * t4 - 720.0 * t6;
    Lambda = Lambda0 +
             (u / cosF) * (1.0 + u2 * (p3 / 6.0 + u2 * (p5 / 120.0 + u2 * (p7 / 5040.0))));
}

constexpr double UTMScale = 0.9996;
constexpr double UTMFalseEasting = 500000.0;
constexpr double UTMFalseNorthingSouth = 10000000.0;

constexpr double UPSScale = 0.994;
constexpr double UPSFalseOrigin = 2000000.0;
constexpr int UPSNewtonSteps = 6;
// 0.1 sqrt(smallest positive double) = 0.1 * 2^-537 (the smallest denormal is 2^-1074).
constexpr double UPSNewtonTolerance = 0.1 * 0x1p-537;

// e = sqrt(|e^2|) with e^2 = 1 - (b/a)^2, and the factor sqrt(1 - e^2) exp(e artanh e) that
// turns T into the distance from the pole (over 0.994 a) and back.
struct UPSConstants {
    double e2, e, k;
};

UPSConstants UPSConstantsOf(const GeoEllipsoidConsts& c) {
    const double ba = c.b / c.a;
    const double e2 = 1.0 - ba * ba;
    const double e = std::sqrt(std::fabs(e2));
    return {e2, e, std::sqrt(1.0 - e2) * std::exp(e * std::atanh(e))};
}

} // namespace

double ArcLengthOfMeridian(double Phi, TGeoEllipsoid Ellipsoid) {
    const auto& c = GeoConsts(Ellipsoid, "ArcLengthOfMeridian");
    return MeridianArc(Phi, std::sin(Phi), std::cos(Phi), c);
}

void LatLongToTM(double Phi, double Lambda, double Lambda0, TGeoEllipsoid Ellipsoid, double& X,
                 double& Y) {
    TMForward(Phi, Lambda, Lambda0, GeoConsts(Ellipsoid, "LatLongToTM"), X, Y);
}

void TMToLatLong(double X, double Y, double Lambda0, TGeoEllipsoid Ellipsoid, double& Phi,
                 double& Lambda) {
    TMInverse(X, Y, Lambda0, GeoConsts(Ellipsoid, "TMToLatLong"), Phi, Lambda);
}

void LatLongToUTM(double Lat, double Long, TGeoEllipsoid Ellipsoid, int& Zone, double& Easting,
                  double& Northing) {
    const auto& c = GeoConsts(Ellipsoid, "LatLongToUTM");
    char band = ' ';
    GeoToUTMZone(Lat, Long, Zone, band);
    double x = 0.0, y = 0.0;
    TMForward(Lat * GeoDegToRad, Long * GeoDegToRad, UTMCentralMeridian(Zone), c, x, y);
    Easting = UTMScale * x + UTMFalseEasting;
    Northing = UTMScale * y;
    if (Northing < 0.0) Northing += UTMFalseNorthingSouth;
}

void UTMToLatLong(double Easting, double Northing, int Zone, bool SouthHemi,
                  TGeoEllipsoid Ellipsoid, double& Lat, double& Long) {
    const auto& c = GeoConsts(Ellipsoid, "UTMToLatLong");
    const double x = (Easting - UTMFalseEasting) / UTMScale;
    const double y = (SouthHemi ? Northing - UTMFalseNorthingSouth : Northing) / UTMScale;
    double phi = 0.0, lambda = 0.0;
    TMInverse(x, y, UTMCentralMeridian(Zone), c, phi, lambda);
    Lat = phi * GeoRadToDeg;
    Long = lambda * GeoRadToDeg;
}

void LatLongToUPS(double Lat, double Long, TGeoEllipsoid Ellipsoid, double& X, double& Y) {
    const auto& c = GeoConsts(Ellipsoid, "LatLongToUPS");
    const UPSConstants u = UPSConstantsOf(c);
    const bool north = Lat >= 0.0;
    const double chi = (north ? 90.0 - Lat : 90.0 + Lat) * GeoDegToRad;
    const double T = 2.0 * std::tan(chi / 2.0) * std::exp(u.e * std::atanh(u.e * std::cos(chi)));
    const double rho = UPSScale * c.a * T / u.k;
    double lon = Long;
    if (lon >= 180.0)
        lon -= 360.0;
    else if (lon < -180.0)
        lon += 360.0;
    const double lambda = lon * GeoDegToRad;
    // sin(-pi) and cos(pi/2) of the rounded angles are 1e-16, not 0: the meridians that lie on
    // the grid axes are put on them exactly.
    const double xp = lon == -180.0 ? 0.0 : rho * std::sin(lambda);
    double yp = std::fabs(lon) == 90.0 ? 0.0 : rho * std::cos(lambda);
    if (north) yp = -yp;
    X = xp + UPSFalseOrigin;
    Y = yp + UPSFalseOrigin;
}

// Newton's method on F(chi) = 2 tan(chi/2) E(chi) - T with E = exp(e artanh(e cos chi)) and
// F' = (1 - e^2) E / ((1 - e^2 cos^2 chi) cos^2(chi/2)), from the spherical solution. With
// h = tan(chi/2): cos chi = (1 - h^2)/(1 + h^2) and 1/cos^2(chi/2) = 1 + h^2, so one tangent
// serves the whole step.
void UPSToLatLong(double X, double Y, bool SouthHemi, TGeoEllipsoid Ellipsoid, double& Lat,
                  double& Long) {
    const auto& c = GeoConsts(Ellipsoid, "UPSToLatLong");
    const UPSConstants u = UPSConstantsOf(c);
    const double x = X - UPSFalseOrigin, y = Y - UPSFalseOrigin;
    const double T = std::sqrt(x * x + y * y) * u.k / (UPSScale * c.a);
    double chi = 2.0 * std::atan(T / 2.0);
    for (int step = 0; step < UPSNewtonSteps; ++step) {
        const double h = std::tan(chi / 2.0), h2 = h * h;
        const double cosChi = (1.0 - h2) / (1.0 + h2);
        const double E = std::exp(u.e * std::atanh(u.e * cosChi));
        const double F = 2.0 * h * E - T;
        const double dF = (1.0 - u.e2) * E * (1.0 + h2) / (1.0 - u.e2 * cosChi * cosChi);
        const double delta = -F / dF;
        chi += delta;
        if (std::fabs(delta) < UPSNewtonTolerance) break;
    }
    Lat = 90.0 - chi * GeoRadToDeg;
    if (SouthHemi) Lat = -Lat;
    Long = (SouthHemi ? std::atan2(x, y) : -std::atan2(-x, -y)) * GeoRadToDeg;
}

} // namespace zel
