// ZEL_meter: layout parameters, tick steps, labels, conversions and TNeedleLayout.
#include <zel/ZEL_meter.h>

#include <gtest/gtest.h>

#include "test_support.h"

#include <array>
#include <cmath>
#include <sstream>
#include <limits>
#include <string>
#include <vector>

using namespace zel;

namespace {

// The pixel numbers expected in these tests are worked out for a 297 × 209 control, so changing
// this size changes nearly every expectation below.
constexpr int kDefaultWidth = 297;
constexpr int kDefaultHeight = 209;

// The 90° dial at the default size with default rims. Its hub (148,191) and radius 175 are the
// numbers the hand-traced pixel checks below start from.
TMeterGeometry PlacedDefault() { return MeterGeometry(mlCirc90, kDefaultWidth, kDefaultHeight, TMeterRims{}); }

// Keeps only the values so that tick lists can be compared as plain numbers.
std::vector<double> Values(const std::vector<TMeterTick>& Ticks) {
    std::vector<double> v;
    for (const TMeterTick& t : Ticks) v.push_back(t.Value);
    return v;
}

} // namespace

// Cx 148 is 297/2 with the half dropped, and the hub sits 209 − 191 = 18 pixels above the bottom
// edge.
TEST(MeterLayout, PlacedDefaultMeter) {
    const TMeterGeometry G = PlacedDefault();
    EXPECT_EQ(G.Sweep, 90);
    EXPECT_DOUBLE_EQ(G.Radius, 175);
    EXPECT_EQ(G.Cx, 148);
    EXPECT_EQ(G.Cy, 191);
}

TEST(MeterLayout, EachLayoutAtTheDefaultSize) {
    struct Case {
        TMeterLayout Layout;
        int Sweep;
        double Radius;
        int Cy;
    };
    // The radii are written as the expressions they are derived from. EXPECT_DOUBLE_EQ allows only
    // a few ulps, so MeterGeometry must reach the same doubles. The hub moves up from 191 only for
    // the sweeps of 270° and more.
    const Case Cases[] = {
        {mlCirc90, 90, 175, 191},
        {mlCirc120, 120, 130.5 * 1.1547, 191},
        {mlCirc180, 180, 130.5, 191},
        {mlCirc270, 270, 175 / 1.7071, 119},
        {mlCirc300, 300, 175 / 1.866, 110},
        {mlCirc360, 360, 87.5, 104},
    };
    // Cx is 148 for every layout, so only the radius and the vertical placement depend on the
    // sweep.
    for (const Case& c : Cases) {
        const TMeterGeometry G = MeterGeometry(c.Layout, kDefaultWidth, kDefaultHeight, TMeterRims{});
        EXPECT_EQ(G.Sweep, c.Sweep);
        EXPECT_DOUBLE_EQ(G.Radius, c.Radius) << "layout " << int(c.Layout);
        EXPECT_EQ(G.Cx, 148);
        EXPECT_EQ(G.Cy, c.Cy) << "layout " << int(c.Layout);
    }
}

// Every layout keeps its arc inside the rims with 8 pixels to spare at the sizes we ship.
TEST(MeterLayout, ArcStaysInsideTheRims) {
    const TMeterRims Rims;
    const TMeterLayout Layouts[] = {mlCirc90, mlCirc120, mlCirc180, mlCirc270, mlCirc300, mlCirc360};
    const int Sizes[][2] = {{297, 209}, {600, 420}};
    for (const auto& Size : Sizes) {
        for (TMeterLayout L : Layouts) {
            const TMeterGeometry G = MeterGeometry(L, Size[0], Size[1], Rims);
            ASSERT_GT(G.Radius, 0);
            // Sample the arc densely, including its ends.
            for (int i = 0; i <= 360; ++i) {
                // t runs from the start angle 90 + Sweep/2 down to 90 − Sweep/2 in 361 samples,
                // converted to radians with acos(−1) as π. For example, a 90° sweep runs from 135°
                // to 45°.
                const double t = (90 + G.Sweep / 2.0 - G.Sweep * i / 360.0) * std::acos(-1.0) / 180;
                const double x = G.Cx + G.Radius * std::cos(t);
                // The sine is subtracted because screen y grows downward, so points above the hub
                // get smaller y.
                const double y = G.Cy - G.Radius * std::sin(t);
                EXPECT_GE(x, Rims.Side) << "layout " << int(L);
                EXPECT_LE(x, Size[0] - Rims.Side) << "layout " << int(L);
                EXPECT_GE(y, Rims.Top) << "layout " << int(L);
                EXPECT_LE(y, Size[1] - Rims.Bottom) << "layout " << int(L);
            }
        }
    }
}

TEST(MeterLayout, TooSmallControlGivesNoRadius) {
    // A radius at or below zero marks a control too small for a dial. The second case shows that a
    // tall but narrow control is too small for the full circle.
    EXPECT_LE(MeterGeometry(mlCirc90, 20, 20, TMeterRims{}).Radius, 0);
    EXPECT_LE(MeterGeometry(mlCirc360, 20, 200, TMeterRims{}).Radius, 0);
}

TEST(MeterTicks, StepsForTheListedRanges) {
    struct Case {
        double Lo, Hi;
        int N;
        double Step, First;
        int Minor;
    };
    // Every step in the table is 1, 2 or 5 times a power of ten. A step led by 2 splits into 4
    // minor intervals, and a step led by 1 or 5 splits into 5. A reversed range gives a negative
    // step that starts at Lo. First is the first multiple of Step at or above Lo, so 0.05..1
    // starts at 0.2.
    const Case Cases[] = {
        {0, 1, 3, 0.2, 0, 4},   {0, 100, 3, 20, 0, 4}, {0, 60, 3, 10, 0, 5}, {0, 10, 2, 2, 0, 4},
        {0, 4, 2, 1, 0, 5},     {0, 1, 10, 0.1, 0, 5}, {-1, 1, 3, 0.5, -1, 5},
        {1, 0, 3, -0.2, 1, 4},  {0.05, 1, 3, 0.2, 0.2, 4},
    };
    for (const Case& c : Cases) {
        const TMeterTickStep T = MeterTickStep(c.Lo, c.Hi, c.N);
        // The tolerance is there because steps such as 0.2 are computed and not exact in binary.
        EXPECT_NEAR(T.Step, c.Step, 1e-12) << c.Lo << ".." << c.Hi << " N=" << c.N;
        EXPECT_NEAR(T.First, c.First, 1e-12) << c.Lo << ".." << c.Hi << " N=" << c.N;
        EXPECT_EQ(T.MinorIntervals, c.Minor) << c.Lo << ".." << c.Hi << " N=" << c.N;
    }
}

TEST(MeterTicks, DefaultMeterMajorTicksAndLabels) {
    const std::vector<TMeterTick> Ticks = MeterMajorTicks(TMeterScale{}, 3);
    std::vector<std::string> Labels;
    // With one decimal place, values that drift through repeated addition still print as the
    // expected labels.
    for (const TMeterTick& t : Ticks) Labels.push_back(MeterLabelText(t.Value, 1));
    EXPECT_EQ(Labels, (std::vector<std::string>{"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}));
}

TEST(MeterTicks, MinorTicksFillTheStepsBetweenMajors) {
    const TMeterScale Scale{0, 1, false};
    // The first minor tick lies a quarter step above 0, at 0.05, and the last lies a quarter step
    // below 1, at 0.95.
    const std::vector<double> Minor = MeterMinorTicks(Scale, MeterTickStep(0, 1, 3));
    ASSERT_EQ(Minor.size(), 15u); // 5 steps of 4 intervals: 3 minors each
    EXPECT_NEAR(Minor.front(), 0.05, 1e-12);
    EXPECT_NEAR(Minor.back(), 0.95, 1e-12);
}

// The old stepping loops could hang; each of these must end quickly with few or no ticks.
TEST(MeterTicks, DegenerateRangesEnd) {
    // A zero span yields a zero step instead of a division by zero.
    EXPECT_EQ(MeterTickStep(3, 3, 3).Step, 0);
    EXPECT_TRUE(MeterMajorTicks(TMeterScale{3, 3, false}, 3).empty());
    EXPECT_TRUE(MeterMinorTicks(TMeterScale{3, 3, false}, MeterTickStep(3, 3, 3)).empty());
    // 1e20 and the next double above it are one ulp apart, so any step derived from that span and
    // 21 ticks is smaller than the spacing of doubles there.
    const double Big = 1e20;
    const double Next = std::nextafter(Big, 2 * Big);
    const TMeterScale Tiny{Big, Next, false};
    // 44 is the bound these tests hold any tick list to.
    EXPECT_LE(MeterMajorTicks(Tiny, 21).size(), 44u);
    const double Inf = std::numeric_limits<double>::infinity();
    // Subtracting −1e308 from 1e308 exceeds the largest double and gives infinity, so this range
    // behaves like the infinite one above it but may still yield a few ticks.
    EXPECT_TRUE(MeterMajorTicks(TMeterScale{-Inf, Inf, false}, 3).empty());
    EXPECT_TRUE(MeterMajorTicks(TMeterScale{-1e308, 1e308, false}, 3).size() <= 8u);
    // Even a tick count of INT_MAX must produce a bounded list.
    EXPECT_LE(MeterMajorTicks(TMeterScale{0, 1, false}, std::numeric_limits<int>::max()).size(), 44u);
}

TEST(MeterTicks, LogarithmicDecades) {
    // Only the 1, 2 and 5 multiples of each power of ten carry labels. The remaining integer
    // multiples are unlabelled ticks.
    const std::vector<TMeterTick> Ticks = MeterMajorTicks(TMeterScale{1, 1000, true}, 3);
    std::vector<double> Labelled;
    for (const TMeterTick& t : Ticks)
        if (t.Labelled) Labelled.push_back(t.Value);
    const std::vector<double> WantLabels = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
    ASSERT_EQ(Labelled.size(), WantLabels.size());
    // The tolerance is relative because the values grow by decades.
    for (size_t i = 0; i < WantLabels.size(); ++i) EXPECT_NEAR(Labelled[i], WantLabels[i], 1e-9 * WantLabels[i]);
    EXPECT_EQ(Ticks.size(), 28u); // 1..9, 10..90, 100..900, 1000
}

TEST(MeterTicks, LogarithmicBelowADecadeUsesTheLinearStep) {
    // 2..8 spans less than a decade, so the ticks fall back to the linear step of 1 and give seven
    // values, 2 through 8.
    const std::vector<double> V = Values(MeterMajorTicks(TMeterScale{2, 8, true}, 3));
    ASSERT_EQ(V.size(), 7u);
    for (size_t i = 0; i < V.size(); ++i) EXPECT_NEAR(V[i], 2.0 + static_cast<double>(i), 1e-12);
    // Placed logarithmically: 4 is the geometric middle of 2..8.
    EXPECT_NEAR(MeterValueAngle(TMeterScale{2, 8, true}, 90, 4), 90, 1e-12);
}

TEST(MeterTicks, LabelText) {
    EXPECT_EQ(MeterLabelText(0.5, 1), "0.5");
    EXPECT_EQ(MeterLabelText(-12, 2), "-12.00");
    EXPECT_EQ(MeterLabelText(20, 0), "20");
    EXPECT_EQ(MeterLabelText(0.6000000000000001, 1), "0.6");
    // Rounding errors below zero and values that round to zero never read "-0".
    EXPECT_EQ(MeterLabelText(-0.3 + 3 * 0.1, 1), "0.0");
    EXPECT_EQ(MeterLabelText(-0.04, 1), "0.0");
    // −0.05 keeps its sign because it rounds away from zero to −0.1, not to zero.
    EXPECT_EQ(MeterLabelText(-0.05, 1), "-0.1");
}

TEST(MeterConvert, AnglesOfTheScaleEnds) {
    const TMeterScale Scale;
    // Angles are in degrees counter-clockwise from the positive x axis. The scale starts at 90 +
    // Sweep/2 and ends at 90 − Sweep/2, so on 90° the values 0 and 1 map to 135 and 45, and on
    // 300° to 240 and −60.
    EXPECT_DOUBLE_EQ(MeterValueAngle(Scale, 90, 0), 135);
    EXPECT_DOUBLE_EQ(MeterValueAngle(Scale, 90, 1), 45);
    EXPECT_DOUBLE_EQ(MeterValueAngle(Scale, 300, 0), 240);
    EXPECT_DOUBLE_EQ(MeterValueAngle(Scale, 300, 1), -60);
    // MeterNeedleAngle does not return the same numbers as MeterValueAngle. These checks pin 135
    // below the range, 225 above it, and 180 for an empty range.
    EXPECT_DOUBLE_EQ(MeterNeedleAngle(Scale, 90, -5), 135);
    EXPECT_DOUBLE_EQ(MeterNeedleAngle(Scale, 90, 5), 225);
    EXPECT_DOUBLE_EQ(MeterNeedleAngle(TMeterScale{2, 2, false}, 90, 2), 180);
}

TEST(MeterConvert, ValueToPixelOnThePlacedDefaultMeter) {
    const TMeterGeometry G = PlacedDefault();
    const TMeterScale Scale;
    // Percent is a share of the radius. Value 0 at 135° and 100% gives 148 + 175·cos 135° ≈ 24.3
    // and 191 − 175·sin 135° ≈ 67.3, which round to (24,67). At 0% the point lands on the hub.
    EXPECT_EQ(MeterValueToPixel(G, Scale, 0, 100), (Point{24, 67}));
    EXPECT_EQ(MeterValueToPixel(G, Scale, 1, 100), (Point{272, 67}));
    EXPECT_EQ(MeterValueToPixel(G, Scale, 0.5, 100), (Point{148, 16}));
    EXPECT_EQ(MeterValueToPixel(G, Scale, 0.5, 0), (Point{148, 191}));
}

TEST(MeterConvert, PixelToValue) {
    const TMeterGeometry G = PlacedDefault();
    const TMeterScale Scale;
    double V = -1;
    // The hub itself reads as the middle value, 0.5.
    EXPECT_TRUE(MeterPixelToValue(G, Scale, G.Cx, G.Cy, V));
    EXPECT_DOUBLE_EQ(V, 0.5);
    // A point below the hub lies outside the dial. The call returns false and sets V to 0 instead
    // of leaving it at −1.
    EXPECT_FALSE(MeterPixelToValue(G, Scale, G.Cx, G.Cy + 20, V));
    EXPECT_EQ(V, 0);
    // (Cx − 50, Cy − 50) lies on the 135° ray, which is where the scale starts, so it reads 0.
    EXPECT_TRUE(MeterPixelToValue(G, Scale, G.Cx - 50, G.Cy - 50, V));
    EXPECT_NEAR(V, 0, 1e-12);
    // Round trip through the pixel of a value, on a linear and a logarithmic scale.
    for (const TMeterScale& S : {TMeterScale{0, 1, false}, TMeterScale{1, 1000, true}}) {
        // 31.6227766 is √1000, the logarithmic middle of 1..1000. The tolerance of 0.01 in
        // relative position absorbs the pixel rounding in between.
        const double Want = S.Logarithmic ? 31.6227766 : 0.3;
        const Point P = MeterValueToPixel(G, S, Want, 100);
        ASSERT_TRUE(MeterPixelToValue(G, S, P.X, P.Y, V));
        EXPECT_NEAR(MeterRelativePosition(S, V), MeterRelativePosition(S, Want), 0.01);
    }
}

TEST(MeterConvert, LabelCentres) {
    const TMeterGeometry G = PlacedDefault();
    // The expected centres fit a point pulled in from the radius by the first offset horizontally
    // and the second vertically. At 135°, (175 − 30)·cos ≈ −102.5 gives x = 45, and (175 − 25)·sin
    // ≈ 106.1 gives y = 85. Straight up, 191 − 150 = 41.
    EXPECT_EQ(MeterLabelCentre(G, 135, 30, 25), (Point{45, 85}));
    EXPECT_EQ(MeterLabelCentre(G, 90, 30, 25), (Point{148, 41}));
    // The distance here is in pixels, not a percent: 100 pixels at 45° is (148 + 70.7, 191 − 70.7)
    // ≈ (219,120).
    EXPECT_EQ(MeterPolarPoint(G, 45, 100), (Point{219, 120}));
}

TEST(MeterNeedle, PolygonOfAnUprightNeedle) {
    const TMeterGeometry G = PlacedDefault();
    TNeedleLayout L;
    using P = std::array<Point, 7>;
    // The seven points are: a head corner, the tip at (148,20), the other head corner, the stem
    // top 20 below the tip, and the stem corners at the hub and back. At thickness 0 the stem
    // corners on each side coincide.
    EXPECT_EQ(MeterNeedlePolygon(G, 90, L),
              (P{Point{153, 39}, {148, 20}, {143, 39}, {148, 40}, {148, 191}, {148, 191}, {148, 40}}));
    // Thickness 4 splits evenly about the centre line, giving a stem from x = 146 to x = 150.
    L.SetThickness(4);
    L.SetPercentNeedleLength(50); // tip at 191 - 85.5: the half rounds to the even 106
    EXPECT_EQ(MeterNeedlePolygon(G, 90, L),
              (P{Point{153, 125}, {148, 106}, {143, 125}, {146, 126}, {146, 191}, {150, 191}, {150, 126}}));
}

TEST(NeedleLayout, DefaultsAndClamps) {
    TNeedleLayout L;
    EXPECT_EQ(L.ColorBody(), 0xC0C0C0u);
    EXPECT_EQ(L.ColorOutline(), 0u);
    EXPECT_EQ(L.HeadSize(), 20);
    EXPECT_EQ(L.HeadAngle(), 30);
    EXPECT_EQ(L.HeadMidLeng(), 20);
    EXPECT_EQ(L.Thickness(), 0);
    EXPECT_EQ(L.PercentNeedleLength(), 100);
    EXPECT_EQ(L.ShadowColor(), 0x808080u);
    EXPECT_TRUE(L.Visible());
    EXPECT_FALSE(TNeedleLayout(false).Visible());
    // HeadAngle is clamped into 0..180, and PercentNeedleLength is clamped to at most 100.
    L.SetHeadAngle(200);
    EXPECT_EQ(L.HeadAngle(), 180);
    L.SetHeadAngle(-5);
    EXPECT_EQ(L.HeadAngle(), 0);
    L.SetPercentNeedleLength(150);
    EXPECT_EQ(L.PercentNeedleLength(), 100);
}

TEST(NeedleLayout, OnChangeOnlyOnChangeAndAssignCopies) {
    TNeedleLayout L;
    int Calls = 0;
    Object* Seen = nullptr;
    L.OnChange = [&](Object* Sender) {
        ++Calls;
        Seen = Sender;
    };
    // Setting HeadSize to its current 20, and setting a length that clamps to the current 100, are
    // not changes, so OnChange stays silent.
    L.SetHeadSize(20);
    L.SetPercentNeedleLength(120); // clamps to the current 100
    EXPECT_EQ(Calls, 0);
    L.SetThickness(3);
    EXPECT_EQ(Calls, 1);
    EXPECT_EQ(Seen, &L);

    TNeedleLayout Other(false);
    Other.SetColorBody(0xFF);
    Other.SetShadowDx(2);
    // Assign copies the settings checked below, including Visible = false and thickness 0, and
    // fires L's OnChange once for the whole copy.
    L.Assign(Other);
    EXPECT_EQ(Calls, 2);
    EXPECT_EQ(L.ColorBody(), 0xFFu);
    EXPECT_EQ(L.ShadowDx(), 2);
    EXPECT_EQ(L.Thickness(), 0);
    EXPECT_FALSE(L.Visible());
    // Assign leaves the source's handler untouched, so Other still has no OnChange.
    EXPECT_FALSE(static_cast<bool>(Other.OnChange));
}

// Conversions against numpy (tools/gen_meter_conversion_fixture.py): pixels exact, values to a
// relative 1e-12, on four dials (the placed default meter, a 300° dial, a logarithmic 270° dial
// and an inverted full circle).
TEST(MeterConvert, AgreeWithAnIndependentComputation) {
    TMeterGeometry G;
    TMeterScale S;
    int Checked = 0;
    // A "dial" line replaces the geometry and scale that the "v2p" and "p2v" lines after it use,
    // so the order of the fixture lines matters.
    for (const test::FixtureLine& Fixture : test::ReadFixtureLines("gui/gauges/data/meter_conversions.txt")) {
        const std::string& Line = Fixture.Text;
        std::istringstream L(Line);
        std::string Kind;
        L >> Kind;
        if (Kind == "dial") {
            int Log = 0;
            L >> G.Sweep >> G.Radius >> G.Cx >> G.Cy >> S.Min >> S.Max >> Log;
            S.Logarithmic = Log != 0;
        } else if (Kind == "v2p") {
            double V = 0, Percent = 0;
            Point Expected;
            L >> V >> Percent >> Expected.X >> Expected.Y;
            const Point P = MeterValueToPixel(G, S, V, Percent);
            EXPECT_EQ(P.X, Expected.X) << Line;
            EXPECT_EQ(P.Y, Expected.Y) << Line;
            ++Checked;
        } else if (Kind == "p2v") {
            int X = 0, Y = 0, Inside = 0;
            double Expected = 0;
            L >> X >> Y >> Inside >> Expected;
            double V = -1;
            EXPECT_EQ(MeterPixelToValue(G, S, X, Y, V), Inside != 0) << Line;
            // The tolerance scales with the expected value but never drops below 1e-12 absolute,
            // so values near zero are still compared.
            EXPECT_NEAR(V, Expected, 1e-12 * std::max(1.0, std::fabs(Expected))) << Line;
            ++Checked;
        }
    }
    // Counting the checked lines stops a fixture that fails to load, or is cut short, from passing
    // with nothing checked.
    EXPECT_EQ(Checked, 400);
}
