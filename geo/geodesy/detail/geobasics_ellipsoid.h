// The quantities of every reference ellipsoid that the conversions of ZEL_geobasics need, worked
// out once from the table of axes at compile time, so no conversion divides by the ellipsoid
// again. Only rational functions of a and b are here (constant folding rounds them exactly as the
// same operations at run time would); what needs a square root is computed where it is used.
#pragma once

#include <zel/ZEL_geobasics.h>

#include <array>
#include <numbers>

namespace zel::detail {

struct GeoEllipsoidConsts {
    double a;       // semi-major axis, m
    double b;       // semi-minor axis, m
    double e2;      // first eccentricity squared 1 - b^2/a^2
    double f;       // flattening 1 - b/a
    double ep2;     // second eccentricity squared (a^2 - b^2)/b^2
    double a2b;     // a^2/b, the polar radius of curvature
    double n;       // third flattening (a - b)/(a + b)
    // Meridian arc S(phi) = alpha (phi + beta sin 2phi + gamma sin 4phi + delta sin 6phi
    // + epsilon sin 8phi), coefficients to n^5.
    double alpha, beta, gamma, delta, epsilon;
    // Footpoint latitude of y' = y/alpha: y' + betaP sin 2y' + gammaP sin 4y' + deltaP sin 6y'
    // + epsilonP sin 8y'.
    double betaP, gammaP, deltaP, epsilonP;
};

constexpr GeoEllipsoidConsts MakeGeoEllipsoidConsts(const TGeoEllipsoidAxes& Axes) {
    const double a = Axes.SemiMajor, b = Axes.SemiMinor;
    const double n = (a - b) / (a + b);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n;
    GeoEllipsoidConsts c{};
    c.a = a;
    c.b = b;
    c.e2 = 1.0 - (b * b) / (a * a);
    c.f = 1.0 - b / a;
    c.ep2 = (a * a - b * b) / (b * b);
    c.a2b = (a * a) / b;
    c.n = n;
    c.alpha = ((a + b) / 2.0) * (1.0 + n2 / 4.0 + n4 / 64.0);
    c.beta = -3.0 * n / 2.0 + 9.0 * n3 / 16.0 - 3.0 * n5 / 32.0;
    c.gamma = 15.0 * n2 / 16.0 - 15.0 * n4 / 32.0;
    c.delta = -35.0 * n3 / 48.0 + 105.0 * n5 / 256.0;
    c.epsilon = 315.0 * n4 / 512.0;
    c.betaP = 3.0 * n / 2.0 - 27.0 * n3 / 32.0 + 269.0 * n5 / 512.0;
    c.gammaP = 21.0 * n2 / 16.0 - 55.0 * n4 / 32.0;
    c.deltaP = 151.0 * n3 / 96.0 - 417.0 * n5 / 128.0;
    c.epsilonP = 1097.0 * n4 / 512.0;
    return c;
}

constexpr std::array<GeoEllipsoidConsts, GeoEllipsoidCount> MakeGeoEllipsoidTable() {
    std::array<GeoEllipsoidConsts, GeoEllipsoidCount> t{};
    for (int i = 0; i < GeoEllipsoidCount; ++i) t[i] = MakeGeoEllipsoidConsts(GeoEllipsoidData[i]);
    return t;
}

inline constexpr std::array<GeoEllipsoidConsts, GeoEllipsoidCount> GeoEllipsoidTable =
    MakeGeoEllipsoidTable();

// Throws EZELGeoBasicsError "<Routine>: invalid ellipsoid".
[[noreturn]] void ThrowInvalidEllipsoid(const char* Routine);

// The quantities of Ellipsoid; an ordinal outside the table (only a cast makes one) would read
// past it, so it is refused.
inline const GeoEllipsoidConsts& GeoConsts(TGeoEllipsoid Ellipsoid, const char* Routine) {
    if (static_cast<unsigned>(Ellipsoid) >= static_cast<unsigned>(GeoEllipsoidCount)) [[unlikely]]
        ThrowInvalidEllipsoid(Routine);
    return GeoEllipsoidTable[Ellipsoid];
}

inline constexpr double GeoDegToRad = std::numbers::pi / 180.0;
inline constexpr double GeoRadToDeg = 180.0 / std::numbers::pi;

} // namespace zel::detail
