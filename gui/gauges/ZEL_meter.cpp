// ZEL_meter: the meter control — property rules, events, loading and painting.
#include <zel/ZEL_meter.h>


#include <zel/platform/exception.h>
#include <zel/platform/numutil.h>
#include <zel/platform/stream.h>
#include <zel/platform/types.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace zel {

namespace {

// The control size the constructor applies through SetBounds, which also gives the default dial
// geometry.
constexpr int kDefaultWidth = 297;
constexpr int kDefaultHeight = 209;
// Range ends and thresholds of a logarithmic scale must exceed this.
constexpr double kLogFloor = 1e-100;
// Bands whose rays differ by no more than this many radians are left out.
constexpr double kBandSlack = 1e-6;
// Arcs and sectors are given by rays; a point this far out on a ray fixes its direction to a
// few microradians.
constexpr double kRayLength = 65536;
// Used only in PaintBands, to compare a band's angular width in radians with kBandSlack.
constexpr double kDegToRad = 3.14159265358979323846 / 180;

// Fixed bevel and lamp colours; the frame uses kGrey and kWhite only under csBWG.
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kSilver = 0xC0C0C0;
constexpr TColor kGrey = 0x808080;
constexpr TColor kBlack = 0x000000;

// A + B clamped into the int range.
int Add(int A, long long B) {
    // B is long long so callers can pass sums like Ro + 1LL without int overflow. The sum is taken
    // in long long and then clamped, so Add(INT_MAX, 5) gives INT_MAX instead of wrapping.
    return static_cast<int>(std::clamp<long long>(A + B, INT_MIN, INT_MAX));
}

void SetPen(Canvas& C, TColor Color) { C.Pen().SetColor(Color); }

// Outline and fill in one colour, so a shape shows no separate border.
void SetPenAndBrush(Canvas& C, TColor Color) {
    C.Pen().SetColor(Color);
    C.Brush().SetColor(Color);
    C.Brush().SetStyle(BrushStyle::Solid);
}

// Connected lines through Points (each end pixel left out, as LineTo does).
void Lines(Canvas& C, TColor Color, std::initializer_list<Point> Points) {
    SetPen(C, Color);
    // Points must hold at least one point, because its first element is read without a check;
    // every caller passes two or three.
    const Point* P = Points.begin();
    // A line going on from where the last one ended stays one connected line.
    if (C.PenPos().X != P->X || C.PenPos().Y != P->Y) C.MoveTo(P->X, P->Y);
    // LineTo leaves the pen on the last point, which the next Lines call compares against to
    // decide on MoveTo.
    for (++P; P != Points.end(); ++P) C.LineTo(P->X, P->Y);
}

// The four fields that fix where the dial is drawn; SetBounds compares them to decide whether a
// same-size call must repaint.
bool SameGeometry(const TMeterGeometry& A, const TMeterGeometry& B) {
    return A.Sweep == B.Sweep && A.Radius == B.Radius && A.Cx == B.Cx && A.Cy == B.Cy;
}

} // namespace

// ================================================================================================
// Life cycle
// ================================================================================================

TMeter::TMeter(Component* AOwner) : GraphicControl(AOwner) {
    // The caption font starts as a copy of the control's Font. It and both needle layouts then
    // repaint the meter through their OnChange handlers.
    FontCaption_.Assign(Font());
    FontCaption_.OnChange = [this](Object*) { Repaint(); };
    Needle_.OnChange = [this](Object*) { Repaint(); };
    NeedleSec_.OnChange = [this](Object*) { Repaint(); };
    SetBounds(0, 0, kDefaultWidth, kDefaultHeight);
}

// The handlers capture this. Clearing them in the body means a change raised while the members are
// destroyed cannot call Repaint.
TMeter::~TMeter() {
    FontCaption_.OnChange = nullptr;
    Needle_.OnChange = nullptr;
    NeedleSec_.OnChange = nullptr;
}

// Derives Geometry_ from the layout, the current size and the rims. The layout setter and Loaded
// call it; the rim setters do not.
void TMeter::UpdateGeometry() { Geometry_ = MeterGeometry(Layout_, Width(), Height(), Rims_); }

void TMeter::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Negative sizes become 0, and MeterGeometry then gives a radius of 0 or less, so Paint draws
    // only the control's colour.
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    // Kept so that a throwing base SetBounds leaves Geometry_ matching the size the control still
    // has.
    const TMeterGeometry Old = Geometry_;
    // Compared before the base call, which changes Width() and Height().
    const bool SameSize = AWidth == Width() && AHeight == Height();
    // The base class repaints a resized control, so the dial must fit the new size first.
    Geometry_ = MeterGeometry(Layout_, AWidth, AHeight, Rims_);
    try {
        GraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    } catch (...) {
        Geometry_ = Old;
        throw;
    }
    // Same size but changed rims: the dial moves now.
    if (SameSize && !SameGeometry(Old, Geometry_)) Repaint();
}

// True only when the file exists, loads without an Exception and gives a non-empty bitmap. Every
// failure leaves Image at 0 x 0. Exceptions of other types pass through to the caller.
bool TMeter::TryLoadImage(const std::string& FileName, Bitmap& Image) {
    if (IsExistingFile(FileName)) {
        try {
            Image.LoadFromFile(FileName);
            if (!Image.Empty()) return true;
        } catch (const Exception&) {
            // Not a readable image: treated like a missing file.
        }
    }
    Image.SetSize(0, 0);
    return false;
}

void TMeter::Loaded() {
    // What the setters skipped while the stored properties were read.
    Value_ = std::clamp(Value_, std::min(Min_, Max_), std::max(Min_, Max_));
    // For example, a stored Min of 0 with Logarithmic true ends with a linear scale.
    if (Logarithmic_ && !(Min_ > kLogFloor && Max_ > kLogFloor)) Logarithmic_ = false;
    // A cleared name makes PaintBackground fall back to ColorBakG_, and PaintAnchor to the drawn
    // disc.
    if (!BackGroundName_.empty() && !TryLoadImage(BackGroundName_, BackGroundBitmap_)) BackGroundName_.clear();
    if (!AnchorImageName_.empty() && !TryLoadImage(AnchorImageName_, AnchorBitmap_)) AnchorImageName_.clear();
    // The rims read after the bounds count.
    UpdateGeometry();
    GraphicControl::Loaded();
}

// ================================================================================================
// Values, range and thresholds
// ================================================================================================

namespace {

// std::clamp needs lo <= hi, so the ends are ordered first: Confine(7, 5, 1) is 5.
double Confine(double X, double Min, double Max) { return std::clamp(X, std::min(Min, Max), std::max(Min, Max)); }

} // namespace

// The branches are tried in order, so equal thresholds go to the high case. With Low = High = 1
// and V = 1, OnOverFlow is raised. Both lamps are cleared first, so at most one stays lit.
void TMeter::CheckValue(double V, bool NeedleVisible) {
    HighAlarm_ = false;
    LowAlarm_ = false;
    // A hidden needle leaves both lamps dark and raises no event.
    if (!NeedleVisible) return;
    if (V >= ThresholdHigh_) {
        HighAlarm_ = true;
        CallEvent(OnOverFlow, this);
    } else if (V > ThresholdLow_) {
        CallEvent(OnNormalRange, this);
    } else {
        LowAlarm_ = true;
        CallEvent(OnUnderFlow, this);
    }
}

// The equality test uses the unclamped X. With range 0..1, calling SetValue(5) twice stores 1 each
// time and raises OnOverFlow both times.
void TMeter::SetValue(double X) {
    if (std::isnan(X)) return;
    if (Loading()) {
        Value_ = X;
        return;
    }
    if (X == Value_) return;
    // The value is stored and the events raised before Repaint, so handlers see the new value and
    // lamps and the paint shows them.
    Value_ = Confine(X, Min_, Max_);
    CheckValue(Value_, Needle_.Visible());
    Repaint();
}

void TMeter::SetValueSec(double X) {
    if (std::isnan(X)) return;
    if (Loading()) {
        ValueSec_ = X;
        return;
    }
    if (X == ValueSec_) return;
    // The value is clamped and stored even while the needle is hidden. When it is visible,
    // CheckValue resets the lamps from this value, so they follow whichever needle was set last.
    ValueSec_ = Confine(X, Min_, Max_);
    // A hidden secondary needle leaves the lamps to the primary one.
    if (!NeedleSec_.Visible()) return;
    CheckValue(ValueSec_, true);
    Repaint();
}

// Used by the range setters: it raises no events and leaves the lamps as they were.
void TMeter::ConfineToRange() {
    Value_ = Confine(Value_, Min_, Max_);
    ValueSec_ = Confine(ValueSec_, Min_, Max_);
    ThresholdLow_ = Confine(ThresholdLow_, Min_, Max_);
    ThresholdHigh_ = Confine(ThresholdHigh_, Min_, Max_);
}

void TMeter::SetMeterMinValue(double X) {
    // Rejects NaN and infinities; on a logarithmic scale it also rejects ends below kLogFloor.
    // While loading, a finite value is stored raw and Loaded validates it.
    if (!std::isfinite(X) || (Logarithmic_ && X < kLogFloor)) return;
    if (Loading()) {
        Min_ = X;
        return;
    }
    if (X == Min_) return;
    Min_ = X;
    // Keeps Max_ above Min_: with Max 5, SetMeterMinValue(10) moves Max to 11.
    if (Max_ <= X) {
        Max_ = X + 1;
        // Beyond 2^53 adding 1 changes nothing; the next double keeps the range open.
        if (!(Max_ > X)) Max_ = std::nextafter(X, std::numeric_limits<double>::infinity());
    }
    ConfineToRange();
    Repaint();
}

void TMeter::SetMeterMaxValue(double X) {
    if (!std::isfinite(X) || (Logarithmic_ && X < kLogFloor)) return;
    if (Loading()) {
        Max_ = X;
        return;
    }
    if (X == Max_) return;
    Max_ = X;
    // Mirrors SetMeterMinValue. On a logarithmic scale X - 1 may not be positive: for X = 0.5, Min
    // becomes -0.5 and is then replaced by 0.05.
    if (X <= Min_) {
        Min_ = X - 1;
        if (!(Min_ < X)) Min_ = std::nextafter(X, -std::numeric_limits<double>::infinity());
        if (Logarithmic_ && Min_ <= 0) Min_ = X / 10;
    }
    ConfineToRange();
    Repaint();
}

void TMeter::SetThresholdLow(double X) {
    if (!std::isfinite(X) || (Logarithmic_ && X < kLogFloor)) return;
    if (Loading()) {
        ThresholdLow_ = X;
        return;
    }
    if (X == ThresholdLow_) return;
    // A low threshold above the high one drags it along: with range 0..10 and High 5,
    // SetThresholdLow(8) leaves both at 8.
    ThresholdLow_ = Confine(X, Min_, Max_);
    if (ThresholdLow_ > ThresholdHigh_) ThresholdHigh_ = ThresholdLow_;
    // Only the low lamp is recomputed here; HighAlarm_ keeps its state even if ThresholdHigh_ was
    // just moved. A value above the threshold raises no OnNormalRange.
    LowAlarm_ = false;
    if (Value_ <= ThresholdLow_) {
        LowAlarm_ = true;
        CallEvent(OnUnderFlow, this);
    }
    Repaint();
}

void TMeter::SetThresholdHigh(double X) {
    if (!std::isfinite(X) || (Logarithmic_ && X < kLogFloor)) return;
    if (Loading()) {
        ThresholdHigh_ = X;
        return;
    }
    if (X == ThresholdHigh_) return;
    // Mirrors SetThresholdLow: a lower high threshold pulls the low one down to it.
    ThresholdHigh_ = Confine(X, Min_, Max_);
    if (ThresholdHigh_ < ThresholdLow_) ThresholdLow_ = ThresholdHigh_;
    HighAlarm_ = false;
    if (Value_ >= ThresholdHigh_) {
        HighAlarm_ = true;
        CallEvent(OnOverFlow, this);
    }
    Repaint();
}

void TMeter::SetLogarithmic(bool B) {
    if (Loading()) {
        Logarithmic_ = B;
        return;
    }
    if (B == Logarithmic_) return;
    // A true value is refused unless both ends exceed kLogFloor: with Min 0 the scale stays
    // linear, but Repaint still runs.
    Logarithmic_ = B && Min_ > kLogFloor && Max_ > kLogFloor;
    Repaint();
}

// ================================================================================================
// Plain properties
// ================================================================================================


void TMeter::SetMeterLayout(TMeterLayout L) {
    // Enum values past mlCirc360 are ignored. Geometry_ is refreshed before Repaint because
    // painting reads it.
    if (L > mlCirc360 || !SetIfChanged(Layout_, L)) return;
    UpdateGeometry();
    Repaint();
}

// The test uses the unclamped N, so calling it again with 50 stores 21 and repaints each time. The
// upper bound 21 matches the cap MeterTickStep applies.
void TMeter::SetMeterNrTicks(int N) {
    if (N == NrTicks_) return;
    NrTicks_ = std::clamp(N, 2, 21);
    Repaint();
}

void TMeter::SetMeterDecPlaces(int N) {
    if (N == DecPlaces_) return;
    // 0..4 is the decimal range MeterLabelText accepts.
    DecPlaces_ = std::clamp(N, 0, 4);
    Repaint();
}

// This setter has no equality test, so every call repaints. The bands' inner radius is (100 -
// ScaleBkWidth_) per cent of R.
void TMeter::SetScaleBkWidth(double X) {
    if (std::isnan(X)) return;
    ScaleBkWidth_ = std::clamp(X, 0.0, 100.0);
    Repaint();
}

void TMeter::SetScaleVisible(bool B) {
    ScaleVisible_ = B;
    Repaint();
}

void TMeter::SetScaleBkVisible(bool B) {
    ScaleBkVisible_ = B;
    Repaint();
}

void TMeter::SetBkgndFillMode(TBkgFill F) {
    // Values past bfTile are ignored; a valid value always repaints.
    if (F > bfTile) return;
    FillMode_ = F;
    Repaint();
}

void TMeter::SetCaption(const std::string& S) {
    Caption_ = S;
    Repaint();
}

// No Repaint here: font changes repaint only through the OnChange handler that the constructor
// sets on FontCaption_.
void TMeter::SetFontCaption(const zel::Font& F) { FontCaption_.Assign(F); }

// Each generated setter repaints only when SetIfChanged reports a change. Rim widths are not
// validated, and Geometry_ is not recomputed, so the dial moves only at the next SetBounds, layout
// change or Loaded.
#define ZEL_METER_SETTER(Name, Type, Field)        \
    void TMeter::Set##Name(Type V) {               \
        if (SetIfChanged(Field, V)) Repaint();            \
    }

ZEL_METER_SETTER(MeterShortTicks, bool, ShortTicks_)
ZEL_METER_SETTER(MeterScaleLine, bool, ScaleLine_)
ZEL_METER_SETTER(ColorScale, TColor, ColorScale_)
ZEL_METER_SETTER(ColorSclBkLow, TColor, ColorSclBkLow_)
ZEL_METER_SETTER(ColorSclBkNorm, TColor, ColorSclBkNorm_)
ZEL_METER_SETTER(ColorSclBkHigh, TColor, ColorSclBkHigh_)
ZEL_METER_SETTER(ColorBakG, TColor, ColorBakG_)
ZEL_METER_SETTER(ColorCover, TColor, ColorCover_)
ZEL_METER_SETTER(RimTop, int, Rims_.Top)
ZEL_METER_SETTER(RimBottom, int, Rims_.Bottom)
ZEL_METER_SETTER(RimSide, int, Rims_.Side)
ZEL_METER_SETTER(AnchorCovered, bool, AnchorCovered_)
ZEL_METER_SETTER(AnchorSize, int, AnchorSize_)
ZEL_METER_SETTER(LimWatchHighOn, bool, LimWatchHighOn_)
ZEL_METER_SETTER(LimWatchLowOn, bool, LimWatchLowOn_)
ZEL_METER_SETTER(LimWatchActColor, TColor, LimWatchActColor_)
ZEL_METER_SETTER(LimWatchPsvColor, TColor, LimWatchPsvColor_)

#undef ZEL_METER_SETTER

void TMeter::SetColorScheme(TColorScheme S) {
    if (S <= csSystem && SetIfChanged(ColorScheme_, S)) Repaint();
}

void TMeter::SetFrameStyle(TFrameStyle S) {
    if (S <= fsEngraved && SetIfChanged(FrameStyle_, S)) Repaint();
}

// The name is cleared first, so any failure, including exceptions that are not Exception, leaves
// no name. A missing file simply blanks the image.
void TMeter::SetBackGroundImg(const std::string& FileName) {
    if (Loading()) {
        BackGroundName_ = FileName;
        return;
    }
    BackGroundName_.clear();
    if (IsExistingFile(FileName)) {
        try {
            BackGroundBitmap_.LoadFromFile(FileName);
        } catch (...) {
            // The name of an image that did not load is not kept; the caller hears why.
            BackGroundBitmap_.SetSize(0, 0);
            Repaint();
            throw;
        }
        // The name is kept even if the loaded bitmap is empty; PaintBackground also checks
        // Image.Empty().
        BackGroundName_ = FileName;
    } else {
        BackGroundBitmap_.SetSize(0, 0);
    }
    Repaint();
}

void TMeter::SetAnchorImage(const std::string& FileName) {
    if (Loading()) {
        AnchorImageName_ = FileName;
        return;
    }
    // Failure does not throw here, unlike the background image: the name is just dropped.
    AnchorImageName_ = TryLoadImage(FileName, AnchorBitmap_) ? FileName : std::string();
    Repaint();
}

// ================================================================================================
// Conversions and mouse
// ================================================================================================

double TMeter::CalcNeedleAngle(double X) const { return MeterNeedleAngle(Scale(), Geometry_.Sweep, X); }

void TMeter::ConvertToPixelCoords(double MeterValue, double RadiusPercent, int& X, int& Y) const {
    const Point P = MeterValueToPixel(Geometry_, Scale(), MeterValue, RadiusPercent);
    X = P.X;
    Y = P.Y;
}

bool TMeter::ConvertPixelToValue(int X, int Y, double& MeterValue) const {
    return MeterPixelToValue(Geometry_, Scale(), X, Y, MeterValue);
}

// The base handler runs first, so OnMouseMove comes before OnMouseMoveInMeter. Outside the scale's
// directions the handler gets false and 0.
void TMeter::MouseMove(KeyModifiers Shift, int X, int Y) {
    GraphicControl::MouseMove(Shift, X, Y);
    if (!OnMouseMoveInMeter) return;
    double V = 0;
    const bool Within = ConvertPixelToValue(X, Y, V);
    OnMouseMoveInMeter(this, Within, Shift, V);
}

// ================================================================================================
// Painting
// ================================================================================================

namespace {

// A far point on the ray at math angle AngleDeg from the centre: the direction argument of Arc
// and Pie.
Point Ray(const TMeterGeometry& G, double AngleDeg) { return MeterPolarPoint(G, AngleDeg, kRayLength); }

} // namespace

void TMeter::Paint(Canvas& C) {
    // Written as !(R > 0) so that a NaN radius also takes this path.
    if (!(Geometry_.Radius > 0)) {
        // No room for a dial: only the control's colour.
        GraphicControl::Paint(C);
        return;
    }
    // The canvas persists between paints, so the state is reset before drawing anything.
    RestoreDrawingState(C);

    PaintBackground(C);
    if (ScaleBkVisible_) PaintBands(C);
    // From here to the caption nothing is filled and text has no background box.
    C.Brush().SetStyle(BrushStyle::Clear);
    if (ScaleVisible_) PaintScale(C);

    if (!Caption_.empty()) {
        C.Font().Assign(FontCaption_);
        C.Brush().SetStyle(BrushStyle::Clear);
        // Centred on the hub horizontally and R/3 above it: for R = 150 and a text height of 14,
        // the text's top is Cy - 50 - 7.
        C.DrawText(Geometry_.Cx - C.TextWidth(Caption_) / 2,
                  Geometry_.Cy - RoundToInt(Geometry_.Radius / 3) - C.TextHeight(Caption_) / 2, Caption_);
        // Restores the control's Font for the handlers and anything drawn later.
        C.Font().Assign(Font());
    }

    // The secondary needle lies under the primary one.
    if (NeedleSec_.Visible())
        PaintNeedle(C, MeterValueAngle(Scale(), Geometry_.Sweep, Confine(ValueSec_, Min_, Max_)), NeedleSec_);
    // Starts false on every paint; a handler that draws its own needle sets it true.
    bool NeedleDrawn = false;
    if (OnBeforeDrawNeedle) {
        OnBeforeDrawNeedle(this, C, NeedleDrawn);
        RestoreDrawingState(C);
    }
    // Value_ is not confined again here because the setters and Loaded keep it in range.
    if (!NeedleDrawn) PaintNeedle(C, MeterValueAngle(Scale(), Geometry_.Sweep, Value_), Needle_);

    // The cover comes after the needles so the rims hide needle parts outside the dial. The frame
    // comes after OnMeterRendered so it sits on top of anything a handler drew.
    PaintCover(C);
    PaintAnchor(C);
    PaintLamps(C);
    if (OnMeterRendered) {
        OnMeterRendered(this, C);
        RestoreDrawingState(C);
    }
    PaintFrame(C);
}

void TMeter::RestoreDrawingState(Canvas& C) {
    // The surface keeps its canvas between paints, and handlers draw on it: every step starts
    // from 1-pixel solid pens and plain copies.
    C.Pen().SetWidth(1);
    C.Pen().SetStyle(PenStyle::Solid);
    C.Pen().SetMode(PenMode::Copy);
    C.SetCopyMode(RasterOp::Copy);
}

void TMeter::PaintBackground(Canvas& C) {
    const int W = Width(), H = Height();
    const Bitmap& Image = BackGroundBitmap_;
    // A name whose bitmap is empty, or no name at all, gives a plain ColorBakG_ fill.
    if (BackGroundName_.empty() || Image.Empty()) {
        SetPenAndBrush(C, ColorBakG_);
        C.Rectangle(0, 0, W, H);
        return;
    }
    switch (FillMode_) {
    // The image is drawn at its own size at the top left, on a white rectangle outlined in black.
    case bfSimple:
        SetPen(C, kBlack);
        C.Brush().SetColor(kWhite);
        C.Brush().SetStyle(BrushStyle::Solid);
        C.Rectangle(0, 0, W, H);
        C.Draw(0, 0, Image);
        break;
    case bfStretch:
        C.DrawStretched(Rect{0, 0, W, H}, Image);
        break;
    case bfTile: {
        // Image.Empty() was excluded above, so the tile counts are bounded by the control's size.
        const int Columns = (W - 1) / Image.Width() + 1;
        const int Rows = (H - 1) / Image.Height() + 1;
        for (int Row = 0; Row < Rows; ++Row)
            for (int Column = 0; Column < Columns; ++Column)
                C.Draw(Column * Image.Width(), Row * Image.Height(), Image);
        break;
    }
    }
}

void TMeter::PaintBands(Canvas& C) {
    const TMeterGeometry& G = Geometry_;
    // The pies reach 4 pixels past the arc; the disc of radius Ri then covers their inside. For R
    // = 100 and a width of 20 this leaves a ring from 80 to 104; a width of 0 leaves only the 4
    // pixels outside the arc.
    const int Ro = RoundToInt(G.Radius + 4);
    const int Ri = RoundToInt((100 - ScaleBkWidth_) * G.Radius / 100);
    // The minimum lies at Start and the maximum at End: for S = 90, 135 and 45.
    const double Start = 90 + G.Sweep / 2.0, End = 90 - G.Sweep / 2.0;
    const double Low = MeterValueAngle(Scale(), G.Sweep, ThresholdLow_);
    const double High = MeterValueAngle(Scale(), G.Sweep, ThresholdHigh_);
    const auto Band = [&](double From, double To, TColor Color) {
        // The negated test also drops bands with NaN angles.
        if (!(std::fabs(From - To) * kDegToRad > kBandSlack)) return;
        const Point P3 = Ray(G, From), P4 = Ray(G, To);
        // Rays too close to tell apart would make the full circle: a sliver is left out.
        if (P3.X == P4.X && P3.Y == P4.Y && std::fabs(From - To) < 180) return;
        SetPenAndBrush(C, Color);
        // Each band goes from its smaller math angle to its larger one: the low band from
        // ThresholdLow's angle up to Start. The right edge uses Ro + 1 while the left uses -Ro.
        C.Pie(Add(G.Cx, -Ro), Add(G.Cy, -Ro), Add(G.Cx, Ro + 1LL), Add(G.Cy, Ro), P3.X, P3.Y, P4.X, P4.Y);
    };
    Band(Low, Start, ColorSclBkLow_);
    Band(High, Low, ColorSclBkNorm_);
    Band(End, High, ColorSclBkHigh_);
    SetPenAndBrush(C, ColorBakG_);
    // Fills the centre with the dial colour, so only the ring between Ri and Ro shows the bands.
    C.Ellipse(Add(G.Cx, -Ri), Add(G.Cy, -Ri), Add(G.Cx, Ri + 1LL), Add(G.Cy, Ri));
}

void TMeter::PaintScale(Canvas& C) {
    const TMeterGeometry& G = Geometry_;
    const TMeterScale S = Scale();
    SetPen(C, ColorScale_);
    if (ScaleLine_) {
        const int R = RoundToInt(G.Radius);
        // The arc runs from the maximum's ray to the minimum's ray on the box of radius R.
        const Point P3 = Ray(G, 90 - G.Sweep / 2.0), P4 = Ray(G, 90 + G.Sweep / 2.0);
        C.Arc(Add(G.Cx, -R), Add(G.Cy, -R), Add(G.Cx, R + 1LL), Add(G.Cy, R), P3.X, P3.Y, P4.X, P4.Y);
    }
    // Each tick runs inward from the arc by Length pixels: 4 for minor ticks, 8 for major ones.
    const auto Tick = [&](double V, int Length) {
        const double A = MeterValueAngle(S, G.Sweep, V);
        const Point Outer = MeterPolarPoint(G, A, G.Radius);
        const Point Inner = MeterPolarPoint(G, A, G.Radius - Length);
        SetPen(C, ColorScale_);
        C.MoveTo(Outer.X, Outer.Y);
        C.LineTo(Inner.X, Inner.Y);
    };
    if (ShortTicks_)
        for (const double V : MeterMinorTicks(S, MeterTickStep(Min_, Max_, NrTicks_))) Tick(V, 4);
    const std::string MaxLabel = MeterLabelText(Max_, DecPlaces_);
    // The offsets come from the maximum's label and apply to every label. A label 30 wide and 14
    // high gives OffX = 30 and OffY = 22.
    const double OffX = C.TextWidth(MaxLabel) / 2.0 + 15;
    const double OffY = C.TextHeight(MaxLabel) / 2.0 + 15;
    for (const TMeterTick& T : MeterMajorTicks(S, NrTicks_)) {
        Tick(T.Value, 8);
        if (T.Labelled) PaintLabel(C, T.Value, OffX, OffY);
    }
}

void TMeter::PaintLabel(Canvas& C, double V, double OffX, double OffY) {
    const Point Centre = MeterLabelCentre(Geometry_, MeterValueAngle(Scale(), Geometry_.Sweep, V), OffX, OffY);
    std::string Text = MeterLabelText(V, DecPlaces_);
    if (OnBeforeDrawScaleLabel) {
        // The handler gets the top-left corner for the original text; the draw below recomputes it
        // for whatever text the handler leaves.
        OnBeforeDrawScaleLabel(this, C, Text, Centre.X - C.TextWidth(Text) / 2, Centre.Y - C.TextHeight(Text) / 2);
        RestoreDrawingState(C);
        // The font is reset along with the pens, because a handler may have changed it.
        C.Font().Assign(Font());
    }
    if (Text.empty()) return;
    C.Brush().SetStyle(BrushStyle::Clear);
    C.DrawText(Centre.X - C.TextWidth(Text) / 2, Centre.Y - C.TextHeight(Text) / 2, Text);
}

void TMeter::PaintNeedle(Canvas& C, double AngleDeg, const TNeedleLayout& L) {
    const std::array<Point, 7> Corners = MeterNeedlePolygon(Geometry_, AngleDeg, L);
    std::vector<Point> Polygon(Corners.begin(), Corners.end());
    // The shadow is drawn before the needle so the needle covers it. It is shifted against the
    // offsets: ShadowDx 3 moves it 3 pixels left. Add clamps the shifted corners into the int
    // range.
    if (L.ShadowDx() != 0 || L.ShadowDy() != 0) {
        std::vector<Point> Shadow = Polygon;
        for (Point& P : Shadow) {
            P.X = Add(P.X, -static_cast<long long>(L.ShadowDx()));
            P.Y = Add(P.Y, -static_cast<long long>(L.ShadowDy()));
        }
        SetPenAndBrush(C, L.ShadowColor());
        C.Polygon(Shadow);
    }
    SetPen(C, L.ColorOutline());
    C.Brush().SetColor(L.ColorBody());
    C.Brush().SetStyle(BrushStyle::Solid);
    C.Polygon(Polygon);
}

void TMeter::PaintCover(Canvas& C) {
    const int W = Width(), H = Height();
    SetPenAndBrush(C, ColorCover_);
    // The left rim's right edge is Side - 1, matching the Left edge used by PaintAnchor's bevel.
    C.Rectangle(0, 0, Rims_.Side - 1, H);
    C.Rectangle(0, 0, W, Rims_.Top);
    C.Rectangle(W - Rims_.Side, 0, W, H);
    C.Rectangle(0, H - Rims_.Bottom, W, H);
}

void TMeter::PaintAnchor(Canvas& C) {
    const int W = Width(), H = Height();
    const int Left = Rims_.Side - 1, Right = W - Rims_.Side, Top = Rims_.Top, Bottom = H - Rims_.Bottom;
    const int Cx = Geometry_.Cx, Cy = Geometry_.Cy, A = AnchorSize_;
    // The window edge: white along the bottom and up the right, grey along the top and down the
    // left.
    const auto Bevel = [&] {
        Lines(C, kWhite, {{Left, Bottom}, {Right, Bottom}, {Right, Top}});
        Lines(C, kGrey, {{Right, Top}, {Left, Top}, {Left, Bottom}});
    };
    // Without the cover, only the window edge along the rims is drawn.
    if (!AnchorCovered_) {
        Bevel();
        return;
    }
    // A loaded anchor image takes the disc's place, centred on the hub by half its size.
    if (!AnchorImageName_.empty() && !AnchorBitmap_.Empty()) {
        Bevel();
        C.Draw(Cx - AnchorBitmap_.Width() / 2, Cy - AnchorBitmap_.Height() / 2, AnchorBitmap_);
        return;
    }
    // The disc's box is the hub plus or minus AnchorSize_, clamped by Add for large sizes.
    const int L = Add(Cx, -A), T = Add(Cy, -A), R = Add(Cx, A), B = Add(Cy, A);
    if (Layout_ == mlCirc270 || Layout_ == mlCirc300 || Layout_ == mlCirc360) {
        // The hub lies inside the dial: a whole disc.
        SetPenAndBrush(C, ColorCover_);
        C.Ellipse(L, T, R, B);
        Bevel();
        SetPen(C, kWhite);
        // The two arcs split the disc's rim along the diagonal from the top-right to the
        // bottom-left corner of its box: one half white, the other grey.
        C.Arc(L, T, R, B, R, T, L, B);
        SetPen(C, kGrey);
        C.Arc(L, T, R, B, L, B, R, T);
        return;
    }
    // The hub stands on the bottom rim: the upper half of the disc on a stem.
    SetPenAndBrush(C, ColorCover_);
    // Both rays are horizontal through the hub, toward x = W and x = 0, so the pie is a half disc.
    // The rectangle below it forms a stem down to the bottom rim.
    C.Pie(L, T, R, B, W, Cy, 0, Cy);
    C.Rectangle(L, Cy, R, Bottom);
    // The bevel is redrawn around the stem so the window edge runs into it without a break.
    Lines(C, kGrey, {{R - 1, Cy}, {R - 1, Bottom}});
    Lines(C, kWhite, {{R - 1, Bottom}, {Right, Bottom}, {Right, Top}});
    Lines(C, kGrey, {{Right, Top}, {Left, Top}, {Left, Bottom}});
    Lines(C, kWhite, {{Left, Bottom}, {L, Bottom}, {L, Cy - 1}});
    SetPen(C, kWhite);
    C.Arc(L, T, R, B, R, Cy, L, Cy);
    SetPen(C, kGrey);
    C.Arc(L, T, R, B, R, Cy, R, T);
}

// Each lamp is a 10 x 10 square 8 pixels in from the top rim and its side rim: the high lamp at
// the right, the low lamp at the left. Three nested line runs give it a sunken edge.
void TMeter::PaintLamps(Canvas& C) {
    const int Y = Rims_.Top;
    if (LimWatchHighOn_) {
        const int X = Width() - Rims_.Side;
        SetPen(C, kBlack);
        C.Brush().SetColor(HighAlarm_ ? LimWatchActColor_ : LimWatchPsvColor_);
        C.Brush().SetStyle(BrushStyle::Solid);
        C.Rectangle(X - 18, Y + 8, X - 8, Y + 18);
        Lines(C, kWhite, {{X - 17, Y + 17}, {X - 9, Y + 17}, {X - 9, Y + 8}});
        Lines(C, kSilver, {{X - 16, Y + 16}, {X - 10, Y + 16}, {X - 10, Y + 9}});
        Lines(C, kGrey, {{X - 17, Y + 16}, {X - 17, Y + 9}, {X - 9, Y + 9}});
    }
    if (LimWatchLowOn_) {
        const int X = Rims_.Side;
        SetPen(C, kBlack);
        C.Brush().SetColor(LowAlarm_ ? LimWatchActColor_ : LimWatchPsvColor_);
        C.Brush().SetStyle(BrushStyle::Solid);
        C.Rectangle(X + 8, Y + 8, X + 18, Y + 18);
        Lines(C, kWhite, {{X + 9, Y + 17}, {X + 17, Y + 17}, {X + 17, Y + 8}});
        Lines(C, kSilver, {{X + 10, Y + 16}, {X + 16, Y + 16}, {X + 16, Y + 9}});
        Lines(C, kGrey, {{X + 9, Y + 16}, {X + 9, Y + 9}, {X + 17, Y + 9}});
    }
}

void TMeter::PaintFrame(Canvas& C) {
    const int W = Width(), H = Height();
    // Under csSystem the frame takes system colours; under any other scheme it takes fixed grey
    // and white.
    const TColor Shadow = ColorScheme_ == csSystem ? clBtnShadow : kGrey;
    const TColor Highlight = ColorScheme_ == csSystem ? clBtnHighlight : kWhite;
    // Lowered and raised frames: the top-left edges in one colour, the bottom-right in the other,
    // each outermost pixel drawn once.
    const auto TwoTone = [&](TColor TopLeft, TColor BottomRight) {
        Lines(C, TopLeft, {{0, H - 1}, {0, 0}, {W - 1, 0}});
        Lines(C, BottomRight, {{W - 1, 0}, {W - 1, H - 1}, {0, H - 1}});
    };
    // The outer colour outlines a rectangle one pixel in from the right and bottom. The inner
    // colour runs just inside its top-left and along the outermost bottom-right, giving a groove
    // or ridge.
    const auto Groove = [&](TColor Outer, TColor Inner) {
        Lines(C, Outer, {{0, 0}, {W - 2, 0}, {W - 2, H - 2}, {0, H - 2}, {0, 0}});
        Lines(C, Inner, {{1, H - 3}, {1, 1}, {W - 2, 1}});
        Lines(C, Inner, {{1, H - 1}, {W - 1, H - 1}, {W - 1, 0}});
    };
    switch (FrameStyle_) {
    case fsNone:
        break;
    case fsSimple:
        // The simple frame is drawn in the dial background colour.
        Lines(C, ColorBakG_, {{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}, {0, 0}});
        break;
    case fsLowered:
        TwoTone(Shadow, Highlight);
        break;
    case fsRaised:
        TwoTone(Highlight, Shadow);
        break;
    case fsEmbossed:
        Groove(Highlight, Shadow);
        break;
    case fsEngraved:
        Groove(Shadow, Highlight);
        break;
    }
}

} // namespace zel
