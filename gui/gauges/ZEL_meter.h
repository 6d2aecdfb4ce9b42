// ZEL_meter: the analogue panel meter — its sweep layouts, the needle settings (TNeedleLayout) and
// the computational core that painting and hit-testing share: layout parameters, tick steps,
// label texts and the value <-> angle <-> pixel conversions.
//
// Conventions used throughout this header:
//   - Pixels: x to the right, y downwards.
//   - "Math angles" are in degrees, 0 = right, counter-clockwise positive. The point at math angle
//     t and distance d from the dial centre (cx, cy) is (round(cx + d cos t), round(cy - d sin t)),
//     rounded to nearest with halves to even after adding the centre.
//   - "Needle angles" are in degrees clockwise from the downward vertical (0 = down, 90 = left,
//     180 = up, 270 = right).
//   - A scale of sweep S runs clockwise over the top from math angle 90 + S/2 (the minimum) to
//     90 - S/2 (the maximum).
#pragma once

#include <zel/platform/colors.h>
#include <zel/platform/component.h>
#include <zel/platform/types.h>

#include <array>
#include <string>
#include <vector>

namespace zel {

// The sweep of the scale in degrees; the order is part of the stored format.
enum TMeterLayout : unsigned char { mlCirc90, mlCirc120, mlCirc180, mlCirc270, mlCirc300, mlCirc360 };

// ================================================================================================
// TNeedleLayout
// ================================================================================================

// The look of one needle. Every setter that changes a value calls Changed, which raises OnChange
// (Sender = this layout). Lengths are in pixels, angles in degrees.
class TNeedleLayout : public Persistent {
public:
    // The defaults: body $C0C0C0, outline black, head size 20, head angle 30, head mid length 20,
    // thickness 0, needle length 100 %, no shadow offset, shadow colour $808080, visible as given
    // (a meter's primary needle is visible, its secondary one is not).
    explicit TNeedleLayout(bool AVisible = true);

    std::string ClassName() const override { return "TNeedleLayout"; }

    // Fill of the needle.
    TColor ColorBody() const { return ColorBody_; }
    void SetColorBody(TColor Value);
    // Outline of the needle.
    TColor ColorOutline() const { return ColorOutline_; }
    void SetColorOutline(TColor Value);
    // Length of the arrow barbs in pixels (any value is stored).
    int HeadSize() const { return HeadSize_; }
    void SetHeadSize(int Value);
    // Full opening angle of the arrow head in degrees; clamped to 0..180.
    int HeadAngle() const { return HeadAngle_; }
    void SetHeadAngle(int Value);
    // Distance in pixels from the tip back along the shaft to where the shaft meets the head.
    int HeadMidLeng() const { return HeadMidLeng_; }
    void SetHeadMidLeng(int Value);
    // Width of the shaft in pixels.
    int Thickness() const { return Thickness_; }
    void SetThickness(int Value);
    // Needle length in per cent of (R - 4); clamped to 0..100.
    int PercentNeedleLength() const { return PercentNeedleLength_; }
    void SetPercentNeedleLength(int Value);
    // Shadow offset in pixels; no shadow when both are 0.
    int ShadowDx() const { return ShadowDx_; }
    void SetShadowDx(int Value);
    int ShadowDy() const { return ShadowDy_; }
    void SetShadowDy(int Value);
    // Colour of the shadow.
    TColor ShadowColor() const { return ShadowColor_; }
    void SetShadowColor(TColor Value);
    // Whether the needle's value raises events (and, for the secondary needle, is drawn).
    bool Visible() const { return Visible_; }
    void SetVisible(bool Value);

    // Raised by Changed.
    NotifyEvent OnChange;

    // Copies every setting (not OnChange) of another TNeedleLayout and then calls Changed once;
    // any other class gives the "Cannot assign" EConvertError.
    void Assign(const Persistent& Source) override;

protected:
    // Raises OnChange.
    virtual void Changed();

private:
    TColor ColorBody_ = 0xC0C0C0;
    TColor ColorOutline_ = 0x000000;
    int HeadSize_ = 20;
    int HeadAngle_ = 30;
    int HeadMidLeng_ = 20;
    int Thickness_ = 0;
    int PercentNeedleLength_ = 100;
    int ShadowDx_ = 0;
    int ShadowDy_ = 0;
    TColor ShadowColor_ = 0x808080;
    bool Visible_ = true;
};

// ================================================================================================
// Layout parameters
// ================================================================================================

// The dial of a meter: sweep S in degrees, radius R in pixels and centre (Cx, Cy). Painting draws
// nothing while Radius <= 0.
struct TMeterGeometry {
    int Sweep = 90;
    double Radius = 0;
    int Cx = 0;
    int Cy = 0;
};

// The rim widths of the cover, in pixels.
struct TMeterRims {
    int Top = 8;
    int Bottom = 10;
    int Side = 10;
};

// The layout parameters of Layout for a control of Width x Height pixels with the given rims
// (W = Width, H = Height; "div" truncates; cy rounds halves to even):
//   mlCirc90:  S = 90,  R = H - Bottom - Top - 16, cx = W div 2, cy = H - Bottom - 8.
//   mlCirc120: S = 120, cx, cy as mlCirc90, R = min(H - Bottom - Top - 16, (W/2 - Side - 8) * 1.1547).
//   mlCirc180: S = 180, cx, cy as mlCirc90, R = min(H - Bottom - Top - 16, W/2 - Side - 8):
//              the half circle stands on the hub line, 8 pixels clear of the side and top rims.
//   mlCirc270: S = 270, cx = W div 2, R = min(W/2 - Side - 8, (H - Top - Bottom - 16) / 1.7071),
//              cy = round(Top + 8 + R): the arc reaches R above the centre and R sin 45° below it
//              (its ends at 225° and -45°), so 1 + sin 45° = 1.7071 radii fit the free height.
//   mlCirc300: S = 300, cx = W div 2, R = min(W div 2 - Side - 8, (H - Top - Bottom - 16) / 1.866),
//              cy = round(Top + 8 + R).
//   mlCirc360: S = 360, cx = W div 2, R = min(W/2 - Side - 8, (H - Top - Bottom - 16) / 2),
//              cy = round(Top + 8 + R): the full circle, 8 pixels clear of every rim.
// W/2 is taken in floating point where written so. Labels sit inside the arc (at R minus half a
// label plus 15 pixels) and the anchor disc at the centre, so they lie inside the rims whenever
// the arc does. A too small control gives R <= 0.
TMeterGeometry MeterGeometry(TMeterLayout Layout, int Width, int Height, const TMeterRims& Rims);

// ================================================================================================
// Scale: relative positions and conversions
// ================================================================================================

// The value range of a scale. Logarithmic applies only when Min and Max are both above 0 (the
// meter's setters guarantee that; a stored scale may not); otherwise the scale is linear.
struct TMeterScale {
    double Min = 0;
    double Max = 1;
    bool Logarithmic = false;
};

// The relative position f(v) of v on the scale: (ln v - ln Min) / (ln Max - ln Min) when the scale
// is logarithmic and v > 0, otherwise (v - Min) / (Max - Min); not clamped. A range with equal
// ends (reachable only through stored settings) places every value in the middle: 0.5.
double MeterRelativePosition(const TMeterScale& Scale, double Value);

// The math angle at which Value is drawn: 90 + S/2 - S f(Value) (not clamped). For S = 90 the
// minimum lies at 135 and the maximum at 45.
double MeterValueAngle(const TMeterScale& Scale, int Sweep, double Value);

// The needle angle of Value, first clamped to [Min, Max]: 180 - S/2 + S f(Value).
double MeterNeedleAngle(const TMeterScale& Scale, int Sweep, double Value);

// The pixel at RadiusPercent per cent of R on the ray of Value (clamped to the range): with
// A = MeterNeedleAngle and t = (-90 - A) degrees, (round(cx + cos t 0.01 RadiusPercent R),
// round(cy - sin t 0.01 RadiusPercent R)). Coordinates beyond the int range clamp to it.
Point MeterValueToPixel(const TMeterGeometry& Geometry, const TMeterScale& Scale, double Value,
                        double RadiusPercent);

// The value whose ray passes through pixel (X, Y). True when the pixel's needle angle d lies in
// [180 - S/2, 180 + S/2]; Value is then Min + (d - (180 - S/2))/S (Max - Min), or its logarithmic
// counterpart. Otherwise false and Value = 0. The centre pixel gives the middle of the scale.
bool MeterPixelToValue(const TMeterGeometry& Geometry, const TMeterScale& Scale, int X, int Y,
                       double& Value);

// The point at math angle AngleDeg and distance Distance from the dial centre, rounded after
// adding the centre (halves to even). Coordinates beyond the int range clamp to it.
Point MeterPolarPoint(const TMeterGeometry& Geometry, double AngleDeg, double Distance);

// The centre of the label of a tick at math angle AngleDeg, for label offsets OffX, OffY (half the
// size of the maximum's label plus 15 pixels): (round(cx + cos t (R - OffX)),
// round(cy - sin t (R - OffY))).
Point MeterLabelCentre(const TMeterGeometry& Geometry, double AngleDeg, double OffX, double OffY);

// The seven corners of a needle at math angle AngleDeg drawn with Layout, each rounded on its
// own: with a = AngleDeg in radians, length l = PercentNeedleLength (R - 4) / 100, tip
// T = (round(cx + l cos a), round(cy - l sin a)), h = HeadAngle in radians and
// (p, q) = (sin a, cos a) Thickness/2:
//   P0 = T - HeadSize (cos(a + h/2), -sin(a + h/2))     (one barb)
//   P1 = T                                               (the tip)
//   P2 = T - HeadSize (cos(a - h/2), -sin(a - h/2))     (the other barb)
//   P3 = T - (p, q) - HeadMidLeng (cos a, -sin a)       (shaft meets head)
//   P4 = (cx - p, cy - q), P5 = (cx + p, cy + q)         (the hub)
//   P6 = T + (p, q) - HeadMidLeng (cos a, -sin a)
// The shadow is the same polygon shifted by (-ShadowDx, -ShadowDy).
std::array<Point, 7> MeterNeedlePolygon(const TMeterGeometry& Geometry, double AngleDeg,
                                        const TNeedleLayout& Layout);

// ================================================================================================
// Ticks and labels
// ================================================================================================

// The major tick step of a scale from Lo to Hi with about N major intervals: Step is 1, 2 or 5
// times a power of ten, the largest not above |Hi - Lo|/N (a quotient of exactly 2 or 5 times a
// power of ten takes the next smaller mantissa), negative when Hi < Lo; MinorIntervals is 5 for
// mantissas 1 and 5 and 4 for 2. First is the first major tick, ceil(Lo/Step - 0.001) Step: the
// first multiple of Step from Lo on, allowing 0.001 Step of rounding slack. N above 21 counts as
// 21 (the meter's own limit), which bounds every tick list. Lo == Hi, N < 1 or a
// range without a finite step give Step = 0 (no ticks), First = Lo and MinorIntervals = 1.
struct TMeterTickStep {
    double First = 0;
    double Step = 0;
    int MinorIntervals = 1;
};
TMeterTickStep MeterTickStep(double Lo, double Hi, int N);

// One major tick: its value and whether it carries a label.
struct TMeterTick {
    double Value = 0;
    bool Labelled = true;
};

// The major ticks of the scale for the wanted number N of intervals.
//   - Linear scale, or logarithmic spanning less than a decade: First + i Step for i = 0, 1, ...
//     while not beyond Max by more than 0.001 Step, at most 2N + 2 of them (a step lost in the
//     rounding of large values cannot loop); all labelled. Step 0 gives none.
//   - Logarithmic scale spanning a decade or more: every k 10^n (k = 1..9) strictly inside
//     [Min, Max] up to a relative 1e-9; labelled when Max/Min < 10 or k is 1, 2 or 5.
std::vector<TMeterTick> MeterMajorTicks(const TMeterScale& Scale, int N);

// The minor tick values of a linear step: First - Step + j Step/n for j = 0, 1, ... while not
// beyond Max by more than 0.001 Step/n, leaving out the major positions and values below Min;
// bounded like the major ticks. Step 0 gives none.
std::vector<double> MeterMinorTicks(const TMeterScale& Scale, const TMeterTickStep& Ticks);

// The label of a tick: fixed point with Decimals decimals (0..4), a full stop, a leading minus
// for negative values, no padding: MeterLabelText(0.5, 1) == "0.5", MeterLabelText(-12, 2) ==
// "-12.00".
std::string MeterLabelText(double Value, int Decimals);

} // namespace zel
