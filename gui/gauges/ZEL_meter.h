// ZEL_meter: the analogue panel meter (TMeter), its sweep layouts, the needle settings
// (TNeedleLayout) and the computational core that painting and hit-testing share: layout
// parameters, tick steps, label texts and the value <-> angle <-> pixel conversions.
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

#include <zel/ZEL_zelbase.h>
#include <zel/platform/bitmap.h>
#include <zel/platform/colors.h>
#include <zel/platform/component.h>
#include <zel/platform/graphiccontrol.h>
#include <zel/platform/types.h>

#include <array>
#include <functional>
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
    // any other class gives the "No assignment" EConversionError.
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
// for negative values (not for those that round to zero), no padding: MeterLabelText(0.5, 1) ==
// "0.5", MeterLabelText(-12, 2) == "-12.00", MeterLabelText(-1e-17, 1) == "0.0".
std::string MeterLabelText(double Value, int Decimals);

// ================================================================================================
// TMeter
// ================================================================================================

// Event types of the meter. Canvas is the surface being painted: what a handler draws there
// becomes part of the picture.
//   TMeterLabelEvent: before each scale label; (ChartX, ChartY) is the top-left corner the label
//     will be written at; the handler may change Label, an empty text suppresses the label (not
//     its tick).
//   TMeterNeedleEvent: before the primary needle, NeedleDrawn = false; setting it true keeps the
//     meter from drawing the needle (and its shadow).
//   TMeterCanvasEvent: after the lamps, before the frame.
//   TMeterMouseEvent: on every mouse move over the meter, after OnMouseMove: WithinRange and
//     MeterValue as ConvertPixelToValue gives them for the mouse position.
using TMeterLabelEvent = std::function<void(Object* Sender, Canvas& C, std::string& Label, int ChartX, int ChartY)>;
using TMeterNeedleEvent = std::function<void(Object* Sender, Canvas& C, bool& NeedleDrawn)>;
using TMeterCanvasEvent = std::function<void(Object* Sender, Canvas& C)>;
using TMeterMouseEvent = std::function<void(Object* Sender, bool WithinRange, KeyModifiers Shift, double MeterValue)>;

// An analogue panel meter: a circular scale (linear or logarithmic) with major and minor ticks and
// labels, a needle pointing at Value, optional coloured bands for the low, normal and high ranges,
// two limit-watch lamps, a caption on the dial (a third of the radius above the hub), a cover
// (rims and an anchor disc over the hub) and a frame.
//
//     TMeter M(&Owner);
//     M.SetParent(&Form);
//     M.SetBounds(8, 8, 297, 209);
//     M.SetMeterMaxValue(100);
//     M.SetThresholdHigh(80);
//     M.OnOverFlow = [](Object*) { Alarm(); };
//     M.SetValue(85);                        // lights the high lamp, raises OnOverFlow, repaints
//
// Painting. Every setter repaints at once (Control::Repaint); the control's surface is the
// off-screen bitmap the meter is painted into, in this order: background (colour or image),
// range bands, scale arc, minor ticks, major ticks with their labels, caption, secondary needle
// (when its layout is Visible), primary needle, cover rims, window edge and anchor, lamps,
// OnMeterRendered, frame. Nothing but the control's Color is painted while the dial radius is not
// positive (a control too small for a dial). Pens are 1 pixel wide, also after a handler changed
// the canvas (pen width, style and mode, copy mode and the label font are restored after each
// handler); the canvas's anti-aliasing switches apply as set on the surface.
//
// Values and events. SetValue clamps into [MeterMinValue, MeterMaxValue] and, when the primary
// needle is Visible, raises OnOverFlow (value >= ThresholdHigh, lights the high lamp),
// OnNormalRange, or OnUnderFlow (value <= ThresholdLow, lights the low lamp) on every change of
// value; both lamps go dark first. The threshold setters clamp into the range, drag the other
// threshold along and raise OnUnderFlow / OnOverFlow when the value lies beyond them. The range
// setters keep Max > Min and pull the values and thresholds into the new range without events.
// On a logarithmic scale range ends and thresholds below 1e-100 are ignored. NaN is ignored by
// every numeric setter, infinite range ends and thresholds too. Handlers may call setters again
// (plain recursion).
//
// Loading. Between BeginLoading() and Loaded() the value, range, threshold and Logarithmic setters
// store what they get (apart from the 1e-100 test) and the image setters only the names; Loaded
// clamps Value into the range, drops a Logarithmic flag the range cannot carry, loads the images
// (a missing or unreadable file clears the name), recomputes the layout parameters with the stored
// rims and repaints. A stored range with equal ends
// draws no ticks and puts the needle in the middle.
//
// Images are BMP, PNG or JPEG files (told by their content). A background image that exists but
// cannot be read makes SetBackGroundImg clear the name and throw the loader's EImageError or
// EIOError; a missing file clears the name silently; an anchor image that fails clears the name.
class TMeter : public GraphicControl {
public:
    // A meter of 297 x 209 pixels with the defaults listed at each property.
    explicit TMeter(Component* AOwner = nullptr);
    ~TMeter() override;

    std::string ClassName() const override { return "TMeter"; }

    // Moves and sizes the meter and recomputes the layout parameters (MeterGeometry with the
    // current rims) for the new size.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // Ends loading: validates what the setters skipped (see above) and repaints.
    void Loaded() override;

    // --- values, range and thresholds ---
    // The needle value (default 0).
    double Value() const { return Value_; }
    void SetValue(double X);
    // The secondary needle's value (default 0): the same rules, gated by NeedleLayoutSec's
    // Visible; while that needle is hidden the value is clamped and stored and nothing else
    // happens.
    double ValueSec() const { return ValueSec_; }
    void SetValueSec(double X);
    // The ends of the scale (defaults 0 and 1).
    double MeterMinValue() const { return Min_; }
    void SetMeterMinValue(double X);
    double MeterMaxValue() const { return Max_; }
    void SetMeterMaxValue(double X);
    // Upper edge of the low range (default 0) and lower edge of the high range (default 1).
    double ThresholdLow() const { return ThresholdLow_; }
    void SetThresholdLow(double X);
    double ThresholdHigh() const { return ThresholdHigh_; }
    void SetThresholdHigh(double X);
    // Logarithmic scale (default false); accepted as true only when both range ends exceed 1e-100.
    bool Logarithmic() const { return Logarithmic_; }
    void SetLogarithmic(bool B);

    // --- scale ---
    // The sweep of the scale (default mlCirc90); recomputes the layout parameters.
    TMeterLayout MeterLayout() const { return Layout_; }
    void SetMeterLayout(TMeterLayout L);
    // The wanted number of major intervals (default 3), clamped to 2..21.
    int MeterNrTicks() const { return NrTicks_; }
    void SetMeterNrTicks(int N);
    // The decimals of the scale labels (default 1), clamped to 0..4.
    int MeterDecPlaces() const { return DecPlaces_; }
    void SetMeterDecPlaces(int N);
    // Draw the minor ticks (default true), the scale arc (default true), the whole scale (arc,
    // ticks and labels; default true) and the coloured range bands (default false).
    bool MeterShortTicks() const { return ShortTicks_; }
    void SetMeterShortTicks(bool B);
    bool MeterScaleLine() const { return ScaleLine_; }
    void SetMeterScaleLine(bool B);
    bool ScaleVisible() const { return ScaleVisible_; }
    void SetScaleVisible(bool B);
    bool ScaleBkVisible() const { return ScaleBkVisible_; }
    void SetScaleBkVisible(bool B);
    // Width of the range bands in per cent of the dial radius (default 0), clamped to 0..100.
    double ScaleBkWidth() const { return ScaleBkWidth_; }
    void SetScaleBkWidth(double X);

    // --- colours ---
    // Arc and ticks (default $800000; the labels use Font).
    TColor ColorScale() const { return ColorScale_; }
    void SetColorScale(TColor C);
    // The bands: scale start to ThresholdLow ($00FF00), ThresholdLow to ThresholdHigh ($0080FF),
    // ThresholdHigh to the scale end ($FF).
    TColor ColorSclBkLow() const { return ColorSclBkLow_; }
    void SetColorSclBkLow(TColor C);
    TColor ColorSclBkNorm() const { return ColorSclBkNorm_; }
    void SetColorSclBkNorm(TColor C);
    TColor ColorSclBkHigh() const { return ColorSclBkHigh_; }
    void SetColorSclBkHigh(TColor C);
    // Dial background (default $FFFFFF).
    TColor ColorBakG() const { return ColorBakG_; }
    void SetColorBakG(TColor C);
    // Rims and anchor disc (default clBtnFace).
    TColor ColorCover() const { return ColorCover_; }
    void SetColorCover(TColor C);
    // The frame colours: csBWG shadow $808080 and highlight $FFFFFF (default), csSystem
    // clBtnShadow and clBtnHighlight.
    TColorScheme ColorScheme() const { return ColorScheme_; }
    void SetColorScheme(TColorScheme S);
    // The outer frame (default fsRaised).
    TFrameStyle FrameStyle() const { return FrameStyle_; }
    void SetFrameStyle(TFrameStyle S);

    // --- cover ---
    // Rim widths in pixels (defaults 8, 10, 10). They repaint; the dial follows at the next
    // change of bounds or layout (or at Loaded).
    int RimTop() const { return Rims_.Top; }
    void SetRimTop(int N);
    int RimBottom() const { return Rims_.Bottom; }
    void SetRimBottom(int N);
    int RimSide() const { return Rims_.Side; }
    void SetRimSide(int N);
    // Draw the anchor cover over the hub (default true); its radius in pixels (default 24).
    bool AnchorCovered() const { return AnchorCovered_; }
    void SetAnchorCovered(bool B);
    int AnchorSize() const { return AnchorSize_; }
    void SetAnchorSize(int N);
    // An image file drawn centred on the hub instead of the anchor disc (default none).
    const std::string& AnchorImage() const { return AnchorImageName_; }
    void SetAnchorImage(const std::string& FileName);
    // An image file for the dial background (default none) and how it fills the dial (default
    // bfSimple: at its own size at the top left, on white; bfStretch; bfTile).
    const std::string& BackGroundImg() const { return BackGroundName_; }
    void SetBackGroundImg(const std::string& FileName);
    TBkgFill BkgndFillMode() const { return FillMode_; }
    void SetBkgndFillMode(TBkgFill F);

    // --- caption and lamps ---
    // The caption (default empty), centred a third of the radius above the hub, in FontCaption
    // (a copy of Font at creation; SetFontCaption copies, changes through FontCaption() repaint).
    const std::string& Caption() const { return Caption_; }
    void SetCaption(const std::string& S);
    zel::Font& FontCaption() { return FontCaption_; }
    const zel::Font& FontCaption() const { return FontCaption_; }
    void SetFontCaption(const zel::Font& F);
    // Show the high (top right) and the low (top left) lamp (defaults true), lit in
    // LimWatchActColor (default $FF), dark in LimWatchPsvColor (default $808080).
    bool LimWatchHighOn() const { return LimWatchHighOn_; }
    void SetLimWatchHighOn(bool B);
    bool LimWatchLowOn() const { return LimWatchLowOn_; }
    void SetLimWatchLowOn(bool B);
    TColor LimWatchActColor() const { return LimWatchActColor_; }
    void SetLimWatchActColor(TColor C);
    TColor LimWatchPsvColor() const { return LimWatchPsvColor_; }
    void SetLimWatchPsvColor(TColor C);
    // The lamp states: set by the value and threshold setters only.
    bool HighAlarm() const { return HighAlarm_; }
    bool LowAlarm() const { return LowAlarm_; }

    // --- needles ---
    // The meter's own needle layouts: the primary one (visible) and the secondary one (hidden).
    // Changes to them repaint the meter; the setters copy every setting of the given layout.
    TNeedleLayout& NeedleLayout() { return Needle_; }
    const TNeedleLayout& NeedleLayout() const { return Needle_; }
    void SetNeedleLayout(const TNeedleLayout& L) { Needle_.Assign(L); }
    TNeedleLayout& NeedleLayoutSec() { return NeedleSec_; }
    const TNeedleLayout& NeedleLayoutSec() const { return NeedleSec_; }
    void SetNeedleLayoutSec(const TNeedleLayout& L) { NeedleSec_.Assign(L); }

    // --- geometry and conversions ---
    // The layout parameters in use (sweep, radius, centre).
    const TMeterGeometry& Geometry() const { return Geometry_; }
    // The scale in use (range and whether it is logarithmic).
    TMeterScale Scale() const { return {Min_, Max_, Logarithmic_}; }
    // The needle angle of X (clamped to the range) in degrees clockwise from straight down.
    double CalcNeedleAngle(double X) const;
    // The pixel at RadiusPercent per cent of the dial radius on the ray of MeterValue.
    void ConvertToPixelCoords(double MeterValue, double RadiusPercent, int& X, int& Y) const;
    // The value whose ray passes through (X, Y): true when the direction lies within the scale,
    // otherwise false and MeterValue = 0.
    bool ConvertPixelToValue(int X, int Y, double& MeterValue) const;

    // --- events (each called only when set) ---
    NotifyEvent OnOverFlow;
    NotifyEvent OnUnderFlow;
    NotifyEvent OnNormalRange;
    TMeterLabelEvent OnBeforeDrawScaleLabel;
    TMeterNeedleEvent OnBeforeDrawNeedle;
    TMeterCanvasEvent OnMeterRendered;
    TMeterMouseEvent OnMouseMoveInMeter;

protected:
    void Paint(Canvas& C) override;
    void MouseMove(KeyModifiers Shift, int X, int Y) override;

private:
    void UpdateGeometry();
    // Raises the value events for V of a needle and sets the lamps (after clearing them).
    void CheckValue(double V, bool NeedleVisible);
    // Pulls Value, ValueSec and the thresholds into [Min_, Max_].
    void ConfineToRange();
    // Loads FileName into Image; false (Image emptied) when it cannot.
    static bool TryLoadImage(const std::string& FileName, Bitmap& Image);

    // 1-pixel solid pens, pen mode and copy mode PenMode::Copy/RasterOp::Copy (colours are set per step).
    static void RestoreDrawingState(Canvas& C);
    void PaintBackground(Canvas& C);
    void PaintBands(Canvas& C);
    void PaintScale(Canvas& C);
    void PaintLabel(Canvas& C, double V, double OffX, double OffY);
    void PaintNeedle(Canvas& C, double V, const TNeedleLayout& L);
    void PaintCover(Canvas& C);
    void PaintAnchor(Canvas& C);
    void PaintLamps(Canvas& C);
    void PaintFrame(Canvas& C);

    TMeterGeometry Geometry_;
    TMeterRims Rims_;
    double Value_ = 0;
    double ValueSec_ = 0;
    double Min_ = 0;
    double Max_ = 1;
    double ThresholdLow_ = 0;
    double ThresholdHigh_ = 1;
    bool Logarithmic_ = false;
    TMeterLayout Layout_ = mlCirc90;
    int NrTicks_ = 3;
    int DecPlaces_ = 1;
    bool ShortTicks_ = true;
    bool ScaleLine_ = true;
    bool ScaleVisible_ = true;
    bool ScaleBkVisible_ = false;
    double ScaleBkWidth_ = 0;
    TColor ColorScale_ = 0x800000;
    TColor ColorSclBkLow_ = 0x00FF00;
    TColor ColorSclBkNorm_ = 0x0080FF;
    TColor ColorSclBkHigh_ = 0x0000FF;
    TColor ColorBakG_ = 0xFFFFFF;
    TColor ColorCover_ = clBtnFace;
    TColorScheme ColorScheme_ = csBWG;
    TFrameStyle FrameStyle_ = fsRaised;
    bool AnchorCovered_ = true;
    int AnchorSize_ = 24;
    std::string AnchorImageName_;
    Bitmap AnchorBitmap_;
    std::string BackGroundName_;
    Bitmap BackGroundBitmap_;
    TBkgFill FillMode_ = bfSimple;
    std::string Caption_;
    zel::Font FontCaption_;
    bool LimWatchHighOn_ = true;
    bool LimWatchLowOn_ = true;
    TColor LimWatchActColor_ = 0x0000FF;
    TColor LimWatchPsvColor_ = 0x808080;
    bool HighAlarm_ = false;
    bool LowAlarm_ = false;
    TNeedleLayout Needle_{true};
    TNeedleLayout NeedleSec_{false};
};

} // namespace zel
