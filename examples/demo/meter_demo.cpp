// Demo section of the analogue meter (TMeter): a gallery of the six sweeps with linear and
// logarithmic scales, range bands, lit lamps, captions, frame styles, a second needle and a
// needle shadow, painted once with the canvas anti-aliasing off and once with it on.
#include "demo.h"

#include <zel/ZEL_meter.h>
#include <zel/platform/bitmap.h>
#include <zel/platform/canvas.h>
#include <zel/platform/colors.h>
#include <zel/platform/strutil.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zel;

constexpr int SmallW = 297, SmallH = 209, BigW = 600, BigH = 420, Gap = 8;

// One meter of the gallery: the sweep, the range and what it shows beside the defaults.
std::unique_ptr<TMeter> MakeMeter(int Index) {
    auto M = std::make_unique<TMeter>();
    M->SetBounds(0, 0, Index == 6 ? BigW : SmallW, Index == 6 ? BigH : SmallH);
    M->SetMeterMaxValue(100);
    M->SetThresholdHigh(80);
    M->SetThresholdLow(20);
    switch (Index) {
    case 0:  // the default sweep, a plain linear scale
        M->SetCaption("Volt");
        M->SetValue(35);
        break;
    case 1:  // a scale around zero with range bands
        M->SetMeterMinValue(-50);
        M->SetMeterMaxValue(50);
        M->SetThresholdLow(-30);
        M->SetThresholdHigh(30);
        M->SetMeterLayout(mlCirc120);
        M->SetScaleBkVisible(true);
        M->SetScaleBkWidth(15);
        M->SetMeterDecPlaces(0);
        M->SetFrameStyle(fsLowered);
        M->SetValue(12);
        break;
    case 2:  // three decades, logarithmic
        M->SetMeterMinValue(1);
        M->SetMeterMaxValue(1000);
        M->SetThresholdHigh(1000);
        M->SetThresholdLow(1);
        M->SetLogarithmic(true);
        M->SetMeterLayout(mlCirc180);
        M->SetMeterDecPlaces(0);
        M->SetCaption("Hz (log)");
        M->SetFrameStyle(fsEmbossed);
        M->SetValue(50);
        break;
    case 3:  // bands and the high lamp lit
        M->SetMeterLayout(mlCirc270);
        M->SetScaleBkVisible(true);
        M->SetScaleBkWidth(15);
        M->SetMeterNrTicks(5);
        M->SetMeterDecPlaces(0);
        M->SetCaption("Overload");
        M->SetFrameStyle(fsEngraved);
        M->SetValue(92);
        break;
    case 4:  // the low lamp lit and a second, red needle
        M->SetMeterLayout(mlCirc300);
        M->NeedleLayoutSec().SetVisible(true);
        M->NeedleLayoutSec().SetColorBody(clRed);
        M->NeedleLayoutSec().SetPercentNeedleLength(70);
        M->SetValueSec(60);
        M->SetMeterDecPlaces(0);
        M->SetFrameStyle(fsSimple);
        M->SetValue(8);
        break;
    case 5:  // the full circle, a thick needle with a shadow, a dark cover
        M->SetMeterLayout(mlCirc360);
        M->SetMeterMaxValue(360);
        M->SetThresholdHigh(360);
        M->SetThresholdLow(0);
        M->SetMeterNrTicks(12);
        M->SetMeterDecPlaces(0);
        M->SetMeterShortTicks(false);
        M->SetColorCover(0x505050);
        M->NeedleLayout().SetThickness(4);
        M->NeedleLayout().SetShadowDx(-4);
        M->NeedleLayout().SetShadowDy(-4);
        M->SetFrameStyle(fsNone);
        M->SetValue(225);
        break;
    default:  // the large meter: logarithmic 270, bands, both needles, shadow, caption
        M->SetMeterMinValue(0.1);
        M->SetMeterMaxValue(1000);
        M->SetThresholdLow(1);
        M->SetThresholdHigh(300);
        M->SetLogarithmic(true);
        M->SetMeterLayout(mlCirc270);
        M->SetScaleBkVisible(true);
        M->SetScaleBkWidth(15);
        M->SetCaption("Flow, l/min");
        M->FontCaption().SetSize(12);
        M->FontCaption().SetStyle(TFontStyles{fsBold});
        M->NeedleLayout().SetShadowDx(-5);
        M->NeedleLayout().SetShadowDy(-5);
        M->NeedleLayoutSec().SetVisible(true);
        M->NeedleLayoutSec().SetColorBody(clAqua);
        M->SetValueSec(4);
        M->SetValue(450);
        break;
    }
    return M;
}

// Paints every meter into one gallery (six small ones in two rows, the large one below).
void SaveGallery(const std::vector<std::unique_ptr<TMeter>>& Meters, bool AntiAliased, const std::string& Name) {
    Bitmap Gallery(3 * SmallW + 4 * Gap, 2 * SmallH + BigH + 4 * Gap);
    Gallery.Canvas().Brush().SetColor(0x604020);  // dark blue, so that every frame shows
    Gallery.Canvas().FillRect(Rect{0, 0, Gallery.Width(), Gallery.Height()});
    Bitmap Picture;
    Picture.Canvas().SetAntiAlias(AntiAliased);
    Picture.Canvas().SetTextAntiAlias(AntiAliased);
    for (std::size_t i = 0; i < Meters.size(); ++i) {
        Meters[i]->PaintInto(Picture);
        const int k = static_cast<int>(i);
        const int X = i < 6 ? Gap + (k % 3) * (SmallW + Gap) : Gap;
        const int Y = i < 6 ? Gap + (k / 3) * (SmallH + Gap) : Gap + 2 * (SmallH + Gap);
        Gallery.Canvas().Draw(X, Y, Picture);
    }
    Gallery.SaveToFile(Name, ImageFileFormat::Png);
    demo::Say(std::string(AntiAliased ? "anti-aliased" : "aliased") + " gallery (" + FormatInt(Gallery.Width()) +
              " x " + FormatInt(Gallery.Height()) + " pixels): " + Name);
}

void MeterSection(const std::string& Output) {
    std::vector<std::unique_ptr<TMeter>> Meters;
    for (int i = 0; i < 7; ++i) Meters.push_back(MakeMeter(i));
    demo::Say("seven meters: sweeps of 90, 120, 180, 270, 300 and 360 degrees at 297 x 209, one 270 at 600 x 420");
    SaveGallery(Meters, false, Output + "/meters_aliased.png");
    SaveGallery(Meters, true, Output + "/meters_antialiased.png");

    TMeter& Big = *Meters[6];
    const TMeterGeometry& G = Big.Geometry();
    demo::Say("large meter: sweep " + FormatInt(G.Sweep) + ", radius " + FormatFixed(G.Radius, 2) + ", centre (" +
              FormatInt(G.Cx) + ", " + FormatInt(G.Cy) + ")");
    int X = 0, Y = 0;
    Big.ConvertToPixelCoords(10, 100, X, Y);
    double V = 0;
    const bool Inside = Big.ConvertPixelToValue(X, Y, V);
    demo::Say("value 10 on the log scale lies at (" + FormatInt(X) + ", " + FormatInt(Y) + "); that pixel reads back " +
              FormatFixed(V, 4) + (Inside ? " (within the scale)" : " (outside the scale)"));
    const bool Below = Big.ConvertPixelToValue(G.Cx, G.Cy + 50, V);
    demo::Say("a pixel straight below the hub is " + std::string(Below ? "within" : "outside") +
              " the 270-degree scale");

    TMeter& M = *Meters[0];
    std::string Fired = "none";
    M.OnOverFlow = [&Fired](Object*) { Fired = "OnOverFlow"; };
    M.OnNormalRange = [&Fired](Object*) { Fired = "OnNormalRange"; };
    M.OnUnderFlow = [&Fired](Object*) { Fired = "OnUnderFlow"; };
    for (double Value : {85.0, 50.0, 250.0, -3.0}) {
        M.SetValue(Value);
        demo::Say("SetValue(" + FormatShortest(Value) + "): Value " + FormatShortest(M.Value()) + ", " +
                  Fired + ", high lamp " + (M.HighAlarm() ? "lit" : "dark") + ", low lamp " +
                  (M.LowAlarm() ? "lit" : "dark"));
    }
}

const demo::Register r1("Analogue meters", &MeterSection, 1200);

} // namespace
