// ZEL_meter: TNeedleLayout and the computational core of the meter (layout, ticks, conversions).
#include <zel/ZEL_meter.h>


#include <zel/ZEL_math1.h>
#include <zel/ZEL_stringl.h>
#include <zel/platform/numutil.h>
#include <zel/platform/types.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace zel {

// ================================================================================================
// TNeedleLayout
// ================================================================================================


TNeedleLayout::TNeedleLayout(bool AVisible) : Visible_(AVisible) {}

// Every setter below routes through this, and only when SetIfChanged reports that the stored value
// really changed, so writing an unchanged value fires no OnChange.
void TNeedleLayout::Changed() { CallEvent(OnChange, this); }

void TNeedleLayout::SetColorBody(TColor Value) {
    if (SetIfChanged(ColorBody_, Value)) Changed();
}
void TNeedleLayout::SetColorOutline(TColor Value) {
    if (SetIfChanged(ColorOutline_, Value)) Changed();
}
void TNeedleLayout::SetHeadSize(int Value) {
    if (SetIfChanged(HeadSize_, Value)) Changed();
}
void TNeedleLayout::SetHeadAngle(int Value) {
    // The clamp runs before the comparison, so 200 is stored as 180, and a later 200 or 180
    // compares equal and raises no event.
    if (SetIfChanged(HeadAngle_, std::clamp(Value, 0, 180))) Changed();
}
void TNeedleLayout::SetHeadMidLeng(int Value) {
    if (SetIfChanged(HeadMidLeng_, Value)) Changed();
}
void TNeedleLayout::SetThickness(int Value) {
    if (SetIfChanged(Thickness_, Value)) Changed();
}
void TNeedleLayout::SetPercentNeedleLength(int Value) {
    // Clamped to 0..100 because MeterNeedlePolygon uses it as a percentage of the dial radius.
    if (SetIfChanged(PercentNeedleLength_, std::clamp(Value, 0, 100))) Changed();
}
void TNeedleLayout::SetShadowDx(int Value) {
    if (SetIfChanged(ShadowDx_, Value)) Changed();
}
void TNeedleLayout::SetShadowDy(int Value) {
    if (SetIfChanged(ShadowDy_, Value)) Changed();
}
void TNeedleLayout::SetShadowColor(TColor Value) {
    if (SetIfChanged(ShadowColor_, Value)) Changed();
}
void TNeedleLayout::SetVisible(bool Value) {
    if (SetIfChanged(Visible_, Value)) Changed();
}

// Fields are copied directly rather than through the setters, so no clamping is applied and
// Changed fires once at the end even if nothing differed; a source of any other type is handed to
// Persistent::Assign.
void TNeedleLayout::Assign(const Persistent& Source) {
    const auto* Other = dynamic_cast<const TNeedleLayout*>(&Source);
    if (Other == nullptr) {
        Persistent::Assign(Source);
        return;
    }
    ColorBody_ = Other->ColorBody_;
    ColorOutline_ = Other->ColorOutline_;
    HeadSize_ = Other->HeadSize_;
    HeadAngle_ = Other->HeadAngle_;
    HeadMidLeng_ = Other->HeadMidLeng_;
    Thickness_ = Other->Thickness_;
    PercentNeedleLength_ = Other->PercentNeedleLength_;
    ShadowDx_ = Other->ShadowDx_;
    ShadowDy_ = Other->ShadowDy_;
    ShadowColor_ = Other->ShadowColor_;
    Visible_ = Other->Visible_;
    Changed();
}

// ================================================================================================
// Layout parameters
// ================================================================================================

namespace {

// (W/2 - Side - 8) * 1.1547 = the radius at which a 120° chord spans the free width (1/cos 30°).
constexpr double kChord120 = 1.1547;
// 1 + sin 45°: the height of a 270° arc in radii.
constexpr double kHeight270 = 1.7071;
// 1 + sin 60°: the height of a 300° arc in radii.
constexpr double kHeight300 = 1.866;
// The free margin in pixels between the dial and each rim.
constexpr int kMargin = 8;

} // namespace

// For 90, 120 and 180 degrees the hub sits on the bottom margin and the arc grows upward; for 270,
// 300 and 360 the circle hangs from the top margin. Example: Width 200, Height 150, all rims 10
// gives FreeHeight 114 and FreeHalfWidth 82, so mlCirc180 yields Radius 82 and Cy 132.
TMeterGeometry MeterGeometry(TMeterLayout Layout, int Width, int Height, const TMeterRims& Rims) {
    // 64-bit sums: a hostile size or rim cannot overflow.
    const double W = Width;
    const double FreeHeight = static_cast<double>(Height) - Rims.Bottom - Rims.Top - 2 * kMargin;
    const double FreeHalfWidth = W / 2 - Rims.Side - kMargin;
    // Computed in long long and clamped to int, so extreme heights or rims cannot wrap the hub
    // row.
    const int HubY = static_cast<int>(std::clamp<long long>(
        static_cast<long long>(Height) - Rims.Bottom - kMargin, INT_MIN, INT_MAX));
    TMeterGeometry G;
    G.Cx = Width / 2;
    switch (Layout) {
    case mlCirc90:
        G.Sweep = 90;
        G.Radius = FreeHeight;
        G.Cy = HubY;
        break;
    case mlCirc120:
        G.Sweep = 120;
        G.Radius = std::min(FreeHeight, FreeHalfWidth * kChord120);
        G.Cy = HubY;
        break;
    case mlCirc180:
        G.Sweep = 180;
        G.Radius = std::min(FreeHeight, FreeHalfWidth);
        G.Cy = HubY;
        break;
    case mlCirc270:
        G.Sweep = 270;
        G.Radius = std::min(FreeHalfWidth, FreeHeight / kHeight270);
        // The circle's top edge then touches the top margin, leaving the lower part for the arc's
        // open side.
        G.Cy = RoundToInt(static_cast<double>(Rims.Top) + kMargin + G.Radius);
        break;
    case mlCirc300:
        G.Sweep = 300;
        G.Radius = std::min(static_cast<double>(Width / 2) - Rims.Side - kMargin,
                            FreeHeight / kHeight300);
        G.Cy = RoundToInt(static_cast<double>(Rims.Top) + kMargin + G.Radius);
        break;
    case mlCirc360:
        G.Sweep = 360;
        G.Radius = std::min(FreeHalfWidth, FreeHeight / 2);
        G.Cy = RoundToInt(static_cast<double>(Rims.Top) + kMargin + G.Radius);
        break;
    }
    return G;
}

// ================================================================================================
// Scale: relative positions and conversions
// ================================================================================================

namespace {

// A logarithmic scale with a non-positive end silently falls back to linear mapping everywhere
// that calls this.
bool UsesLog(const TMeterScale& Scale) {
    return Scale.Logarithmic && Scale.Min > 0 && Scale.Max > 0;
}

constexpr double kDegToRad = std::numbers::pi / 180;

} // namespace

// Returns 0 at Min and 1 at Max without clamping, so values outside the scale give results below 0
// or above 1.
double MeterRelativePosition(const TMeterScale& Scale, double Value) {
    // Equal ends would divide by zero: the whole scale collapses into its middle.
    if (Scale.Min == Scale.Max) return 0.5;
    // On a log scale a value of zero or less cannot take a logarithm and drops through to the
    // linear formula.
    if (UsesLog(Scale) && Value > 0)
        return (std::log(Value) - std::log(Scale.Min)) / (std::log(Scale.Max) - std::log(Scale.Min));
    return (Value - Scale.Min) / (Scale.Max - Scale.Min);
}

// Gives a counterclockwise angle from the positive x axis, as MeterPolarPoint expects: with Sweep
// 270, Min maps to 225 and Max to -45.
double MeterValueAngle(const TMeterScale& Scale, int Sweep, double Value) {
    return Sweep / 2.0 + 90 - Sweep * MeterRelativePosition(Scale, Value);
}

// Measures clockwise from straight down on screen, with the value clamped into the scale. With
// Sweep 180, Min gives 90 (left), the middle 180 (up) and Max 270 (right).
double MeterNeedleAngle(const TMeterScale& Scale, int Sweep, double Value) {
    const double Lo = std::min(Scale.Min, Scale.Max);
    const double Hi = std::max(Scale.Min, Scale.Max);
    const double V = std::clamp(Value, Lo, Hi);
    return 180 - Sweep / 2.0 + Sweep * MeterRelativePosition(Scale, V);
}

Point MeterValueToPixel(const TMeterGeometry& Geometry, const TMeterScale& Scale, double Value,
                        double RadiusPercent) {
    const double A = MeterNeedleAngle(Scale, Geometry.Sweep, Value);
    // Converts the clockwise-from-down angle to a standard angle: A = 180 gives Theta = -270
    // degrees, cos 0 and sin 1, so the point lies straight above the hub.
    const double Theta = (-90 - A) * kDegToRad;
    const double D = 0.01 * RadiusPercent * Geometry.Radius;
    return {RoundToInt(Geometry.Cx + std::cos(Theta) * D), RoundToInt(Geometry.Cy - std::sin(Theta) * D)};
}

bool MeterPixelToValue(const TMeterGeometry& Geometry, const TMeterScale& Scale, int X, int Y,
                       double& Value) {
    // Inverse of MeterValueToPixel: it finds the clockwise-from-down angle of the pixel around the
    // hub and maps it linearly or logarithmically back to a value.
    const double Dx = static_cast<double>(X) - Geometry.Cx;
    const double Dy = static_cast<double>(Y) - Geometry.Cy;
    double Phi = 0; // direction of (Dx, Dy) in screen orientation, in [0, 2 pi)
    // A pixel exactly on the hub has Dy of zero and takes the upward branch, so it reads as the
    // middle of the scale.
    if (Dx == 0)
        Phi = Dy > 0 ? std::numbers::pi / 2 : 3 * std::numbers::pi / 2;
    else if (Dx < 0)
        Phi = std::atan(Dy / Dx) + std::numbers::pi;
    else {
        Phi = std::atan(Dy / Dx);
        // atan covers only -90..90 degrees, so the right-hand half is wrapped into [0, 2 pi) here
        // and the left half is shifted by pi above.
        if (Phi < 0) Phi += 2 * std::numbers::pi;
    }
    // Phi counts clockwise from the positive x axis on screen, so subtracting 90 makes straight
    // down zero. Example: straight up has Phi 270 and D 180, which is the centre of every sweep.
    double D = Phi / kDegToRad - 90;
    if (D < 0) D += 360;
    const double Start = 180 - Geometry.Sweep / 2.0;
    // Value is zeroed before the range test so a false return never leaves a stale result.
    Value = 0;
    // Pixels in the gap below the arc are rejected; a 360 sweep gives Start 0 and end 360, so
    // every direction is accepted.
    if (Geometry.Sweep <= 0 || D < Start || D > 180 + Geometry.Sweep / 2.0) return false;
    const double F = (D - Start) / Geometry.Sweep;
    if (UsesLog(Scale))
        Value = std::exp(std::log(Scale.Min) + F * (std::log(Scale.Max) - std::log(Scale.Min)));
    else
        Value = Scale.Min + F * (Scale.Max - Scale.Min);
    return true;
}

Point MeterPolarPoint(const TMeterGeometry& Geometry, double AngleDeg, double Distance) {
    const double t = AngleDeg * kDegToRad;
    // The sine is subtracted because screen y grows downward, which keeps AngleDeg
    // counterclockwise as seen on screen.
    return {RoundToInt(Geometry.Cx + Distance * std::cos(t)), RoundToInt(Geometry.Cy - Distance * std::sin(t))};
}

// Separate x and y insets let a label be pulled in from the rim by different amounts horizontally
// and vertically.
Point MeterLabelCentre(const TMeterGeometry& Geometry, double AngleDeg, double OffX, double OffY) {
    const double t = AngleDeg * kDegToRad;
    return {RoundToInt(Geometry.Cx + std::cos(t) * (Geometry.Radius - OffX)),
            RoundToInt(Geometry.Cy - std::sin(t) * (Geometry.Radius - OffY))};
}

// The seven points trace the outline in order: one head barb, the tip, the other barb, then down
// one side of the shaft to the hub and back up the other side. AngleDeg uses the MeterPolarPoint
// convention.
std::array<Point, 7> MeterNeedlePolygon(const TMeterGeometry& Geometry, double AngleDeg,
                                        const TNeedleLayout& Layout) {
    const double a = AngleDeg * kDegToRad;
    // The 4 pixels keep the tip off the rim: 80 percent of Radius 82 gives 0.8 * 78 = 62.4 pixels.
    const double Length = Layout.PercentNeedleLength() * (Geometry.Radius - 4) * 0.01;
    const Point T = MeterPolarPoint(Geometry, AngleDeg, Length);
    // The barbs and shaft are built from the already rounded tip, so they line up with it pixel
    // for pixel.
    const double Tx = T.X, Ty = T.Y;
    const double h = Layout.HeadAngle() * kDegToRad;
    const double Head = Layout.HeadSize();
    const double Mid = Layout.HeadMidLeng();
    // p and q offset the shaft by half its thickness perpendicular to the needle, and the shaft's
    // tip end starts HeadMidLeng back from the tip.
    const double p = std::sin(a) * Layout.Thickness() / 2;
    const double q = std::cos(a) * Layout.Thickness() / 2;
    return {Point{RoundToInt(Tx - Head * std::cos(a + h / 2)), RoundToInt(Ty + Head * std::sin(a + h / 2))},
            T,
            Point{RoundToInt(Tx - Head * std::cos(a - h / 2)), RoundToInt(Ty + Head * std::sin(a - h / 2))},
            Point{RoundToInt(Tx - p - Mid * std::cos(a)), RoundToInt(Ty - q + Mid * std::sin(a))},
            Point{RoundToInt(Geometry.Cx - p), RoundToInt(Geometry.Cy - q)},
            Point{RoundToInt(Geometry.Cx + p), RoundToInt(Geometry.Cy + q)},
            Point{RoundToInt(Tx + p - Mid * std::cos(a)), RoundToInt(Ty + q + Mid * std::sin(a))}};
}

// ================================================================================================
// Ticks and labels
// ================================================================================================

namespace {

// log10 2 and log10 5 plus 1e-10: a quotient of exactly 2 or 5 times a power of ten takes the
// smaller mantissa.
constexpr double kLog2Limit = 0.3010299956639812 + 1e-10;
constexpr double kLog5Limit = 0.6989700043360189 + 1e-10;
// Relative slack of the logarithmic decade ticks.
constexpr double kDecadeSlack = 0.999999999;
// More decades than a double can span (about 2 * 308 + 16).
constexpr int kMaxDecades = 700;
// The most major intervals a scale asks for (the meter clamps its MeterNrTicks to 2..21).
constexpr int kMaxIntervals = 21;

} // namespace

// Picks a step of 1, 2 or 5 times a power of ten near the range divided by N. Example: 0..100 with
// N 10 gives 10^1, so the step is 10 with 5 minor intervals. A range of 0..30 with N 4 gives 7.5,
// whose fraction 0.875 selects mantissa 5, so the step is 5.
TMeterTickStep MeterTickStep(double Lo, double Hi, int N) {
    TMeterTickStep T;
    T.First = Lo;
    if (Lo == Hi || N < 1 || !std::isfinite(Lo) || !std::isfinite(Hi)) return T;
    N = std::min(N, kMaxIntervals);
    // A descending scale (Lo above Hi) gets a negative step so ticks still run from Lo towards Hi.
    const double Dir = Lo < Hi ? 1 : -1;
    double X = std::log10(std::fabs(Hi - Lo) / N);
    if (!std::isfinite(X)) return T;
    double R = X - std::trunc(X);
    // A fraction within 1e-10 of an integer is treated as an exact power of ten, so floating noise
    // cannot push 10 into the next mantissa.
    if (std::fabs(R) < 1e-10 || std::fabs(R) > 0.9999999999) {
        R = 0;
        X = std::nearbyint(X);
    }
    // trunc rounds a negative exponent toward zero, so one decade is subtracted to reach the
    // floor. Example: 0.03 gives X = -1.523, which becomes -2.523 with R = 0.477, so the step is
    // 0.02 with 4 minor intervals.
    if (X < 0 && R != 0) X -= 1;
    if (R < 0) R += 1;
    double Mantissa = 5;
    T.MinorIntervals = 5;
    if (R < kLog2Limit)
        Mantissa = 1;
    else if (R < kLog5Limit) {
        Mantissa = 2;
        T.MinorIntervals = 4;
    }
    const double Step = Dir * Mantissa * std::pow(10.0, std::trunc(X));
    if (Step == 0 || !std::isfinite(Step)) {
        T.MinorIntervals = 1;
        return T;
    }
    T.Step = Step;
    // Computed directly rather than stepped towards Lo, which could take forever.
    T.First = std::ceil(Lo / Step - 0.001) * Step;
    if (!std::isfinite(T.First)) T = TMeterTickStep{Lo, 0, 1};
    return T;
}

namespace {

std::vector<TMeterTick> LinearMajorTicks(const TMeterScale& Scale, int N) {
    std::vector<TMeterTick> Ticks;
    const TMeterTickStep T = MeterTickStep(Scale.Min, Scale.Max, N);
    if (T.Step == 0) return Ticks;
    const double Dir = T.Step > 0 ? 1 : -1;
    // Both sides are multiplied by Dir so one comparison handles ascending and descending scales,
    // and the slack keeps a tick that lands exactly on Max. For 0..100 with step 10 that gives 11
    // ticks.
    const double Limit = Dir * Scale.Max + 0.001 * std::fabs(T.Step);
    // Caps the loop at about twice the requested intervals, which bounds its length whatever the
    // step is.
    const int MaxTicks = 2 * std::min(N, kMaxIntervals) + 2;
    for (int i = 0; i < MaxTicks; ++i) {
        const double V = T.First + i * T.Step;
        if (Dir * V > Limit) break;
        Ticks.push_back({V, true});
    }
    return Ticks;
}

std::vector<TMeterTick> DecadeMajorTicks(const TMeterScale& Scale) {
    std::vector<TMeterTick> Ticks;
    const double Base = std::pow(10.0, IntNeg(std::log10(kDecadeSlack * Scale.Min)));
    const bool AllLabelled = Scale.Max / Scale.Min < 10;
    double M = 1;
    // Emits 1..9 times each power of ten from Base upward, kept only strictly inside Min..Max,
    // with the slack absorbing rounding; the outer loop stops once the next decade starts beyond
    // Max, and kMaxDecades bounds it regardless.
    for (int Decade = 0; Decade < kMaxDecades; ++Decade) {
        for (int k = 1; k <= 9; ++k) {
            const double V = k * Base * M;
            if (V / kDecadeSlack > Scale.Min && V * kDecadeSlack < Scale.Max)
                Ticks.push_back({V, AllLabelled || k == 1 || k == 2 || k == 5});
        }
        M *= 10;
        if (!(kDecadeSlack * Base * M <= Scale.Max)) break;
    }
    return Ticks;
}

} // namespace

std::vector<TMeterTick> MeterMajorTicks(const TMeterScale& Scale, int N) {
    // Decade ticks are used only for an ascending log scale spanning at least one decade;
    // otherwise the linear ticks apply even when Logarithmic is set.
    if (UsesLog(Scale) && std::fabs(std::log10(Scale.Max / Scale.Min)) >= 1 && Scale.Min < Scale.Max)
        return DecadeMajorTicks(Scale);
    return LinearMajorTicks(Scale, N);
}

std::vector<double> MeterMinorTicks(const TMeterScale& Scale, const TMeterTickStep& Ticks) {
    std::vector<double> Values;
    if (Ticks.Step == 0 || Ticks.MinorIntervals < 1 || !std::isfinite(Ticks.Step)) return Values;
    const int n = Ticks.MinorIntervals;
    const double Dir = Ticks.Step > 0 ? 1 : -1;
    const double Minor = Ticks.Step / n;
    const double Limit = Dir * Scale.Max + 0.001 * std::fabs(Minor);
    const double Lower = std::min(Scale.Min, Scale.Max);
    const double Upper = std::max(Scale.Min, Scale.Max);
    // The range spans at most about 2N + 1 steps of the major ticks; one more step before the first
    // and the slack at the end stay within this bound for any N up to 21.
    const int MaxSteps = 2 * kMaxIntervals + 4;
    for (int j = 0; j <= MaxSteps * n; ++j) {
        // Starting one major step before First covers minor ticks in the gap below the first major
        // tick. Example: step 10, n 5, First 0, Min -3 gives candidates -10, -8, -6, -4, -2, of
        // which only -2 is kept.
        const double V = Ticks.First - Ticks.Step + j * Minor;
        if (Dir * V > Limit) break;
        const double Q = (V - Ticks.First) / Ticks.Step;
        // Positions on a major tick are skipped: trunc catches a quotient slightly above an
        // integer and round catches one slightly below.
        if (std::fabs(Q - std::trunc(Q)) <= 1e-5 || std::fabs(Q - std::round(Q)) <= 1e-5) continue;
        if (V < Lower || V > Upper + 0.001 * std::fabs(Minor)) continue;
        Values.push_back(V);
    }
    return Values;
}

// The sign test looks only for nonzero digits, so a negative zero at any precision loses its minus
// sign while "-0.01" keeps it.
std::string MeterLabelText(double Value, int Decimals) {
    std::string Text = strff(Value, 1, std::clamp(Decimals, 0, 4));
    // A tick that lands a rounding error below zero reads "0.0", not "-0.0".
    if (!Text.empty() && Text[0] == '-' && Text.find_first_of("123456789") == std::string::npos)
        Text.erase(0, 1);
    return Text;
}

} // namespace zel
