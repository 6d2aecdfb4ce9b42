// Fonts and text: Pen/Brush/Font settings, the font set, metrics against values computed from the
// DejaVu files by tools/gen_font_metrics_fixture.py, and where text lands on the canvas.
#include <zel/platform/bitmap.h>
#include <zel/platform/brush.h>
#include <zel/platform/colors.h>
#include <zel/platform/exception.h>
#include <zel/platform/font.h>
#include <zel/platform/fonts.h>
#include <zel/platform/pen.h>

#include "../../../platform/graphics/detail/fontfolder.h"
#include "../../../platform/graphics/detail/glyphswitch.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <sstream>

namespace zel {
namespace {

// Listed system colours resolve through a fixed table; plain RGB values pass through, and a top
// byte of 0x02 is dropped, leaving the low 24 bits.
TEST(SystemColor, ResolvesThroughTheFixedTable) {
    const struct {
        TColor In, Out;
    } Cases[] = {
        {clBtnFace, 0xC0C0C0}, {clBtnShadow, 0x808080}, {clBtnHighlight, 0xFFFFFF}, {clWindow, 0xFFFFFF},
        {clWindowText, 0x000000}, {clHighlight, 0x800000}, {clInfoBk, 0xE1FFFF}, {cl3DLight, 0xDFDFDF},
        {0x80000019, 0x000000}, {clDefault, 0x000000}, {0x00123456, 0x123456}, {0x02123456, 0x123456},
    };
    for (const auto& C : Cases) EXPECT_EQ(ResolveColor(C.In), C.Out) << std::hex << C.In;
}

TEST(PenBrushFont, AssignCopiesSettingsAndEveryRealChangeNotifies) {
    int Changes = 0;
    Pen P;
    // The handler also checks that the pen passes itself as Sender.
    P.OnChange = [&](Object* Sender) { ++Changes; EXPECT_EQ(Sender, &P); };
    Pen Q;
    Q.SetColor(clRed);
    // A width of 0 is stored as 1, as P.Width() shows after the Assign.
    Q.SetWidth(0);
    Q.SetStyle(PenStyle::Dot);
    Q.SetMode(PenMode::Xor);
    // Assign copies four settings but raises OnChange only once.
    P.Assign(Q);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(P.Color(), clRed);
    EXPECT_EQ(P.Width(), 1);
    EXPECT_EQ(P.Style(), PenStyle::Dot);
    EXPECT_EQ(P.Mode(), PenMode::Xor);
    P.SetWidth(3);
    EXPECT_EQ(Changes, 2);
    // Values the pen already has change nothing and raise nothing (also through Assign).
    P.SetWidth(3);
    P.SetWidth(-5);  // stored as 1: a change
    P.SetWidth(0);   // stored as 1 again: none
    P.SetColor(clRed);
    P.SetStyle(PenStyle::Dot);
    P.SetMode(PenMode::Xor);
    Q.SetWidth(1);
    // Q now matches P in every setting, so this Assign changes nothing; the third change counted
    // is the width going from 3 to 1.
    P.Assign(Q);
    EXPECT_EQ(Changes, 3);
    Brush B;
    int BrushChanges = 0;
    B.OnChange = [&](Object*) { ++BrushChanges; };
    // Setting the brush to its own colour raises nothing; only the first switch to Clear counts.
    B.SetColor(B.Color());
    B.SetStyle(BrushStyle::Clear);
    B.SetStyle(BrushStyle::Clear);
    EXPECT_EQ(BrushChanges, 1);
    // A pen cannot take the settings of a brush.
    EXPECT_THROW(P.Assign(B), EConversionError);

    Font F, G;
    G.SetName("Courier New");
    G.SetSize(12);
    G.SetStyle({fsBold, fsUnderline});
    G.SetOrientation(450);
    G.SetColor(clBlue);
    F.Assign(G);
    EXPECT_EQ(F.Name(), "Courier New");
    EXPECT_EQ(F.Size(), 12);
    EXPECT_EQ(F.Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(F.Orientation(), 450);
    EXPECT_EQ(F.Color(), clBlue);
    // Size 12 gives 16.0 pixels, 4/3 of a pixel per unit of size.
    EXPECT_DOUBLE_EQ(F.PixelSize(), 16.0);
    int FontChanges = 0;
    F.OnChange = [&](Object*) { ++FontChanges; };
    // Assigning equal settings and setting each value again, the styles in another order, all
    // raise nothing.
    F.Assign(G);
    F.SetName("Courier New");
    F.SetSize(12);
    F.SetStyle({fsUnderline, fsBold});
    F.SetOrientation(450);
    F.SetColor(clBlue);
    EXPECT_EQ(FontChanges, 0);
    // Sizes above 1000 are stored as 1000, so 1001 after 2000 is no change.
    F.SetSize(2000);  // stored as 1000
    F.SetSize(1001);  // 1000 again
    EXPECT_EQ(FontChanges, 1);
}

TEST(FontFamily, ClassicNamesMapToDejaVu) {
    const struct {
        const char* Name;
        const char* Family;
    } Cases[] = {
        {"Arial", "DejaVu Sans"}, {"ms sans serif", "DejaVu Sans"}, {"Tahoma", "DejaVu Sans"},
        {"Verdana", "DejaVu Sans"}, {"sans", "DejaVu Sans"}, {"Times New Roman", "DejaVu Serif"},
        {"SERIF", "DejaVu Serif"}, {"Courier New", "DejaVu Sans Mono"}, {"Courier", "DejaVu Sans Mono"},
        {"monospace", "DejaVu Sans Mono"}, {"Unknown Face", "DejaVu Sans"},
    };
    // Matching ignores case, and an unknown name falls back to DejaVu Sans.
    for (const auto& C : Cases) EXPECT_EQ(FontFamilyFor(C.Name), C.Family) << C.Name;
}

TEST(FontMetrics, MatchTheValuesComputedFromTheFontFiles) {
    int Cases = 0;
    Bitmap B(1, 1);
    Canvas& C = B.Canvas();
    // Each fixture line holds a face name up to a tab, then bold and italic flags, size, the text
    // in hex, ascent, descent and exact width.
    for (const test::FixtureLine& Fixture : test::ReadFixtureLines("platform/graphics/data/font_metrics.txt")) {
        const std::string& Line = Fixture.Text;
        std::istringstream Fields(Line);
        std::string Name, Hex;
        int Bold = 0, Italic = 0, Size = 0, Ascent = 0, Descent = 0;
        double Width = 0;
        std::getline(Fields, Name, '\t');
        Fields >> Bold >> Italic >> Size >> Hex >> Ascent >> Descent >> Width;
        std::string Text;
        // Two hex digits make one byte; an odd last digit is dropped.
        for (std::size_t i = 0; i + 1 < Hex.size(); i += 2) Text += static_cast<char>(std::stoi(Hex.substr(i, 2), nullptr, 16));
        C.Font().SetName(Name);
        C.Font().SetSize(Size);
        TFontStyles S;
        S.set(fsBold, Bold != 0).set(fsItalic, Italic != 0);
        C.Font().SetStyle(S);
        EXPECT_EQ(C.TextAscent(), Ascent) << Line;
        EXPECT_EQ(C.TextDescent(), Descent) << Line;
        // Height is ascent plus descent whatever the text is.
        EXPECT_EQ(C.TextHeight(Text), Ascent + Descent) << Line;
        // Rounded to the nearest pixel (the fixture holds the exact sum).
        EXPECT_NEAR(C.TextWidth(Text), Width, 0.5 + 1e-3) << Line;
        // TextExtent pairs the rounded width with the height.
        EXPECT_EQ(C.TextExtent(Text), (Point{C.TextWidth(Text), Ascent + Descent})) << Line;
        ++Cases;
    }
    // An empty fixture would let the loop pass without checking anything.
    EXPECT_GT(Cases, 0);
    EXPECT_EQ(C.TextWidth(""), 0);
}

struct InkBox {
    int Left = INT_MAX, Top = INT_MAX, Right = INT_MIN, Bottom = INT_MIN;  // inclusive
    // Left above Right means no pixel matched.
    bool Empty() const { return Left > Right; }
};

// Compares raw pixel values, so a colour other than black or white must go through ColorToPixel
// first.
InkBox BoxOf(const Bitmap& B, std::uint32_t Pixel) {
    InkBox R;
    for (int y = 0; y < B.Height(); ++y)
        for (int x = 0; x < B.Width(); ++x)
            if (B.Pixels().At(x, y) == Pixel) {
                R.Left = std::min(R.Left, x);
                R.Right = std::max(R.Right, x);
                R.Top = std::min(R.Top, y);
                R.Bottom = std::max(R.Bottom, y);
            }
    return R;
}

TEST(FontText, TextLiesInsideItsBoxAndTheBrushFillsTheBox) {
    Bitmap B(120, 40);
    Canvas& C = B.Canvas();
    C.Font().SetName("Arial");
    C.Font().SetSize(12);
    C.Font().SetColor(clBlack);
    C.Brush().SetColor(clYellow);
    const std::string Text = "Hello, World";
    // The brush fills a box of exactly TextWidth by TextHeight with its top left corner at the
    // drawing point.
    const int W = C.TextWidth(Text), H = C.TextHeight(Text);
    C.DrawText(10, 5, Text);
    const InkBox Box = BoxOf(B, ColorToPixel(clYellow));
    EXPECT_EQ(Box.Left, 10);
    EXPECT_EQ(Box.Top, 5);
    EXPECT_EQ(Box.Right, 10 + W - 1);
    EXPECT_EQ(Box.Bottom, 5 + H - 1);
    // Raw 0 is black; the glyphs must lie inside the brush box.
    const InkBox Ink = BoxOf(B, 0);
    ASSERT_FALSE(Ink.Empty());
    EXPECT_GE(Ink.Left, 10);
    EXPECT_LE(Ink.Right, 10 + W - 1);
    EXPECT_GE(Ink.Top, 5);
    EXPECT_LE(Ink.Bottom, 5 + H - 1);
    // Drawing moves the pen to the end of the text on the same row.
    EXPECT_EQ(C.PenPos(), (Point{10 + W, 5}));
    // Only the two colours: text anti-aliasing is off.
    for (std::uint32_t P : B.Pixels().Pixels) EXPECT_TRUE(P == 0 || P == ColorToPixel(clYellow) || P == 0xFFFFFF);
}

TEST(FontText, RotationTurnsAboutTheReferencePoint) {
    Bitmap B(60, 120);
    Canvas& C = B.Canvas();
    C.Brush().SetStyle(BrushStyle::Clear);
    C.Font().SetSize(14);
    C.Font().SetColor(clBlack);
    // 900 gives a quarter turn counter-clockwise.
    C.Font().SetOrientation(900);
    const std::string Text = "Upwards";
    const int W = C.TextWidth(Text), H = C.TextHeight(Text);
    C.DrawText(20, 100, Text);
    // Turned a quarter counter-clockwise about (20, 100): the text runs up from row 100, its top
    // edge along column 20, its lines to the right.
    const InkBox Ink = BoxOf(B, 0);
    ASSERT_FALSE(Ink.Empty());
    // One pixel of slack at the edges; the top must lie more than half the text width above row
    // 100, so the text really runs upward.
    EXPECT_GE(Ink.Left, 20 - 1);
    EXPECT_LE(Ink.Right, 20 + H);
    EXPECT_LE(Ink.Bottom, 100);
    EXPECT_GE(Ink.Top, 100 - W - 1);
    EXPECT_LT(Ink.Top, 100 - W / 2);
}

TEST(FontText, AntiAliasingOfTextIsSwitchedOnItsOwn) {
    for (bool On : {false, true}) {
        Bitmap B(80, 30);
        Canvas& C = B.Canvas();
        C.Brush().SetStyle(BrushStyle::Clear);
        C.Font().SetSize(14);
        C.Font().SetColor(clBlack);
        C.Font().SetStyle({fsItalic, fsUnderline});
        // SetTextAntiAlias alone decides whether glyph edges blend.
        C.SetTextAntiAlias(On);
        C.DrawText(2, 2, "Smooth");
        bool Mixed = false;
        for (std::uint32_t P : B.Pixels().Pixels) Mixed = Mixed || (P != 0 && P != 0xFFFFFF);
        EXPECT_EQ(Mixed, On);
    }
}

} // namespace
} // namespace zel

namespace zel {
namespace {

// Unrotated aliased text is composed from cached glyph masks; it must give exactly the pixels of
// cairo writing the same text (the path rotated and anti-aliased text takes), for every face,
// style and size, with clipping, a solid or clear brush and a NUL ending the text early.
TEST(FontText, GlyphMasksGiveCairosPixels) {
    // Bytes 32..255, 224 in all, split below into three 64-byte texts and a last one of 32.
    std::string AllBytes;
    for (int c = 32; c < 256; ++c) AllBytes += static_cast<char>(c);
    // The NUL in "a\0b" must end that text after "a" on both paths.
    const std::vector<std::string> Texts = {"The quick brown fox jumps", "Wj,;|{}_ gyp AVAW ffi", AllBytes.substr(0, 64),
                                            AllBytes.substr(64, 64), AllBytes.substr(128, 64), AllBytes.substr(192),
                                            std::string("a\0b", 3)};
    const char* Faces[] = {"Arial", "Times New Roman", "Courier New"};
    const int Sizes[] = {6, 8, 9, 11, 14, 23};
    const TFontStyles Styles[] = {TFontStyles{}, TFontStyles{fsBold}, TFontStyles{fsItalic},
                                  TFontStyles{fsUnderline, fsStrikeOut}};
    int Compared = 0;
    for (const char* Face : Faces)
        for (const int Size : Sizes)
            for (const TFontStyles& Style : Styles)
                for (const bool AntiAlias : {false, true}) {
                    // Fast draws with glyph masks and Slow without; every other step is the same.
                    Bitmap Fast(700, 60), Slow(700, 60);
                    for (Bitmap* B : {&Fast, &Slow}) {
                        Canvas& C = B->Canvas();
                        C.Brush().SetColor(0x336699);
                        // The top half is filled, so the texts cross two backgrounds.
                        C.FillRect(Rect{0, 0, 700, 30});
                        C.Font().SetName(Face);
                        C.Font().SetSize(Size);
                        C.Font().SetStyle(Style);
                        C.Font().SetColor(0x0000C0);
                        C.SetTextAntiAlias(AntiAlias);
                        // The clip cuts 10 columns off the right and 2 rows off the bottom.
                        C.SetClipRect(Rect{0, 0, 690, 58});
                        // The switch is global, so it is set before each bitmap is drawn.
                        detail::GlyphMasksEnabled() = B == &Fast;
                        // Rows 9 apart from -3 and columns from -5 put the first texts partly
                        // outside the top and left edges.
                        int Y = -3;
                        for (std::size_t i = 0; i < Texts.size(); ++i, Y += 9) {
                            // Texts 1 and 4 get a solid brush, the rest a clear one.
                            C.Brush().SetStyle(i % 3 == 1 ? BrushStyle::Solid : BrushStyle::Clear);
                            C.Brush().SetColor(0xE0E0E0);
                            C.DrawText(static_cast<int>(i * 7) - 5, Y, Texts[i]);
                        }
                    }
                    // Switched back on so later tests use the mask path.
                    detail::GlyphMasksEnabled() = true;
                    ASSERT_EQ(Fast.Pixels().Pixels, Slow.Pixels().Pixels)
                        << Face << " " << Size << " style " << int(Style.has(fsBold)) << int(Style.has(fsItalic))
                        << int(Style.has(fsUnderline)) << " aa " << AntiAlias;
                    ++Compared;
                }
    // 3 faces × 6 sizes × 4 styles × 2 anti-alias settings = 144 comparisons.
    EXPECT_EQ(Compared, 3 * 6 * 4 * 2);
}

} // namespace
} // namespace zel

TEST(FontText, MissingFontFilesGiveAClearErrorNotBlankText) {
    struct RestoreFolder {
        // Puts the font folder back the way the end of the test does, even when an exception or
        // fatal assertion ends the test early.
        ~RestoreFolder() { zel::detail::UseFontFolder(""); }
    } Restore;
    // A name under the scratch directory that holds no font files.
    zel::detail::UseFontFolder(zel::test::ScratchDir().File("no-fonts"));
    zel::Bitmap B;
    B.SetSize(40, 20);
    try {
        // Measuring needs the font files, so it must throw EIOError instead of returning a width.
        B.Canvas().TextWidth("Hi");
        ADD_FAILURE() << "measured text without font files";
    } catch (const zel::EIOError& e) {
        // The message names the folder searched and the fonts-dejavu-core package.
        EXPECT_NE(e.Message().find("no-fonts/"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("fonts-dejavu-core"), std::string::npos);
    }
    EXPECT_THROW(B.Canvas().DrawText(2, 2, "Hi"), zel::EIOError);
    zel::detail::UseFontFolder("");
    // With the folder restored, text measures again.
    EXPECT_GT(B.Canvas().TextWidth("Hi"), 0);
}
