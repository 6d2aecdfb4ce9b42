// TMeter: setters and events, the loading protocol, painting (checked through the recording
// canvas of the surface and a few pixels), images, mouse moves and degenerate ranges.
#include <zel/ZEL_meter.h>
#include <zel/platform/form.h>
#include <zel/platform/recordingcanvas.h>

#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace zel;

namespace {

using Log = std::vector<std::string>;

// The call of a log entry without the drawing state: "LineTo(3,4) pen=..." -> "LineTo(3,4)".
std::string Call(const std::string& Entry) {
    // The first ") " ends the call part. Entries without any drawing state come back whole.
    const size_t p = Entry.find(") ");
    return p == std::string::npos ? Entry : Entry.substr(0, p + 1);
}

// rfind starting at position 0 can only match at the start, which makes this a prefix test.
bool StartsWith(const std::string& S, const std::string& Prefix) { return S.rfind(Prefix, 0) == 0; }

// Index of the first entry from From on whose call starts with Prefix, or -1.
int Find(const Log& L, const std::string& Prefix, int From = 0) {
    for (int i = std::max(From, 0); i < static_cast<int>(L.size()); ++i)
        if (StartsWith(Call(L[i]), Prefix)) return i;
    return -1;
}

// The positions of the prefixes found one after another (-1 from the first one missing on).
std::vector<int> InOrder(const Log& L, const std::vector<std::string>& Prefixes) {
    std::vector<int> At;
    int From = 0;
    for (const std::string& p : Prefixes) {
        // Once a prefix is missing, every later prefix is reported as −1 as well. Checking the
        // last position alone therefore proves that all of them were found, in order.
        const int i = From < 0 ? -1 : Find(L, p, From);
        At.push_back(i);
        From = i < 0 ? -1 : i + 1;
    }
    return At;
}

int Count(const Log& L, const std::string& Prefix) {
    return static_cast<int>(
        std::count_if(L.begin(), L.end(), [&](const std::string& e) { return StartsWith(Call(e), Prefix); }));
}

std::string PointCall(const char* Name, Point P) {
    return std::string(Name) + "(" + std::to_string(P.X) + "," + std::to_string(P.Y) + ")";
}
std::string TextOutCall(Point P, const std::string& S) {
    return "DrawText(" + std::to_string(P.X) + "," + std::to_string(P.Y) + ",\"" + S + "\")";
}
std::string PolygonCall(const std::array<Point, 7>& Pts, int Dx = 0, int Dy = 0) {
    std::string S = "Polygon([";
    for (size_t i = 0; i < Pts.size(); ++i)
        S += (i ? " " : "") + std::to_string(Pts[i].X + Dx) + "," + std::to_string(Pts[i].Y + Dy);
    return S + "])";
}

// The non-empty texts of the DrawText entries, in order.
std::vector<std::string> TextsWritten(const Log& L) {
    std::vector<std::string> T;
    for (const std::string& e : L)
        if (StartsWith(e, "DrawText(")) {
            const size_t a = e.find('"'), b = e.find("\")");
            // Requiring b > a + 1 skips entries whose quoted text is empty.
            if (b > a + 1) T.push_back(e.substr(a + 1, b - a - 1));
        }
    return T;
}

// Width and height of S written in F.
Point Extent(const Font& F, const std::string& S) {
    // A 1 × 1 bitmap is enough to obtain a canvas that measures text in F.
    Bitmap B(1, 1);
    B.Canvas().Font().Assign(F);
    return B.Canvas().TextExtent(S);
}

double AngleOf(const TMeter& M, double V) { return MeterValueAngle(M.Scale(), M.Geometry().Sweep, V); }
Point Polar(const TMeter& M, double V, double Distance) {
    return MeterPolarPoint(M.Geometry(), AngleOf(M, V), Distance);
}
std::array<Point, 7> NeedleOf(const TMeter& M, double V, const TNeedleLayout& L) {
    // The value is clamped as the meter clamps it, so needle checks at out-of-range values still
    // match.
    return MeterNeedlePolygon(M.Geometry(), AngleOf(M, std::clamp(V, M.MeterMinValue(), M.MeterMaxValue())), L);
}

// The top-left corner at which the meter writes S as the label of V: centred on the label
// point of V, whose offsets come from the size of the maximum's label.
Point LabelCorner(const TMeter& M, double V, const std::string& S) {
    const std::string MaxText = MeterLabelText(M.MeterMaxValue(), M.MeterDecPlaces());
    const Point Max = Extent(M.Font(), MaxText), Own = Extent(M.Font(), S);
    // The offsets are half the maximum label's size plus 15 pixels, so every label of a scale gets
    // the same inset from the arc. A label's own extent only centres it on that point.
    const Point C = MeterLabelCentre(M.Geometry(), AngleOf(M, V), Max.X / 2.0 + 15, Max.Y / 2.0 + 15);
    // The integer halves drop the odd pixel. For example, a 25-pixel-wide text starts 12 pixels
    // left of its centre.
    return {C.X - Own.X / 2, C.Y - Own.Y / 2};
}

// The scale as the meter must draw it on a linear range: the minor ticks, then each major tick
// followed by its label.
Log ExpectedScale(const TMeter& M) {
    // The minor ticks come first as one block, each 4 pixels long inward from the arc. Then come
    // the major ticks, each 8 pixels long and each followed at once by its label.
    const double R = M.Geometry().Radius;
    const TMeterTickStep T = MeterTickStep(M.MeterMinValue(), M.MeterMaxValue(), M.MeterNrTicks());
    Log E;
    for (double v : MeterMinorTicks(M.Scale(), T)) {
        E.push_back(PointCall("MoveTo", Polar(M, v, R)));
        E.push_back(PointCall("LineTo", Polar(M, v, R - 4)));
    }
    for (const TMeterTick& t : MeterMajorTicks(M.Scale(), M.MeterNrTicks())) {
        E.push_back(PointCall("MoveTo", Polar(M, t.Value, R)));
        E.push_back(PointCall("LineTo", Polar(M, t.Value, R - 8)));
        const std::string S = MeterLabelText(t.Value, M.MeterDecPlaces());
        E.push_back(TextOutCall(LabelCorner(M, t.Value, S), S));
    }
    return E;
}

// One step of a setter table: a setter of the meter and its argument.
struct Step {
    // A plain function pointer with a double argument lets one table drive setters of different
    // types. SetLog reads any non-zero value as true.
    void (*Set)(TMeter&, double);
    double X;
};
void SetMin(TMeter& m, double x) { m.SetMeterMinValue(x); }
void SetMax(TMeter& m, double x) { m.SetMeterMaxValue(x); }
void SetVal(TMeter& m, double x) { m.SetValue(x); }
void SetSec(TMeter& m, double x) { m.SetValueSec(x); }
void SetLow(TMeter& m, double x) { m.SetThresholdLow(x); }
void SetHigh(TMeter& m, double x) { m.SetThresholdHigh(x); }
void SetLog(TMeter& m, double x) { m.SetLogarithmic(x != 0); }
void SetBkWidth(TMeter& m, double x) { m.SetScaleBkWidth(x); }


// A meter placed at the default size, logging its range events as "over", "normal", "under".
class PlacedMeter : public ::testing::Test {
protected:
    TMeter M;
    std::vector<std::string> Events;

    PlacedMeter() {
        M.SetBounds(0, 0, 297, 209);
        // Each handler records the sender check it made, so a wrong sender shows up as a mismatch
        // in the compared event lists.
        M.OnOverFlow = [this](Object* S) { Events.push_back(S == &M ? "over" : "over(wrong sender)"); };
        M.OnNormalRange = [this](Object* S) { Events.push_back(S == &M ? "normal" : "normal(wrong sender)"); };
        M.OnUnderFlow = [this](Object* S) { Events.push_back(S == &M ? "under" : "under(wrong sender)"); };
    }
    // std::exchange returns the events so far and leaves the list empty for the next step.
    std::vector<std::string> TakeEvents() { return std::exchange(Events, {}); }

    // Starts recording the surface with an empty log.
    RecordingCanvas& Record() {
        // Clearing right after starting drops earlier entries, so the log holds only what the
        // following action draws.
        RecordingCanvas& R = M.Surface().StartRecording();
        R.ClearLog();
        return R;
    }
    // What one repaint draws.
    Log Paint() {
        RecordingCanvas& R = Record();
        M.Repaint();
        Log L = R.Log();
        M.Surface().StopRecording();
        return L;
    }
    // This reads the surface canvas, which holds the result of the last paint.
    TColor Px(int X, int Y) { return M.Surface().Canvas().Pixel(X, Y); }
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Geometry and conversions

TEST_F(PlacedMeter, GeometryAndConversions) {
    EXPECT_EQ(M.Geometry().Sweep, 90);
    EXPECT_DOUBLE_EQ(M.Geometry().Radius, 175);
    EXPECT_EQ(M.Geometry().Cx, 148);
    EXPECT_EQ(M.Geometry().Cy, 191);
    int X = 0, Y = 0;
    // ConvertToPixelCoords at 100% gives the same minimum point, (24,67), as MeterValueToPixel.
    M.ConvertToPixelCoords(M.MeterMinValue(), 100, X, Y);
    EXPECT_EQ((Point{X, Y}), (Point{24, 67}));
    double V = -1;
    EXPECT_TRUE(M.ConvertPixelToValue(148, 191, V));
    EXPECT_DOUBLE_EQ(V, 0.5);
    // y = 205 lies below the hub at 191, which is outside the dial.
    EXPECT_FALSE(M.ConvertPixelToValue(148, 205, V));
    EXPECT_EQ(V, 0);
    // For a value above the range, CalcNeedleAngle gives the same 225 as MeterNeedleAngle.
    EXPECT_DOUBLE_EQ(M.CalcNeedleAngle(5), 225);

    // A fresh meter has its dial already, with its own rims; rims move it at the next bounds change.
    TMeter Fresh;
    EXPECT_DOUBLE_EQ(Fresh.Geometry().Radius, 175);
    EXPECT_EQ(Fresh.Geometry().Cy, 191);
    // Changing a rim leaves the radius at 175. Only the next SetBounds recomputes it, to 163, with
    // the 20-pixel top rim.
    M.SetRimTop(20);
    EXPECT_DOUBLE_EQ(M.Geometry().Radius, 175);
    M.SetBounds(0, 0, 297, 209);
    EXPECT_DOUBLE_EQ(M.Geometry().Radius, 163);
    // A layout change recomputes the geometry at once, using the rims now in force.
    M.SetMeterLayout(mlCirc300);
    EXPECT_EQ(M.Geometry().Sweep, 300);
    EXPECT_EQ(M.Geometry().Cy, MeterGeometry(mlCirc300, 297, 209, TMeterRims{20, 10, 10}).Cy);
}

TEST_F(PlacedMeter, ResizingRepaintsWithTheNewDial) {
    RecordingCanvas& R = Record();
    // SetBounds repaints by itself, so the recording catches the new dial without a Repaint call.
    M.SetBounds(0, 0, 400, 300);
    const Log L = R.Log();
    M.Surface().StopRecording();
    EXPECT_EQ(M.Geometry().Cx, 200);
    int Last = -1;
    // The needle is taken as the last polygon drawn. It is at value 0 on the new geometry.
    for (int i = Find(L, "Polygon("); i >= 0; i = Find(L, "Polygon(", i + 1)) Last = i;
    ASSERT_GE(Last, 0);
    EXPECT_EQ(Call(L[Last]), PolygonCall(NeedleOf(M, 0, M.NeedleLayout())));
    // The high lamp keeps 28 pixels from the right edge: 400 − 28 = 372 here, and 297 − 28 = 269
    // at the default width.
    EXPECT_GE(Find(L, "Rectangle(372,16,382,26)"), 0);  // the high lamp at the new width
}

// ---------------------------------------------------------------------------------------------
// Setters and events

TEST_F(PlacedMeter, ValueClampsAndRaisesOneRangeEventPerChange) {
    // The range is 0..1 with thresholds at its ends. So 5 clamps to 1, which sits on the high
    // threshold and counts as an overflow.
    M.SetValue(5);
    EXPECT_EQ(M.Value(), 1);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"over"});
    EXPECT_TRUE(M.HighAlarm());
    EXPECT_FALSE(M.LowAlarm());
    M.SetValue(0.5);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"normal"});
    EXPECT_FALSE(M.HighAlarm());
    EXPECT_FALSE(M.LowAlarm());
    // The same value again does not change the range state, so no event is raised.
    M.SetValue(0.5);
    EXPECT_TRUE(TakeEvents().empty());
    M.SetValue(-3);
    EXPECT_EQ(M.Value(), 0);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"under"});
    EXPECT_TRUE(M.LowAlarm());
}

TEST_F(PlacedMeter, HiddenNeedleRaisesNothingButClearsLampsAndRepaints) {
    M.SetValue(5);
    TakeEvents();
    // Hiding the main needle stops range events and turns both lamps off.
    M.NeedleLayout().SetVisible(false);
    RecordingCanvas& R = Record();
    M.SetValue(0.3);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(M.HighAlarm());
    EXPECT_FALSE(M.LowAlarm());
    EXPECT_GE(Find(R.Log(), PolygonCall(NeedleOf(M, 0.3, M.NeedleLayout()))), 0);  // still drawn
}

TEST_F(PlacedMeter, SecondaryValueIsGatedByItsNeedle) {
    M.SetValue(5);
    TakeEvents();
    RecordingCanvas& R = Record();
    M.SetValueSec(-4);  // hidden: clamped and stored only
    EXPECT_EQ(M.ValueSec(), 0);
    EXPECT_TRUE(TakeEvents().empty());
    // The high lamp lit by the main value stays on.
    EXPECT_TRUE(M.HighAlarm());
    EXPECT_TRUE(R.Log().empty());
    M.Surface().StopRecording();

    M.NeedleLayoutSec().SetVisible(true);
    // Once its needle is visible, the secondary value raises range events and sets the lamps
    // itself, while Value stays at 1.
    M.SetValueSec(0.5);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"normal"});
    EXPECT_FALSE(M.HighAlarm());
    M.SetValueSec(9);
    EXPECT_EQ(M.ValueSec(), 1);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"over"});
    EXPECT_EQ(M.Value(), 1);
}


TEST_F(PlacedMeter, RangeAndThresholdSetters) {
    const double NaN = std::numeric_limits<double>::quiet_NaN(), Inf = std::numeric_limits<double>::infinity();
    // Each case runs on a fresh meter. For example, SetMin(1) pulls the max, value and thresholds
    // up. SetMax(0.5), below that min, then moves the min to 0.5 − 1 = −0.5 and pulls the value
    // and both thresholds down to 0.5.
    const struct {
        const char* What;
        std::vector<Step> Steps;
        double Min, Max, Value, Low, High;
    } Cases[] = {
        {"max below min moves min one below", {{SetMin, 1}, {SetMax, 0.5}}, -0.5, 0.5, 0.5, 0.5, 0.5},
        {"log max below min takes a tenth", {{SetMax, 100}, {SetMin, 1}, {SetLog, 1}, {SetMax, 0.5}},
         0.05, 0.5, 0.5, 0.5, 0.5},
        {"min above max pulls all up", {{SetVal, 0.5}, {SetLow, 0.2}, {SetHigh, 0.8}, {SetMin, 3}}, 3, 4, 3, 3, 3},
        {"max below the value pulls it down", {{SetVal, 0.5}, {SetLow, 0.2}, {SetMax, 0.4}}, 0, 0.4, 0.4, 0.2, 0.4},
        {"low above high drags high", {{SetHigh, 0.6}, {SetLow, 0.8}}, 0, 1, 0, 0.8, 0.8},
        {"high below low drags low", {{SetLow, 0.5}, {SetHigh, 0.3}}, 0, 1, 0, 0.3, 0.3},
        {"thresholds clamp into the range", {{SetLow, -2}, {SetHigh, 7}}, 0, 1, 0, 0, 1},
        {"log ignores ends and thresholds below 1e-100",
         {{SetMax, 100}, {SetMin, 1}, {SetLog, 1}, {SetLow, 5}, {SetMin, 1e-101}, {SetMin, 0}, {SetMax, -1},
          {SetLow, 1e-200}, {SetHigh, 0}},
         1, 100, 1, 5, 5},
        {"NaN and infinite ends are ignored",
         {{SetVal, 0.25}, {SetVal, NaN}, {SetSec, NaN}, {SetMin, NaN}, {SetMax, NaN}, {SetLow, NaN}, {SetHigh, NaN},
          {SetBkWidth, NaN}, {SetMax, Inf}, {SetMin, -Inf}, {SetHigh, Inf}, {SetLow, -Inf}},
         0, 1, 0.25, 0, 1},
    };
    // On a logarithmic scale the same repair divides the max by ten, so 0.5 gives a min of 0.05.
    // There, ends and thresholds of 1e-101, 0 or a negative number are ignored, and NaN or
    // infinite input to any setter keeps the old value.
    for (const auto& c : Cases) {
        TMeter m;
        m.SetBounds(0, 0, 297, 209);
        for (const Step& s : c.Steps) s.Set(m, s.X);
        EXPECT_DOUBLE_EQ(m.MeterMinValue(), c.Min) << c.What;
        EXPECT_DOUBLE_EQ(m.MeterMaxValue(), c.Max) << c.What;
        EXPECT_DOUBLE_EQ(m.Value(), c.Value) << c.What;
        EXPECT_DOUBLE_EQ(m.ThresholdLow(), c.Low) << c.What;
        EXPECT_DOUBLE_EQ(m.ThresholdHigh(), c.High) << c.What;
        // NaN passed to the secondary value or the band width must not be stored either.
        EXPECT_FALSE(std::isnan(m.ValueSec()) || std::isnan(m.ScaleBkWidth())) << c.What;
    }
}

TEST_F(PlacedMeter, RangeChangesRaiseNoEventsButThresholdsDoEvenWithTheNeedleHidden) {
    M.SetValue(0.5);
    TakeEvents();
    M.SetMeterMaxValue(0.4);  // value and high threshold pulled down silently
    // Raising the max again does not restore the value pulled down to 0.4.
    M.SetMeterMaxValue(1);
    EXPECT_EQ(M.Value(), 0.4);
    EXPECT_TRUE(TakeEvents().empty());
    // Unlike SetValue, threshold changes still raise events and set lamps while the main needle is
    // hidden.
    M.NeedleLayout().SetVisible(false);
    M.SetThresholdLow(0.4);  // at the value
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"under"});
    EXPECT_TRUE(M.LowAlarm());
    M.SetThresholdLow(0.2);  // clears the low lamp, value above: no event
    EXPECT_FALSE(M.LowAlarm());
    EXPECT_TRUE(TakeEvents().empty());
    // The value 0.4 is at or above the new high threshold of 0.3, which raises an overflow.
    M.SetThresholdHigh(0.3);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"over"});
    EXPECT_TRUE(M.HighAlarm());
}

TEST_F(PlacedMeter, LogarithmicNeedsPositiveEnds) {
    M.SetLogarithmic(true);  // min is 0
    EXPECT_FALSE(M.Logarithmic());
    // 1e-100 is still rejected. The min has to be above it, as 2e-100 is.
    M.SetMeterMinValue(1e-100);
    M.SetLogarithmic(true);
    EXPECT_FALSE(M.Logarithmic());
    M.SetMeterMinValue(2e-100);
    M.SetLogarithmic(true);
    EXPECT_TRUE(M.Logarithmic());
}

TEST_F(PlacedMeter, ScaleSettingsClamp) {
    // The tick count clamps into 2..21, the decimal places into 0..4, and the band width into
    // 0..100.
    M.SetMeterNrTicks(1);
    EXPECT_EQ(M.MeterNrTicks(), 2);
    M.SetMeterNrTicks(30);
    EXPECT_EQ(M.MeterNrTicks(), 21);
    M.SetMeterDecPlaces(7);
    EXPECT_EQ(M.MeterDecPlaces(), 4);
    M.SetMeterDecPlaces(-1);
    EXPECT_EQ(M.MeterDecPlaces(), 0);
    M.SetScaleBkWidth(150);
    EXPECT_EQ(M.ScaleBkWidth(), 100);
    M.SetScaleBkWidth(-5);
    EXPECT_EQ(M.ScaleBkWidth(), 0);
}

// Some properties repaint on every assignment, the others only when the value changes; owned
// objects (caption font, needle layouts) repaint when changed in place.
TEST_F(PlacedMeter, WhichAssignmentsRepaint) {
    const struct {
        const char* What;
        void (*Act)(TMeter&);
        bool Repaints;
    } Cases[] = {
        {"caption font changed in place", [](TMeter& m) { m.FontCaption().SetSize(14); }, true},
        {"needle changed in place", [](TMeter& m) { m.NeedleLayout().SetThickness(3); }, true},
        {"same caption", [](TMeter& m) { m.SetCaption(m.Caption()); }, true},
        {"same band width", [](TMeter& m) { m.SetScaleBkWidth(m.ScaleBkWidth()); }, true},
        {"same tick count", [](TMeter& m) { m.SetMeterNrTicks(m.MeterNrTicks()); }, false},
        {"same scale colour", [](TMeter& m) { m.SetColorScale(m.ColorScale()); }, false},
        {"same value", [](TMeter& m) { m.SetValue(m.Value()); }, false},
        {"rim width", [](TMeter& m) { m.SetRimSide(12); }, true},
    };
    // Any entry at all in the log counts as a repaint.
    for (const auto& c : Cases) {
        RecordingCanvas& R = Record();
        c.Act(M);
        EXPECT_EQ(!R.Log().empty(), c.Repaints) << c.What;
        M.Surface().StopRecording();
    }
}

// ---------------------------------------------------------------------------------------------
// Loading

TEST_F(PlacedMeter, LoadingStoresAsGivenAndLoadedValidates) {
    // Between BeginLoading and Loaded, the setters store their input unchecked and raise nothing.
    // Loaded then clamps the value to 1, drops the logarithmic flag because the min is 0, and
    // clears image paths that could not be read.
    M.BeginLoading();
    M.SetValue(5);
    M.SetValueSec(7);
    M.SetLogarithmic(true);  // with min 0
    M.SetBackGroundImg("/nonexistent/zel-meter-bk.bmp");
    M.SetAnchorImage("/nonexistent/zel-meter-anchor.bmp");
    EXPECT_EQ(M.Value(), 5);
    EXPECT_TRUE(M.Logarithmic());
    EXPECT_TRUE(TakeEvents().empty());
    M.Loaded();
    EXPECT_FALSE(M.Loading());
    EXPECT_EQ(M.Value(), 1);
    EXPECT_EQ(M.ValueSec(), 7);
    EXPECT_FALSE(M.Logarithmic());
    EXPECT_EQ(M.BackGroundImg(), "");
    EXPECT_EQ(M.AnchorImage(), "");
    // The repaint after loading shows the plain linear 0..1 scale.
    EXPECT_EQ(TextsWritten(Paint()), (std::vector<std::string>{"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}));
}

TEST_F(PlacedMeter, StoredEqualRangeDrawsNoTicksAndCentresTheNeedle) {
    // Stored while loading, an equal min and max survive Loaded, and the value becomes 3.
    M.BeginLoading();
    M.SetMeterMinValue(3);
    M.SetMeterMaxValue(3);
    M.Loaded();
    EXPECT_EQ(M.Value(), 3);
    const Log L = Paint();
    const int Arc = Find(L, "Arc("), Needle = Find(L, "Polygon(");
    ASSERT_GE(Arc, 0);
    ASSERT_GT(Needle, Arc);
    // No tick lines lie between the arc and the needle, because an empty range draws no scale.
    for (int i = Arc + 1; i < Needle; ++i)
        EXPECT_FALSE(StartsWith(L[i], "MoveTo") || StartsWith(L[i], "LineTo")) << L[i];
    // With an empty range the needle points straight up, at 90°.
    EXPECT_EQ(Call(L[Needle]), PolygonCall(MeterNeedlePolygon(M.Geometry(), 90, M.NeedleLayout())));
}

// ---------------------------------------------------------------------------------------------
// Painting

TEST_F(PlacedMeter, PaintsEverythingInOrder) {
    // Bands 20 pixels wide, with thresholds at 0.2 and 0.8, give three pies sharing one box. The
    // value 0.3 lies between the thresholds, so both lamps stay dark.
    M.SetScaleBkVisible(true);
    M.SetScaleBkWidth(20);
    M.SetThresholdLow(0.2);
    M.SetThresholdHigh(0.8);
    M.SetValue(0.3);
    M.SetCaption("Volt");
    M.FontCaption().SetSize(14);
    // MoveTo(−7,−7) marks the rendered event with the right sender, and −8 would mark a wrong
    // sender.
    M.OnMeterRendered = [this](Object* S, Canvas& C) { C.MoveTo(S == &M ? -7 : -8, -7); };
    const Log L = Paint();
    ASSERT_FALSE(L.empty());

    // The background rectangle covering the whole control is drawn first.
    EXPECT_EQ(Call(L[0]), "Rectangle(0,0,297,209)");
    EXPECT_NE(L[0].find("brush=00FFFFFF/solid"), std::string::npos) << L[0];
    // The band pieces, disc and arc must be found in that order. The arc's box, −27..324 by
    // 16..366, spans the 175 radius around the hub (148,191).
    const std::vector<int> At = InOrder(L, {"Pie(-31,12,328,370,", "Pie(-31,12,328,370,", "Pie(-31,12,328,370,",
                                            "Ellipse(8,51,289,331)", "Arc(-27,16,324,366,"});
    ASSERT_GE(At.back(), 0) << "bands, disc and arc";
    // Each band piece has its own brush, checked in drawing order.
    EXPECT_NE(L[At[0]].find("brush=0000FF00/solid"), std::string::npos) << L[At[0]];
    EXPECT_NE(L[At[1]].find("brush=000080FF/solid"), std::string::npos) << L[At[1]];
    EXPECT_NE(L[At[2]].find("brush=000000FF/solid"), std::string::npos) << L[At[2]];
    EXPECT_NE(L[At[4]].find("pen=00800000"), std::string::npos) << L[At[4]];

    // The scale right after the arc, then the caption, then the needle.
    const Log Scale = ExpectedScale(M);
    // The scale fills the entries right after the arc and is followed by the caption and the
    // needle, so the log must be at least that long.
    ASSERT_GE(L.size(), At[4] + Scale.size() + 3);
    for (size_t i = 0; i < Scale.size(); ++i) {
        const std::string& e = L[At[4] + 1 + i];
        EXPECT_EQ(Call(e), Scale[i]) << "scale entry " << i;
        if (StartsWith(e, "DrawText(")) {
            // Labels are written with a clear background, so no box appears behind them.
            EXPECT_NE(e.find("/clear"), std::string::npos) << "label without box: " << e;
        }
    }
    const size_t Cap = At[4] + 1 + Scale.size();
    const Point Cap14 = Extent(M.FontCaption(), "Volt");
    // The caption is centred 58 pixels above the hub, in its own 14-point font.
    const Point CapAt{148 - Cap14.X / 2, 191 - 58 - Cap14.Y / 2};
    EXPECT_EQ(Call(L[Cap]), TextOutCall(CapAt, "Volt"));
    EXPECT_NE(L[Cap].find("/14/"), std::string::npos) << L[Cap];
    // The needle follows the caption directly, with the layout's default outline and body colours.
    EXPECT_EQ(Call(L[Cap + 1]), PolygonCall(NeedleOf(M, 0.3, M.NeedleLayout())));
    EXPECT_NE(L[Cap + 1].find("pen=00000000"), std::string::npos);
    EXPECT_NE(L[Cap + 1].find("brush=00C0C0C0/solid"), std::string::npos);

    // Cover, anchor (half disc and stem), lamps, the rendered event, the frame.
    const std::vector<int> Tail =
        InOrder(L, {"Rectangle(0,0,9,209)", "Rectangle(0,0,297,8)", "Rectangle(287,0,297,209)",
                    "Rectangle(0,199,297,209)", "Pie(124,167,172,215,297,191,0,191)", "Rectangle(124,191,172,199)",
                    "Rectangle(269,16,279,26)", "Rectangle(18,16,28,26)", "MoveTo(-7,-7)"});
    // The anchor is a pie of radius 24 around the hub (124..172 by 167..215) with a stem from 191
    // down to 199. It is followed by the high lamp on the right and the low lamp on the left.
    ASSERT_GE(Tail.back(), 0) << "cover, anchor, lamps and rendered event in order";
    // The cover strips start right after the needle and come back to back.
    EXPECT_EQ(Tail[0], static_cast<int>(Cap) + 2);
    EXPECT_EQ(Tail[3], Tail[0] + 3);
    EXPECT_NE(L[Tail[0]].find("brush=8000000F/solid"), std::string::npos) << L[Tail[0]];
    EXPECT_NE(L[Tail[6]].find("brush=00808080/solid"), std::string::npos) << "high lamp dark";
    EXPECT_NE(L[Tail[7]].find("brush=00808080/solid"), std::string::npos) << "low lamp dark";
    ASSERT_LT(Tail.back() + 1, static_cast<int>(L.size())) << "the frame follows the rendered event";
    // After the rendered event, only line drawing remains, for the frame.
    for (size_t i = Tail.back() + 1; i < L.size(); ++i)
        EXPECT_TRUE(StartsWith(L[i], "MoveTo") || StartsWith(L[i], "LineTo") || StartsWith(L[i], "Polyline")) << L[i];
    // Exactly one polygon is drawn, the needle.
    EXPECT_EQ(Count(L, "Polygon("), 1);
}

TEST_F(PlacedMeter, LabelHandlerSeesEveryLabelAndMayChangeIt) {
    struct Seen {
        std::string Text;
        Point At;
    };
    std::vector<Seen> Got;
    // The handler gets the label text by reference, together with the corner it will be written
    // at. An emptied text is not written. A changed text is written at a corner recomputed for its
    // own width.
    M.OnBeforeDrawScaleLabel = [&](Object*, Canvas&, std::string& S, int X, int Y) {
        Got.push_back({S, {X, Y}});
        if (S == "0.4") S.clear();
        if (S == "1.0") S = "full scale";
    };
    const Log L = Paint();
    ASSERT_EQ(Got.size(), 6u);
    // stod turns each label back into its value, so every reported corner can be checked against
    // LabelCorner.
    for (const Seen& s : Got) EXPECT_EQ(s.At, LabelCorner(M, std::stod(s.Text), s.Text)) << s.Text;
    EXPECT_EQ(TextsWritten(L), (std::vector<std::string>{"0.0", "0.2", "0.6", "0.8", "full scale"}));
    EXPECT_GE(Find(L, TextOutCall(LabelCorner(M, 1, "full scale"), "full scale")), 0);
    EXPECT_GE(Find(L, PointCall("LineTo", Polar(M, 0.4, 175 - 8))), 0) << "the tick of the emptied label stays";
}

TEST_F(PlacedMeter, NeedleHandlerShadowAndSecondaryNeedle) {
    TNeedleLayout& N = M.NeedleLayout();
    N.SetShadowDx(3);
    N.SetShadowDy(2);
    N.SetShadowColor(0x404040);
    M.SetValue(0.5);
    // The shadow is the needle polygon shifted by (−3, −2). It is filled with the shadow colour
    // and drawn right before the needle.
    const std::string Needle = PolygonCall(NeedleOf(M, 0.5, N));
    const std::string Shadow = PolygonCall(NeedleOf(M, 0.5, N), -3, -2);
    Log L = Paint();
    const int S = Find(L, Shadow);
    ASSERT_GE(S, 0);
    EXPECT_NE(L[S].find("brush=00404040/solid"), std::string::npos) << L[S];
    EXPECT_EQ(Call(L[S + 1]), Needle);

    bool Initial = true;
    // Drawn comes in as false. Setting it to true suppresses every polygon, the shadow included,
    // while the cover and later steps still run.
    M.OnBeforeDrawNeedle = [&](Object*, Canvas& C, bool& Drawn) {
        Initial = Drawn;
        C.MoveTo(-5, -5);
        Drawn = true;
    };
    L = Paint();
    EXPECT_FALSE(Initial);
    EXPECT_EQ(Count(L, "Polygon("), 0);
    EXPECT_GE(Find(L, "Rectangle(0,0,9,209)", Find(L, "MoveTo(-5,-5)")), 0) << "the cover is drawn all the same";
    // A handler's wide pen does not leak into the steps after it.
    M.OnBeforeDrawNeedle = [](Object*, Canvas& C, bool&) { C.Pen().SetWidth(5); };
    // The handler widens the pen, and the paint that follows must not carry that width over.
    L = Paint();
    const int Cover = Find(L, "Rectangle(0,0,9,209)");
    ASSERT_GE(Cover, 0);
    // The cover is drawn with pen width 1 again.
    EXPECT_NE(L[Cover].find("/1/solid/copy"), std::string::npos) << L[Cover];

    // The secondary needle goes first, in its own layout, before the handler.
    M.OnBeforeDrawNeedle = [](Object*, Canvas& C, bool&) { C.MoveTo(-5, -5); };
    // The order is: the secondary needle in its own colour, then the handler, then the shadow and
    // the main needle.
    M.NeedleLayoutSec().SetVisible(true);
    M.NeedleLayoutSec().SetColorBody(0xFF0000);
    M.SetValueSec(0.8);
    L = Paint();
    const std::string Second = PolygonCall(NeedleOf(M, 0.8, M.NeedleLayoutSec()));
    const std::vector<int> At = InOrder(L, {Second, "MoveTo(-5,-5)", Shadow, Needle});
    ASSERT_GE(At.back(), 0);
    EXPECT_NE(L[At[0]].find("brush=00FF0000/solid"), std::string::npos) << L[At[0]];
}

TEST_F(PlacedMeter, LogarithmicLabels) {
    // The max is set first, so the min is never raised onto the old max of 1.
    M.SetMeterMaxValue(1000);
    M.SetMeterMinValue(1);
    M.SetLogarithmic(true);
    // These are the 1-2-5 labels per decade, each with the default one decimal place.
    EXPECT_EQ(TextsWritten(Paint()), (std::vector<std::string>{"1.0", "2.0", "5.0", "10.0", "20.0", "50.0", "100.0",
                                                                "200.0", "500.0", "1000.0"}));
    // 2..8 spans less than a decade, so the labels follow the linear step of 1.
    M.SetMeterMaxValue(8);
    M.SetMeterMinValue(2);
    const Log L = Paint();
    EXPECT_EQ(TextsWritten(L), (std::vector<std::string>{"2.0", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0"}));
    EXPECT_GE(Find(L, TextOutCall(LabelCorner(M, 4, "4.0"), "4.0")), 0) << "4 sits on top of a 2..8 log scale";
}

TEST_F(PlacedMeter, AnchorDiscOnCircularLayouts) {
    // A 300° dial gets a full disc of radius 24 as its anchor, drawn after the cover, and no pie
    // at all.
    M.SetMeterLayout(mlCirc300);
    const TMeterGeometry G = M.Geometry();
    const Log L = Paint();
    const std::string Disc = "Ellipse(" + std::to_string(G.Cx - 24) + "," + std::to_string(G.Cy - 24) + "," +
                             std::to_string(G.Cx + 24) + "," + std::to_string(G.Cy + 24) + ")";
    EXPECT_GT(Find(L, Disc), Find(L, "Rectangle(0,199,297,209)"));
    EXPECT_EQ(Count(L, "Pie("), 0);
}

// ---------------------------------------------------------------------------------------------
// Pixels

TEST_F(PlacedMeter, FrameLampAndCoverPixels) {
    const struct {
        TFrameStyle Style;
        TColor TopLeft, BottomRight;
    } Frames[] = {{fsRaised, 0xFFFFFF, 0x808080}, {fsLowered, 0x808080, 0xFFFFFF}};
    // A raised frame lights the top and left edges and shades the bottom and right, and a lowered
    // frame swaps them.
    for (const auto& f : Frames) {
        M.SetFrameStyle(f.Style);
        EXPECT_EQ(Px(0, 100), f.TopLeft) << int(f.Style);
        EXPECT_EQ(Px(150, 0), f.TopLeft) << int(f.Style);
        EXPECT_EQ(Px(296, 100), f.BottomRight) << int(f.Style);
        EXPECT_EQ(Px(150, 208), f.BottomRight) << int(f.Style);
    }
    // (4,100) lies in the left cover strip, which defaults to the button face colour.
    EXPECT_EQ(Px(4, 100), ResolveColor(clBtnFace));
    M.SetColorCover(0x00AA5500);
    EXPECT_EQ(Px(4, 100), 0x00AA5500u);

    // The pixels tested are the centres of the lamp rectangles 269..279 and 18..28 by 16..26. A
    // value of 1 lights the high lamp and a value of 0 lights the low one.
    M.SetValue(5);
    EXPECT_EQ(Px(274, 21), 0x0000FFu) << "high lamp lit";
    EXPECT_EQ(Px(23, 21), 0x808080u) << "low lamp dark";
    M.SetValue(0);
    EXPECT_EQ(Px(274, 21), 0x808080u);
    EXPECT_EQ(Px(23, 21), 0x0000FFu);
}

// ---------------------------------------------------------------------------------------------
// Images

class MeterImages : public PlacedMeter {
protected:
    test::ScratchDir Dir;
    std::string Bmp = Dir.File("bk.bmp"), Png = Dir.File("anchor.png"), Junk = Dir.File("junk.bmp");

    // These files give one readable bitmap, one readable PNG, and one file with an image name that
    // cannot be read as an image.
    MeterImages() {
        Bitmap B(30, 20);
        B.Canvas().Brush().SetColor(clRed);
        B.Canvas().FillRect(Rect{0, 0, 30, 20});
        B.SaveToFile(Bmp);
        Bitmap A(15, 11);
        A.SaveToFile(Png, ImageFileFormat::Png);
        std::ofstream(Junk) << "not an image at all";
    }
};

TEST_F(MeterImages, BackgroundFillModes) {
    // In the default fill mode the image is drawn once, unscaled, at the origin, after the
    // background rectangle, so (20,12) lies inside it.
    M.SetBackGroundImg(Bmp);
    EXPECT_EQ(M.BackGroundImg(), Bmp);
    Log L = Paint();
    ASSERT_GE(L.size(), 2u);
    EXPECT_EQ(Call(L[0]), "Rectangle(0,0,297,209)");
    EXPECT_NE(L[0].find("pen=00000000"), std::string::npos) << L[0];
    EXPECT_NE(L[0].find("brush=00FFFFFF/solid"), std::string::npos) << L[0];
    EXPECT_EQ(Call(L[1]), "Draw(0,0,30x20)");
    EXPECT_EQ(Px(20, 12), clRed);

    M.SetBkgndFillMode(bfStretch);
    L = Paint();
    EXPECT_EQ(Call(L[0]), "DrawStretched(0,0,297,209,30x20)");

    // The tiles start at x = 0..270, giving 10 columns, and y = 0..200, giving 11 rows, for 110
    // draws. Sorting makes the check independent of the tile order.
    M.SetBkgndFillMode(bfTile);
    L = Paint();
    Log Tiles, Want;
    for (const std::string& e : L)
        if (StartsWith(e, "Draw(")) Tiles.push_back(Call(e));
    for (int x = 0; x < 297; x += 30)
        for (int y = 0; y < 209; y += 20) {
            std::string w = PointCall("Draw", {x, y});
            Want.push_back(w.insert(w.size() - 1, ",30x20"));
        }
    std::sort(Tiles.begin(), Tiles.end());
    std::sort(Want.begin(), Want.end());
    EXPECT_EQ(Want.size(), 110u);  // (296 div 30 + 1) x (208 div 20 + 1)
    EXPECT_EQ(Tiles, Want);
}

TEST_F(MeterImages, UnreadableOrMissingBackground) {
    // An unreadable file throws EImageError and leaves no path. A missing file set after a good
    // one clears the path without throwing, and painting falls back to the plain dial.
    EXPECT_THROW(M.SetBackGroundImg(Junk), EImageError);
    EXPECT_EQ(M.BackGroundImg(), "");
    M.SetBackGroundImg(Bmp);
    M.SetBackGroundImg(Dir.File("missing.bmp"));
    EXPECT_EQ(M.BackGroundImg(), "");
    EXPECT_EQ(Count(Paint(), "Draw("), 0) << "back to the plain dial";

    // After loading a stored form the unreadable file is dropped without an error.
    M.BeginLoading();
    // While loading, the path is only stored. Loaded then drops the unreadable file without
    // throwing.
    M.SetBackGroundImg(Junk);
    EXPECT_NO_THROW(M.Loaded());
    EXPECT_EQ(M.BackGroundImg(), "");
}

TEST_F(MeterImages, AnchorImageReplacesTheDisc) {
    M.SetAnchorImage(Png);
    EXPECT_EQ(M.AnchorImage(), Png);
    Log L = Paint();
    // The anchor image is centred on the hub: 148 − 15/2 = 141 and 191 − 11/2 = 186. It is drawn
    // after the cover and replaces the pie.
    EXPECT_GT(Find(L, "Draw(141,186,15x11)"), Find(L, "Rectangle(0,199,297,209)"));
    EXPECT_EQ(Count(L, "Pie("), 0);

    // Unlike the background, an unreadable anchor image does not throw: the path is cleared and
    // the pie comes back.
    EXPECT_NO_THROW(M.SetAnchorImage(Junk));
    EXPECT_EQ(M.AnchorImage(), "");
    L = Paint();
    EXPECT_EQ(Count(L, "Draw("), 0);
    EXPECT_GE(Find(L, "Pie(124,167,172,215,297,191,0,191)"), 0);
}

// ---------------------------------------------------------------------------------------------
// Mouse

TEST(MeterMouse, MoveReportsTheValueUnderTheMouseAfterOnMouseMove) {
    Form F;
    F.SetBounds(0, 0, 400, 300);
    TMeter M;
    M.SetParent(&F);
    // Form coordinates are the meter's coordinates plus its position (50,40), and OnMouseMove
    // receives meter coordinates.
    M.SetBounds(50, 40, 297, 209);
    std::vector<std::string> Got;
    M.OnMouseMove = [&](Object*, KeyModifiers, int X, int Y) { Got.push_back(PointCall("move", {X, Y})); };
    M.OnMouseMoveInMeter = [&](Object* S, bool Within, KeyModifiers Shift, double V) {
        Got.push_back(std::string(S == &M ? "meter" : "wrong sender") + (Within ? " in " : " out ") +
                      std::to_string(V) + (Shift.has(KeyModifier::Ctrl) ? " ctrl" : ""));
    };
    double Near = 0;
    // Near is computed beforehand from meter coordinates, so the reported value can be compared
    // exactly.
    ASSERT_TRUE(M.ConvertPixelToValue(188, 131, Near));
    // Each move fires OnMouseMove first, then OnMouseMoveInMeter with the inside flag, the
    // modifiers and the value. Below the hub the move counts as outside and reports 0.
    F.MouseMove(KeyModifiers{KeyModifier::Ctrl}, 50 + 148, 40 + 191);  // the hub
    F.MouseMove({}, 50 + 188, 40 + 131);                     // near the maximum
    F.MouseMove({}, 50 + 148, 40 + 200);                     // below the hub
    EXPECT_EQ(Got, (std::vector<std::string>{"move(148,191)", "meter in 0.500000 ctrl", "move(188,131)",
                                             "meter in " + std::to_string(Near), "move(148,200)",
                                             "meter out 0.000000"}));
    EXPECT_GT(Near, 0.8);
}

// ---------------------------------------------------------------------------------------------
// Ranges and sizes that once hung or broke painting

TEST_F(PlacedMeter, HugeValuesWithATinySpanPaint) {
    // At 1e16, neighbouring doubles are 2 apart, so 1e16+2..1e16+4 spans a single gap between
    // representable values. Painting must still finish with a needle and at most 6 labels.
    M.SetMeterNrTicks(2);
    M.SetMeterMaxValue(1e16 + 4);
    M.SetMeterMinValue(1e16 + 2);
    // This confirms the min survived the setters' range repairs.
    ASSERT_EQ(M.MeterMinValue(), 1e16 + 2);
    const Log L = Paint();
    EXPECT_GE(Find(L, "Polygon("), 0);
    EXPECT_LE(TextsWritten(L).size(), 6u);
}

TEST_F(PlacedMeter, TooSmallControlOnlyFills) {
    M.SetColor(0x123456);
    // With a radius at or below zero, painting only fills the control with its colour.
    M.SetBounds(0, 0, 20, 20);
    EXPECT_LE(M.Geometry().Radius, 0);
    EXPECT_EQ(Paint(), (Log{"FillRect(0,0,20,20) brush=00123456/solid"}));
}

// Every layout, at the default size and at 600 x 420, writes its labels inside the rims (with the
// maximum's label the widest: 100.0 on a 0..100 scale), and a full-circle hub stays inside too.
TEST(MeterLayouts, LabelsAndHubStayInsideTheRims) {
    const TMeterLayout Layouts[] = {mlCirc90, mlCirc120, mlCirc180, mlCirc270, mlCirc300, mlCirc360};
    const int Sizes[][2] = {{297, 209}, {600, 420}};
    for (const auto& Size : Sizes)
        for (TMeterLayout Layout : Layouts) {
            TMeter M;
            M.SetBounds(0, 0, Size[0], Size[1]);
            // A range of 0..100 in 10 steps writes 11 labels, the widest being the maximum's
            // "100.0".
            M.SetMeterLayout(Layout);
            M.SetMeterMaxValue(100);
            M.SetMeterNrTicks(10);
            RecordingCanvas& R = M.Surface().StartRecording();
            R.ClearLog();
            M.Repaint();
            const std::string Where = "layout " + std::to_string(int(Layout)) + " at " + std::to_string(Size[0]);
            int Labels = 0;
            for (const std::string& e : R.Log()) {
                if (!StartsWith(e, "DrawText(")) continue;
                int X = 0, Y = 0;
                // The text corner is parsed from the entry, and its extent in the meter's font
                // gives the label's box.
                ASSERT_EQ(std::sscanf(e.c_str(), "DrawText(%d,%d,", &X, &Y), 2) << e;
                const size_t a = e.find('"'), b = e.find("\")");
                const Point Ext = Extent(M.Font(), e.substr(a + 1, b - a - 1));
                EXPECT_GE(X, M.RimSide()) << Where << ": " << e;
                EXPECT_LE(X + Ext.X, Size[0] - M.RimSide()) << Where << ": " << e;
                EXPECT_GE(Y, M.RimTop()) << Where << ": " << e;
                EXPECT_LE(Y + Ext.Y, Size[1] - M.RimBottom()) << Where << ": " << e;
                ++Labels;
            }
            EXPECT_GE(Labels, 11) << Where;
            const TMeterGeometry& G = M.Geometry();
            // Only the layouts from mlCirc270 on in the enum raise the hub above the bottom (Cy
            // 119, 110 and 104 at the default size), so only for them must the anchor fit between
            // the rims.
            if (Layout >= mlCirc270) {
                EXPECT_GE(G.Cx - M.AnchorSize(), M.RimSide()) << Where;
                EXPECT_GE(G.Cy - M.AnchorSize(), M.RimTop()) << Where;
                EXPECT_LE(G.Cy + M.AnchorSize(), Size[1] - M.RimBottom()) << Where;
            }
            M.Surface().StopRecording();
        }
}
