// Demo sections of the drawing platform: one test sheet, a 660 x 500 bitmap of six panels drawn by
// the sections below in turn — primitives, pens, fonts and rotated text, frames, flood fill and
// block copies, anti-aliasing — and saved as PNG by the last one.
#include "demo.h"

#include <zel/ZEL_zelbase.h>
#include <zel/platform/bitmap.h>
#include <zel/platform/canvas.h>
#include <zel/platform/colors.h>
#include <zel/platform/strutil.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zel;

// Three columns by two rows of panels give the 660 x 500 sheet.
constexpr int PanelW = 220, PanelH = 250;

// The sheet the sections draw on, made by the first one and released by the last.
std::unique_ptr<Bitmap>& Sheet() {
    // This is a function-local static created on the first call, whichever section makes it. After
    // SaveSection resets it, the next call would create a fresh bitmap.
    static std::unique_ptr<Bitmap> Instance;
    if (!Instance) Instance = std::make_unique<Bitmap>(3 * PanelW, 2 * PanelH);
    return Instance;
}

// Clears panel Index (0 ... 5, row by row), writes its title and returns its top-left corner.
Point Panel(int Index, const std::string& Title) {
    // Pen, brush and font live on the one shared canvas, so every setting a section leaves behind
    // carries into the next panel. Panel resets the ones it relies on.
    Canvas& Cv = Sheet()->Canvas();
    // The index maps to a column (Index % 3) and a row (Index / 3). For example, Index 4 gives
    // column 1, row 1, at (220, 250).
    const Point P{(Index % 3) * PanelW, (Index / 3) * PanelH};
    Cv.Brush().SetStyle(BrushStyle::Solid);
    Cv.Brush().SetColor(clWhite);
    Cv.FillRect(Rect{P.X, P.Y, P.X + PanelW, P.Y + PanelH});
    Cv.Pen().SetColor(clSilver);
    // Rectangle is called with the solid white brush still set, so it refills the panel and
    // outlines it in silver.
    Cv.Rectangle(P.X, P.Y, P.X + PanelW, P.Y + PanelH);
    Cv.Font().SetName("Arial");
    Cv.Font().SetSize(9);
    Cv.Font().SetStyle(TFontStyles{fsBold});
    Cv.Font().SetColor(clNavy);
    // The orientation is reset in case an earlier panel left rotated text set.
    Cv.Font().SetOrientation(0);
    Cv.DrawText(P.X + 6, P.Y + 4, Title);
    // The title's bold navy font is undone, but the brush stays solid white. Sections therefore
    // choose a brush colour before filling.
    Cv.Font().SetStyle(TFontStyles{});
    Cv.Font().SetColor(clBlack);
    Cv.Pen().SetColor(clBlack);
    return P;
}

void PrimitivesSection(const std::string&) {
    const Point P = Panel(0, "Primitives");
    Canvas& Cv = Sheet()->Canvas();
    const int X = P.X, Y = P.Y;
    // Each shape takes the brush colour current at its call.
    Cv.Brush().SetColor(clYellow);
    Cv.Rectangle(X + 10, Y + 30, X + 70, Y + 80);
    Cv.Brush().SetColor(clAqua);
    Cv.Ellipse(X + 80, Y + 30, X + 140, Y + 80);
    Cv.Brush().SetColor(clLime);
    // The first four numbers bound the ellipse. The last two points mark the radial ends of the
    // slice.
    Cv.Pie(X + 150, Y + 30, X + 210, Y + 90, X + 210, Y + 60, X + 180, Y + 30);
    // Arc uses the same bounding-box-and-two-points form but draws only the curve.
    Cv.Arc(X + 10, Y + 95, X + 70, Y + 155, X + 70, Y + 125, X + 10, Y + 125);
    Cv.Brush().SetColor(clFuchsia);
    Cv.Polygon({{X + 110, Y + 95}, {X + 140, Y + 155}, {X + 80, Y + 155}});
    // Polyline leaves the zigzag open and unfilled, unlike Polygon just above.
    Cv.Polyline({{X + 150, Y + 155}, {X + 165, Y + 100}, {X + 180, Y + 155}, {X + 195, Y + 100}, {X + 210, Y + 155}});
    // A fan of 1-pixel lines and a row of single pixels.
    for (int i = 0; i <= 8; ++i) {
        // MoveTo is repeated on each pass because LineTo moves the current point. Every line
        // therefore starts at one origin; i = 8 ends at (X+210, Y+171).
        Cv.MoveTo(X + 10, Y + 170);
        Cv.LineTo(X + 10 + i * 25, Y + 235 - i * 8);
    }
    // i % 16 cycles through the first 16 standard colours, placing 40 pixels 5 apart from X+10 to
    // X+205.
    for (int i = 0; i < 40; ++i) Cv.SetPixel(X + 10 + 5 * i, Y + 242, StandardColors[static_cast<std::size_t>(i % 16)]);
    demo::Say("primitives: rectangle, ellipse, pie, arc, polygon, polyline, a fan of lines and pixels");
}

void PensSection(const std::string&) {
    const Point P = Panel(1, "Pen styles, widths, modes");
    Canvas& Cv = Sheet()->Canvas();
    const int X = P.X, Y = P.Y;
    const PenStyle Styles[] = {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot};
    int Row = Y + 30;
    for (int Width : {1, 3}) {
        for (PenStyle S : Styles) {
            Cv.Pen().SetStyle(S);
            Cv.Pen().SetWidth(Width);
            Cv.MoveTo(X + 10, Row);
            Cv.LineTo(X + 210, Row);
            Row += 12;
        }
    }
    // Style and width are restored before the mode bars, which set their own width.
    Cv.Pen().SetStyle(PenStyle::Solid);
    Cv.Pen().SetWidth(1);
    // The four pen modes: bars drawn in red across stripes of colour.
    for (int i = 0; i < 6; ++i) {
        // Six stripes use entries 9 to 14 of StandardColors. Each is 33 pixels wide, covering X+10
        // to X+208.
        Cv.Brush().SetColor(StandardColors[static_cast<std::size_t>(9 + i)]);
        Cv.FillRect(Rect{X + 10 + 33 * i, Y + 135, X + 43 + 33 * i, Y + 240});
    }
    const PenMode Modes[] = {PenMode::Copy, PenMode::Not, PenMode::Xor, PenMode::NotXor};
    Cv.Pen().SetColor(clRed);
    Cv.Pen().SetWidth(12);
    // The 12-pixel red bars at Y+146, 172, 198 and 224 cross every stripe, so each pen mode shows
    // against six backgrounds.
    for (int i = 0; i < 4; ++i) {
        Cv.Pen().SetMode(Modes[i]);
        Cv.MoveTo(X + 14, Y + 146 + 26 * i);
        Cv.LineTo(X + 206, Y + 146 + 26 * i);
    }
    // Mode, width and colour are restored so the later panels draw with a plain 1-pixel black pen.
    Cv.Pen().SetMode(PenMode::Copy);
    Cv.Pen().SetWidth(1);
    Cv.Pen().SetColor(clBlack);
    demo::Say("pens: solid, dash, dot and dash-dot at widths 1 and 3; copy, not, xor and not-xor bars");
}

void FontsSection(const std::string&) {
    const Point P = Panel(2, "Fonts and rotated text");
    Canvas& Cv = Sheet()->Canvas();
    const int X = P.X, Y = P.Y;
    // A clear brush keeps the text from filling a background box behind itself.
    Cv.Brush().SetStyle(BrushStyle::Clear);
    const struct {
        const char* Name;
        int Size;
        TFontStyles Style;
    } Lines[] = {{"MS Sans Serif", 8, {}},          {"Times New Roman", 12, {}},
                 {"Courier New", 10, {fsBold}},     {"Arial", 11, {fsItalic, fsUnderline}},
                 {"Verdana", 10, {fsStrikeOut}}};
    int Row = Y + 28;
    for (const auto& L : Lines) {
        Cv.Font().SetName(L.Name);
        Cv.Font().SetSize(L.Size);
        Cv.Font().SetStyle(L.Style);
        Cv.DrawText(X + 8, Row, std::string(L.Name) + " " + FormatInt(L.Size));
        // Each row advances by the measured height of "Ag" in the font just set, plus 2, so larger
        // faces get more room.
        Row += Cv.TextHeight("Ag") + 2;
    }
    Cv.Font().SetName("Arial");
    Cv.Font().SetSize(10);
    Cv.Font().SetStyle(TFontStyles{});
    Cv.Font().SetColor(clMaroon);
    // Each text turned about its top-left corner, marked by the small cross.
    for (int Angle : {0, 450, 900, 1800, 2700}) {
        Cv.Font().SetOrientation(Angle);
        Cv.DrawText(X + 110, Y + 180, "     " + FormatInt(Angle / 10) + "\xB0");
    }
    // These two short lines draw a cross centred on (X+110, Y+180), the point every rotated label
    // starts from.
    Cv.MoveTo(X + 106, Y + 180);
    Cv.LineTo(X + 115, Y + 180);
    Cv.MoveTo(X + 110, Y + 176);
    Cv.LineTo(X + 110, Y + 185);
    // The rotation, colour and solid brush are put back before the section returns.
    Cv.Font().SetOrientation(0);
    Cv.Font().SetColor(clBlack);
    Cv.Brush().SetStyle(BrushStyle::Solid);
    demo::Say("fonts: five faces and styles; text turned by 0, 45, 90, 180 and 270 degrees");
}

void FramesSection(const std::string&) {
    const Point P = Panel(3, "Frames (DrawFrame)");
    Canvas& Cv = Sheet()->Canvas();
    const int X = P.X, Y = P.Y;
    Cv.Brush().SetColor(clSilver);
    // The silver fill leaves a 4-pixel margin and keeps clear of the title strip above Y+24.
    Cv.FillRect(Rect{X + 4, Y + 24, X + PanelW - 4, Y + PanelH - 4});
    Cv.Brush().SetStyle(BrushStyle::Clear);
    const TFrameStyle Styles[] = {fsNone, fsSimple, fsLowered, fsRaised, fsEmbossed, fsEngraved};
    for (int i = 0; i < 6; ++i) {
        // Two columns by three rows: for example, i = 3 gives L = X+114 and T = Y+102. Each frame
        // is 92 x 56.
        const int L = X + 12 + (i % 2) * 102, T = Y + 32 + (i / 2) * 70;
        DrawFrame(Cv, Styles[i], L, T, L + 92, T + 56, 0xFFFFFF, 0xC0C0C0, 0x808080, 0, 0);
        // The frame label is read from xmlFrameStyle, indexed by the same style value.
        Cv.DrawText(L + 10, T + 20, xmlFrameStyle[Styles[i]]);
    }
    Cv.Brush().SetStyle(BrushStyle::Solid);
    demo::Say("frames: the six styles with the black-white-grey colour scheme");
}

void FillAndCopySection(const std::string&) {
    const Point P = Panel(4, "Flood fill, Draw, DrawStretched");
    Canvas& Cv = Sheet()->Canvas();
    const int X = P.X, Y = P.Y;
    // A closed outline of an ellipse crossing a rectangle, filled from inside one of the parts.
    Cv.Brush().SetStyle(BrushStyle::Clear);
    // With a clear brush only outlines are drawn, giving the closed boundaries that flood fill
    // stops at.
    Cv.Rectangle(X + 10, Y + 30, X + 110, Y + 110);
    Cv.Ellipse(X + 50, Y + 50, X + 150, Y + 130);
    Cv.Brush().SetStyle(BrushStyle::Solid);
    // The first seed lies in the rectangle outside the ellipse. The second, (X+80, Y+80), lies
    // inside both, since relative to the ellipse centre (X+100, Y+90) it gives (20/50)^2 +
    // (10/40)^2 = 0.2225, which is below 1.
    Cv.FloodFill(X + 20, Y + 40, clTeal);
    Cv.FloodFill(X + 80, Y + 80, clOlive);
    // A small bitmap of four coloured squares, copied once and enlarged four times.
    Bitmap Tile(16, 16);
    const TColor Colors[] = {clRed, clLime, clBlue, clYellow};
    // The quadrants go left to right, top to bottom: red, lime, blue, yellow. A black diagonal is
    // then drawn across them.
    for (int i = 0; i < 4; ++i) {
        Tile.Canvas().Brush().SetColor(Colors[i]);
        Tile.Canvas().FillRect(Rect{(i % 2) * 8, (i / 2) * 8, (i % 2) * 8 + 8, (i / 2) * 8 + 8});
    }
    Tile.Canvas().Pen().SetColor(clBlack);
    Tile.Canvas().MoveTo(0, 0);
    Tile.Canvas().LineTo(16, 16);
    // The tile is drawn at its own 16 x 16 size, then stretched to 64 x 64 and to 88 x 32, which
    // is 5.5 times wider but only twice as tall.
    Cv.Draw(X + 10, Y + 150, Tile);
    Cv.DrawStretched(Rect{X + 40, Y + 150, X + 104, Y + 214}, Tile);
    Cv.DrawStretched(Rect{X + 120, Y + 150, X + 208, Y + 182}, Tile);
    demo::Say("flood fill of two regions; a 16 x 16 bitmap drawn as is, enlarged to 64 x 64 and to 88 x 32");
}

void AntiAliasSection(const std::string&) {
    const Point P = Panel(5, "Anti-aliasing off | on");
    Canvas& Cv = Sheet()->Canvas();
    const int X = P.X, Y = P.Y;
    for (bool On : {false, true}) {
        // The off half starts at X+8 and the on half at X+112, each 96 pixels wide.
        const int L = X + (On ? 112 : 8);
        Cv.SetAntiAlias(On);
        Cv.SetTextAntiAlias(On);
        Cv.Pen().SetColor(clNavy);
        Cv.Brush().SetColor(clSkyBlue);
        Cv.Ellipse(L, Y + 30, L + 96, Y + 100);
        Cv.Pen().SetWidth(2);
        for (int i = 0; i < 5; ++i) {
            Cv.MoveTo(L, Y + 110 + 6 * i);
            Cv.LineTo(L + 96, Y + 140 + 14 * i);
        }
        Cv.Pen().SetWidth(1);
        Cv.Font().SetSize(14);
        Cv.Font().SetStyle(TFontStyles{fsItalic});
        // The brush is cleared only around the text and made solid again, so the next pass's
        // ellipse is filled.
        Cv.Brush().SetStyle(BrushStyle::Clear);
        Cv.DrawText(L + 4, Y + 210, "Smooth?");
        Cv.Brush().SetStyle(BrushStyle::Solid);
    }
    // Both switches are turned off so later drawing on the canvas is not anti-aliased.
    Cv.SetAntiAlias(false);
    Cv.SetTextAntiAlias(false);
    demo::Say("anti-aliasing: the same ellipse, lines and text drawn with it off and on");
}

void SaveSection(const std::string& Output) {
    const std::string Name = Output + "/graphics_sheet.png";
    // Saving writes whatever panels have been drawn so far into the sheet.
    Sheet()->SaveToFile(Name, ImageFileFormat::Png);
    demo::Say("the test sheet (" + FormatInt(Sheet()->Width()) + " x " + FormatInt(Sheet()->Height()) +
              " pixels) is in " + Name);
    // Resetting releases the bitmap, so a later Sheet() call would start a new one.
    Sheet().reset();
}

const demo::Register r1("Drawing: primitives", &PrimitivesSection, 600);
const demo::Register r2("Drawing: pens", &PensSection, 610);
const demo::Register r3("Drawing: fonts and rotated text", &FontsSection, 620);
const demo::Register r4("Drawing: frames", &FramesSection, 630);
const demo::Register r5("Drawing: flood fill and block copies", &FillAndCopySection, 640);
const demo::Register r6("Drawing: anti-aliasing", &AntiAliasSection, 650);
const demo::Register r7("Drawing: the test sheet as PNG", &SaveSection, 690);

} // namespace
