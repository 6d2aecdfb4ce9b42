// The canvas pixel rules: exact where the rule is exact (rectangles, 1-pixel lines, frames, flood
// fill, raster operations, pen modes, clipping), bounding box and direction for curves.
#include <zel/platform/bitmap.h>
#include <zel/platform/canvas.h>
#include <zel/platform/colors.h>
#include <zel/platform/recordingcanvas.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace zel {
namespace {

// Pen and brush colours for most tests; Picture turns them into '#' and 'o' so an outline and the
// brush fill can be told apart.
constexpr TColor Ink = clBlack, Fill = clRed;

// The picture of a bitmap: '.' white, '#' black, 'o' red, '?' anything else.
std::vector<std::string> Picture(const Bitmap& B) {
    std::vector<std::string> Rows;
    for (int y = 0; y < B.Height(); ++y) {
        std::string Row;
        for (int x = 0; x < B.Width(); ++x) {
            // Pixels are stored with the channels in the opposite order to TColor (0x123456 is
            // held as 0x563412, as ReadWriteAndColourResolution checks), so each one is converted
            // back before it is compared.
            const TColor C = PixelToColor(B.Pixels().At(x, y));
            // Any other colour, such as a blended edge pixel, becomes '?', which the ellipse tests
            // look for.
            Row += C == clWhite ? '.' : C == Ink ? '#' : C == Fill ? 'o' : '?';
        }
        Rows.push_back(Row);
    }
    return Rows;
}

struct Box {
    // The start values make the first matching pixel set all four edges; if no pixel matches, Left
    // stays above Right.
    int Left = INT_MAX, Top = INT_MAX, Right = INT_MIN, Bottom = INT_MIN;  // inclusive
};

// The bounding box of the pixels that are not white.
Box InkBox(const Bitmap& B) {
    // White has three equal channels, so the raw pixel can be compared with 0xFFFFFF without
    // converting it.
    Box R;
    for (int y = 0; y < B.Height(); ++y)
        for (int x = 0; x < B.Width(); ++x)
            if (B.Pixels().At(x, y) != 0xFFFFFF) {
                R.Left = std::min(R.Left, x);
                R.Right = std::max(R.Right, x);
                R.Top = std::min(R.Top, y);
                R.Bottom = std::max(R.Bottom, y);
            }
    return R;
}

// Bitmaps start white, so after this a picture holds only '.', '#' and 'o' unless a colour is
// blended.
void UseInkAndFill(Bitmap& B) {
    B.Canvas().Pen().SetColor(Ink);
    B.Canvas().Brush().SetColor(Fill);
}

TEST(CanvasRectangle, OutlineAndFillFollowThePixelRules) {
    struct Case {
        int PenWidth;
        PenStyle Style;
        std::vector<std::string> Expected;
    };
    // The pen band lies inside the rectangle, whose right and bottom edges are exclusive: with
    // Rectangle(1, 1, 6, 5) a 1-pixel pen outlines columns 1..5 and rows 1..4 around a 3 by 2
    // interior, a 3-pixel pen covers all four rows, and a clear pen leaves only the brush.
    const Case Cases[] = {
        {1, PenStyle::Solid, {"........", ".#####..", ".#ooo#..", ".#ooo#..", ".#####..", "........"}},
        {2, PenStyle::Solid, {"........", ".#####..", ".#####..", ".##o##..", ".#####..", ".#####.."}},
        {1, PenStyle::Clear, {"........", ".ooooo..", ".ooooo..", ".ooooo..", ".ooooo..", "........"}},
        {3, PenStyle::Solid, {"........", ".#####..", ".#####..", ".#####..", ".#####..", "........"}},
    };
    for (const Case& C : Cases) {
        Bitmap B(8, 6);
        UseInkAndFill(B);
        B.Canvas().Pen().SetWidth(C.PenWidth);
        B.Canvas().Pen().SetStyle(C.Style);
        // For width 2 the box is one row taller, 5 by 5, so a band two pixels deep on each side
        // leaves the single interior pixel (3, 3).
        B.Canvas().Rectangle(1, 1, 6, C.PenWidth == 2 ? 6 : 5);
        EXPECT_EQ(Picture(B), C.Expected) << "pen width " << C.PenWidth << " style " << int(C.Style);
    }
    // A wide xor pen changes every pixel of its band exactly once.
    Bitmap B(12, 10);
    B.Canvas().Pen().SetWidth(2);
    B.Canvas().Pen().SetColor(0x00FF00);
    B.Canvas().Pen().SetMode(PenMode::Xor);
    B.Canvas().Brush().SetStyle(BrushStyle::Clear);
    // The 2-pixel band inside [1, 11) by [1, 9) covers columns 1, 2, 9, 10 and rows 1, 2, 7, 8;
    // each corner belongs to two sides, and xoring it once per side would turn it white again.
    B.Canvas().Rectangle(1, 1, 11, 9);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool InBand = x >= 1 && x < 11 && y >= 1 && y < 9 && (x < 3 || x >= 9 || y < 3 || y >= 7);
            // White xor 0x00FF00 gives 0xFF00FF, and green sits in the middle byte, so the channel
            // order does not matter here.
            EXPECT_EQ(B.Pixels().At(x, y), InBand ? 0xFF00FFu : 0xFFFFFFu) << x << "," << y;
        }
}

TEST(CanvasRectangle, FillRectAndFrameRectCoverTheHalfOpenArea) {
    Bitmap B(7, 5);
    UseInkAndFill(B);
    // The rectangle is half-open: columns 1..3 and rows 1..2 are filled, and the frame drawn next
    // paints over column 3.
    B.Canvas().FillRect(Rect{1, 1, 4, 3});
    // FrameRect draws with the brush colour, not the pen, so the brush is switched to Ink for it.
    B.Canvas().Brush().SetColor(Ink);
    B.Canvas().FrameRect(Rect{3, 0, 7, 5});
    B.Canvas().FillRect(Rect{5, 2, 5, 4});  // empty: nothing
    EXPECT_EQ(Picture(B), (std::vector<std::string>{"...####", ".oo#..#", ".oo#..#", "...#..#", "...####"}));
}

TEST(CanvasLine, LeavesOutTheEndPixel) {
    struct Case {
        int X0, Y0, X1, Y1;
        std::vector<std::string> Expected;
    };
    // The end pixel is left out in either direction, so (5, 2) to (1, 2) sets columns 2..5; for
    // (0, 0) to (4, 2) columns 0..3 get rows 0, 0.5, 1, 1.5, rounded half up to 0, 1, 1, 2; a line
    // of no length sets nothing.
    const Case Cases[] = {
        {1, 1, 5, 1, {"......", ".####.", "......", "......"}},
        {5, 2, 1, 2, {"......", "......", "..####", "......"}},
        {2, 0, 2, 3, {"..#...", "..#...", "..#...", "......"}},
        {4, 3, 4, 0, {"......", "....#.", "....#.", "....#."}},
        // Diagonal: one pixel per column, the row rounded half up.
        {0, 0, 4, 2, {"#.....", ".##...", "...#..", "......"}},
        {5, 0, 1, 3, {".....#", "....#.", "..##..", "......"}},
        {3, 3, 3, 3, {"......", "......", "......", "......"}},
    };
    for (const Case& C : Cases) {
        Bitmap B(6, 4);
        UseInkAndFill(B);
        B.Canvas().MoveTo(C.X0, C.Y0);
        B.Canvas().LineTo(C.X1, C.Y1);
        EXPECT_EQ(Picture(B), C.Expected) << C.X0 << "," << C.Y0 << " -> " << C.X1 << "," << C.Y1;
        // The pen ends on the end point even though that pixel stays white and even when the line
        // has no length.
        EXPECT_EQ(B.Canvas().PenPos(), (Point{C.X1, C.Y1}));
    }
}

TEST(CanvasLine, PolylineJoinsSegmentsAndPolygonClosesThem) {
    Bitmap B(6, 5);
    UseInkAndFill(B);
    // Each segment leaves out its own end, but the next segment starts there, so only the last
    // vertex (4, 3) stays white.
    B.Canvas().Polyline({{0, 0}, {4, 0}, {4, 3}});
    EXPECT_EQ(Picture(B), (std::vector<std::string>{"#####.", "....#.", "....#.", "......", "......"}));

    Bitmap P(6, 5);
    UseInkAndFill(P);
    // The polygon closes back to its first vertex and fills the inside with the brush, so row 2
    // has brush between the two sides and rows 0 and 4 are outline from column 0 to 4.
    P.Canvas().Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    const auto Pic = Picture(P);
    EXPECT_EQ(Pic[0], "#####.");
    EXPECT_EQ(Pic[4], "#####.");
    EXPECT_EQ(Pic[2], "#ooo#.");
}

TEST(CanvasLine, HugeCoordinatesDrawTheVisiblePart) {
    Bitmap B(6, 4);
    UseInkAndFill(B);
    // Both full-range lines must be cut to the buffer without overflowing: the horizontal one
    // fills row 1 and the vertical one fills column 2.
    B.Canvas().MoveTo(INT_MIN, 1);
    B.Canvas().LineTo(INT_MAX, 1);
    B.Canvas().MoveTo(2, INT_MAX);
    B.Canvas().LineTo(2, INT_MIN);
    // A 3-pixel line and an ellipse near INT_MIN lie wholly outside and must leave the picture as
    // the two thin lines made it.
    B.Canvas().Pen().SetWidth(3);
    B.Canvas().MoveTo(INT_MIN, INT_MIN);
    B.Canvas().LineTo(INT_MAX, INT_MIN);  // far away: nothing
    B.Canvas().Ellipse(INT_MIN, INT_MIN, INT_MIN + 10, INT_MIN + 10);
    EXPECT_EQ(Picture(B), (std::vector<std::string>{"..#...", "######", "..#...", "..#..."}));
}

TEST(CanvasLine, DashedAndWidePensStayOnTheirLine) {
    Bitmap B(40, 9);
    UseInkAndFill(B);
    // A dashed 1-pixel line along row 2 should show ink and gaps but touch no other row.
    B.Canvas().Pen().SetStyle(PenStyle::Dash);
    B.Canvas().MoveTo(0, 2);
    B.Canvas().LineTo(40, 2);
    B.Canvas().Pen().SetStyle(PenStyle::Solid);
    // The 3-pixel line is centred on row 6 and covers rows 5 to 7; only columns 10..24 are
    // checked, away from its ends.
    B.Canvas().Pen().SetWidth(3);
    B.Canvas().MoveTo(5, 6);
    B.Canvas().LineTo(30, 6);
    const auto Pic = Picture(B);
    EXPECT_NE(Pic[2].find('#'), std::string::npos);
    EXPECT_NE(Pic[2].find('.'), std::string::npos);  // the dashes have gaps
    for (int y : {0, 1, 3, 4, 8}) EXPECT_EQ(Pic[static_cast<std::size_t>(y)], std::string(40, '.')) << y;
    for (int y : {5, 6, 7}) EXPECT_EQ(Pic[static_cast<std::size_t>(y)].substr(10, 15), std::string(15, '#')) << y;
}

TEST(CanvasPenMode, XorNotAndNotXorTwiceRestoreThePicture) {
    // Each mode undoes itself when applied twice, so running the same pass twice must give back
    // the starting pixels exactly; this holds only if both passes touch the same pixels.
    for (PenMode Mode : {PenMode::Xor, PenMode::Not, PenMode::NotXor}) {
        Bitmap B(40, 30);
        for (std::size_t i = 0; i < B.Pixels().Pixels.size(); ++i)
            B.Pixels().Pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
        const PixelBuffer Before = B.Pixels();
        Canvas& C = B.Canvas();
        C.Pen().SetColor(0x3399CC);
        C.Pen().SetMode(Mode);
        C.Brush().SetStyle(BrushStyle::Clear);
        for (int Pass = 0; Pass < 2; ++Pass) {
            // Width goes back to 1 at the start of each pass because the pass ends with a 3-pixel
            // pen.
            C.Pen().SetWidth(1);
            C.MoveTo(1, 1);
            C.LineTo(35, 20);
            C.Polyline({{0, 29}, {20, 5}, {39, 29}});
            C.Rectangle(3, 3, 30, 25);
            C.Pen().SetWidth(3);
            C.Ellipse(5, 5, 35, 28);
            C.Polyline({{2, 2}, {30, 4}, {10, 25}});
        }
        EXPECT_EQ(B.Pixels(), Before) << "mode " << int(Mode);
        C.Pen().SetWidth(1);
        // One more single draw must change the buffer, which shows the shapes above really drew.
        C.Rectangle(0, 0, 4, 4);
        EXPECT_NE(B.Pixels(), Before) << "mode " << int(Mode);
    }
}

TEST(CanvasFloodFill, FillsTheFourConnectedRegion) {
    // A diagonal line of single pixels separates the two triangles: 4-connected filling does not
    // slip through its corners.
    Bitmap B(8, 8);
    UseInkAndFill(B);
    // The line sets the pixels with x equal to y for 0..7; its end (8, 8) lies outside anyway.
    B.Canvas().MoveTo(0, 0);
    B.Canvas().LineTo(8, 8);
    // The seed (6, 1) lies above the diagonal, so only pixels with x greater than y turn red; the
    // lower triangle stays white because 4-connected filling cannot pass between two diagonal
    // neighbours.
    B.Canvas().FloodFill(6, 1, Fill);
    const auto Pic = Picture(B);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const char Expected = x == y ? '#' : x > y ? 'o' : '.';
            EXPECT_EQ(Pic[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], Expected) << x << "," << y;
        }
    // Same colour as the region: nothing happens; outside the buffer: nothing happens.
    const PixelBuffer Before = B.Pixels();
    B.Canvas().FloodFill(6, 1, Fill);
    // (-1, 3) is outside the buffer; (2, 6) is a white pixel below the diagonal, and with clNone
    // that call too must leave every pixel as it was.
    B.Canvas().FloodFill(-1, 3, clBlue);
    B.Canvas().FloodFill(2, 6, clNone);
    EXPECT_EQ(B.Pixels(), Before);
}

TEST(CanvasFloodFill, StopsAtTheClipRectangle) {
    Bitmap B(6, 3);
    UseInkAndFill(B);
    // The clip covers columns 1..3 and rows 0..1; the fill from (2, 1) stops at its edges although
    // the white region goes on.
    B.Canvas().SetClipRect(Rect{1, 0, 4, 2});
    B.Canvas().FloodFill(2, 1, Fill);
    EXPECT_EQ(Picture(B), (std::vector<std::string>{".ooo..", ".ooo..", "......"}));
}

TEST(CanvasCopy, RasterOperations) {
    struct Case {
        RasterOp Mode;
        std::uint32_t Expected;
    };
    // Copy, And and Or combine the raw pixel values bit by bit, and both values are given in raw
    // pixel order.
    const Case Cases[] = {{RasterOp::Copy, 0x0F3C5A}, {RasterOp::And, 0x0F3C5A & 0xF0A5C3}, {RasterOp::Or, 0x0F3C5A | 0xF0A5C3}};
    for (const Case& C : Cases) {
        Bitmap Src(2, 2), Dst(4, 3);
        std::fill(Src.Pixels().Pixels.begin(), Src.Pixels().Pixels.end(), 0x0F3C5Au);
        std::fill(Dst.Pixels().Pixels.begin(), Dst.Pixels().Pixels.end(), 0xF0A5C3u);
        Dst.Canvas().SetCopyMode(C.Mode);
        // The 2 by 2 source lands on columns 1..2 and rows 1..2, which is every row from 1 down in
        // the 3-row target.
        Dst.Canvas().Draw(1, 1, Src);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool Inside = x >= 1 && x < 3 && y >= 1;
                EXPECT_EQ(Dst.Pixels().At(x, y), Inside ? C.Expected : 0xF0A5C3u) << int(C.Mode) << " " << x << "," << y;
            }
    }
}

TEST(CanvasCopy, StretchEnlargesByNearestAndReducesByBoxAverage) {
    Bitmap Src(2, 2);
    Src.Pixels().Pixels = {0x000000, 0x0000FF, 0x00FF00, 0xFFFFFF};
    Bitmap Big(5, 4);
    Big.Canvas().DrawStretched(Rect{0, 0, 5, 4}, Src);
    // Columns d = 0..4 take source floor((2d + 1) * 2 / 10) = 0 0 1 1 1, rows floor((2d + 1) * 2 / 8) = 0 0 1 1.
    const std::vector<std::uint32_t> ExpectedBig = {
        0x000000, 0x000000, 0x0000FF, 0x0000FF, 0x0000FF, 0x000000, 0x000000, 0x0000FF, 0x0000FF, 0x0000FF,
        0x00FF00, 0x00FF00, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x00FF00, 0x00FF00, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    // Rows 0 and 1 repeat source row 0, rows 2 and 3 repeat source row 1.
    EXPECT_EQ(Big.Pixels().Pixels, ExpectedBig);

    Bitmap Four(4, 2);
    // Laid out row by row, so the left 2 by 2 box is 0x000000, 0x0000FF, 0x0000FF, 0x0000FF and
    // the right box holds the four greys.
    Four.Pixels().Pixels = {0x000000, 0x0000FF, 0x101010, 0x303030, 0x0000FF, 0x0000FF, 0x202020, 0x404040};
    Bitmap Small(2, 1);
    Small.Canvas().DrawStretched(Rect{0, 0, 2, 1}, Four);
    // Left box: blue channel (0 + 255 + 255 + 255) / 4 = 191.25 -> 191; right box: (16+48+32+64)/4 = 40.
    EXPECT_EQ(Small.Pixels().Pixels, (std::vector<std::uint32_t>{0x0000BF, 0x282828}));
}

TEST(CanvasClip, NothingChangesOutsideTheClipRectangle) {
    Bitmap B(8, 6);
    UseInkAndFill(B);
    Canvas& C = B.Canvas();
    // The clip covers columns 2..5 and rows 1..3, and ClipRect hands it back unchanged.
    C.SetClipRect(Rect{2, 1, 6, 4});
    EXPECT_EQ(C.ClipRect(), (Rect{2, 1, 6, 4}));
    // Without the clip each call below would reach outside it: a full fill, a wide ellipse larger
    // than the bitmap, a pixel at (0, 0) and large text.
    C.FillRect(Rect{0, 0, 8, 6});
    C.Pen().SetWidth(4);
    C.Ellipse(-5, -5, 20, 20);
    C.SetPixel(0, 0, Ink);
    C.Font().SetSize(20);
    C.DrawText(0, 0, "Wide");
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            if (x < 2 || x >= 6 || y < 1 || y >= 4) {
                EXPECT_EQ(B.Pixels().At(x, y), 0xFFFFFFu) << x << "," << y;
            }
    C.ResetClipRect();
    // With no clip set, the clip rectangle is the whole bitmap.
    EXPECT_EQ(C.ClipRect(), (Rect{0, 0, 8, 6}));
}

TEST(CanvasPixels, ReadWriteAndColourResolution) {
    Bitmap B(3, 2);
    Canvas& C = B.Canvas();
    C.SetPixel(0, 0, 0x123456);
    C.SetPixel(1, 0, clBtnFace);
    C.SetPixel(2, 0, clNone);
    C.SetPixel(5, 5, clBlack);  // outside: ignored
    EXPECT_EQ(C.Pixel(0, 0), 0x123456u);
    // The buffer holds the same colour with its outer bytes swapped.
    EXPECT_EQ(B.Pixels().At(0, 0), 0x563412u);
    // A system colour is resolved when written, so it reads back as its RGB value.
    EXPECT_EQ(C.Pixel(1, 0), 0xC0C0C0u);
    // After writing clNone at (2, 0) that pixel reads as white.
    EXPECT_EQ(C.Pixel(2, 0), clWhite);
    // Reads outside the buffer, in any direction, give clNone.
    EXPECT_EQ(C.Pixel(3, 0), clNone);
    EXPECT_EQ(C.Pixel(0, -1), clNone);
}

TEST(CanvasEllipse, BoundingBoxAndNoMixedColoursWithoutAntiAliasing) {
    struct Case {
        int L, T, R, B, Width;
    };
    // Ellipse takes a half-open box like Rectangle, so the ink spans L to R - 1 and T to B - 1,
    // also with a 4-pixel pen, whose band stays inside the box.
    for (const Case& K : {Case{2, 3, 30, 20, 1}, Case{5, 5, 16, 9, 1}, Case{1, 1, 39, 29, 4}}) {
        Bitmap B(40, 30);
        UseInkAndFill(B);
        B.Canvas().Pen().SetWidth(K.Width);
        B.Canvas().Ellipse(K.L, K.T, K.R, K.B);
        const Box Bx = InkBox(B);
        EXPECT_EQ(Bx.Left, K.L);
        EXPECT_EQ(Bx.Top, K.T);
        EXPECT_EQ(Bx.Right, K.R - 1);
        EXPECT_EQ(Bx.Bottom, K.B - 1);
        // Centre filled by the brush, outline reaches the middle of each side within a pixel.
        const auto Pic = Picture(B);
        // Integer middle of the box, e.g. (16, 11) for the first case.
        const int cx = (K.L + K.R) / 2, cy = (K.T + K.B) / 2;
        EXPECT_EQ(Pic[static_cast<std::size_t>(cy)][static_cast<std::size_t>(cx)], 'o');
        // Row cy at column L and column cx at row T must be outline, so the curve touches each
        // side near its middle.
        EXPECT_EQ(Pic[static_cast<std::size_t>(cy)][static_cast<std::size_t>(K.L)], '#');
        EXPECT_EQ(Pic[static_cast<std::size_t>(K.T)][static_cast<std::size_t>(cx)], '#');
        for (const std::string& Row : Pic) EXPECT_EQ(Row.find('?'), std::string::npos) << Row;
    }
}

TEST(CanvasEllipse, AntiAliasingMixesColoursAtTheEdge) {
    Bitmap B(40, 30);
    UseInkAndFill(B);
    B.Canvas().SetAntiAlias(true);
    B.Canvas().Ellipse(2, 3, 30, 20);
    bool Mixed = false;
    for (const std::string& Row : Picture(B)) Mixed = Mixed || Row.find('?') != std::string::npos;
    EXPECT_TRUE(Mixed);
}

TEST(CanvasArc, RunsCounterClockwiseFromStartToEnd) {
    // From the ray to the right to the ray upwards: the upper right quarter only.
    Bitmap B(41, 41);
    UseInkAndFill(B);
    // The box (0, 0)-(40, 40) has centre (20, 20); (40, 20) lies on the ray to the right and (20,
    // 0) on the ray upward, and the arc runs counter-clockwise from the first to the second.
    B.Canvas().Arc(0, 0, 40, 40, 40, 20, 20, 0);
    const Box Q = InkBox(B);
    // Left and bottom end at the centre within a pixel; right is 39, the last column inside the
    // half-open box.
    EXPECT_NEAR(Q.Left, 20, 1);
    EXPECT_EQ(Q.Top, 0);
    EXPECT_EQ(Q.Right, 39);
    EXPECT_NEAR(Q.Bottom, 20, 1);
    // Swapped points: the other three quarters.
    Bitmap R(41, 41);
    UseInkAndFill(R);
    // Counter-clockwise from the upward ray through the left and the bottom back to the right-hand
    // ray: three quarters.
    R.Canvas().Arc(0, 0, 40, 40, 20, 0, 40, 20);
    const Box Q3 = InkBox(R);
    EXPECT_EQ(Q3.Left, 0);
    EXPECT_EQ(Q3.Right, 39);
    EXPECT_EQ(Q3.Bottom, 39);
    // (34, 5) lies near the curve of the upper right quarter.
    EXPECT_EQ(PixelToColor(R.Pixels().At(34, 5)), clWhite);  // the upper right quarter stays empty
    // Equal points: the whole ellipse.
    Bitmap F(41, 41);
    UseInkAndFill(F);
    // The two points only fix rays from the centre and need not lie on the curve; when they are
    // equal the arc is the whole ellipse.
    F.Canvas().Arc(0, 0, 40, 40, 7, 3, 7, 3);
    const Box All = InkBox(F);
    EXPECT_EQ(All.Left, 0);
    EXPECT_EQ(All.Top, 0);
    EXPECT_EQ(All.Right, 39);
    EXPECT_EQ(All.Bottom, 39);
}

TEST(CanvasArc, PieFillsItsSector) {
    Bitmap B(41, 41);
    UseInkAndFill(B);
    // Same rays as the arc test; the pie adds the two radii and fills the sector with the brush.
    B.Canvas().Pie(0, 0, 40, 40, 40, 20, 20, 0);
    const auto Pic = Picture(B);
    EXPECT_EQ(Pic[10][28], 'o');   // inside the upper right quarter
    EXPECT_EQ(Pic[30][10], '.');   // the opposite quarter
    // The start radius runs along row 20 from the centre, so either of the two rows may carry it.
    EXPECT_TRUE(Pic[19][30] == '#' || Pic[20][30] == '#');  // the radius along the start ray
}

TEST(CanvasRecording, LogsEachOutsideCallWithItsStateAndDrawsIt) {
    Bitmap Target(12, 8), Plain(12, 8), Small(2, 2);
    // The recorder draws into Target's pixels as well as logging, and the loop runs the same calls
    // on it and on Plain's canvas.
    RecordingCanvas R(Target.Pixels());
    for (Canvas* C : {static_cast<Canvas*>(&R), &Plain.Canvas()}) {
        C->Pen().SetColor(clBtnShadow);
        C->MoveTo(1, 1);
        C->LineTo(10, 1);
        C->Brush().SetStyle(BrushStyle::Clear);
        C->Pen().SetMode(PenMode::Xor);
        C->Rectangle(Rect{0, 2, 6, 7});
        C->Font().SetStyle({fsBold, fsUnderline});
        C->DrawText(2, 3, "Hi");
        C->SetCopyMode(RasterOp::And);
        C->Draw(8, 5, Small);
    }
    // Setter calls give no entries; each drawing call is logged with the state it uses (pen for a
    // line, pen and brush for a rectangle, font and brush for text, copy mode and source size for
    // Draw), and the pen colour appears as set, not resolved.
    EXPECT_EQ(R.Log(), (std::vector<std::string>{
                           "MoveTo(1,1)",
                           "LineTo(10,1) pen=80000010/1/solid/copy",
                           "Rectangle(0,2,6,7) pen=80000010/1/solid/xor brush=00FFFFFF/clear",
                           "DrawText(2,3,\"Hi\") font=\"MS Sans Serif\"/8/80000008/BU/0 brush=00FFFFFF/clear",
                           "Draw(8,5,2x2) copy=and",
                       }));
    // Recording must not change what is drawn.
    EXPECT_EQ(Target.Pixels(), Plain.Pixels());
    R.ClearLog();
    EXPECT_TRUE(R.Log().empty());
}

TEST(CanvasRobustness, ExtremeArgumentsStayInsideTheBuffer) {
    // Every pair of these values is used as coordinates, so boxes come out reversed, empty, huge
    // and overflowing.
    const int V[] = {INT_MIN, -1000000, -1, 0, 3, 7, 1000000, INT_MAX};
    Bitmap B(8, 6), Src(3, 2);
    Canvas& C = B.Canvas();
    // Size 1000 is the largest size a font keeps, and the negative orientation makes the text
    // rotate too.
    C.Font().SetSize(1000);
    C.Font().SetOrientation(-12345);
    for (int Width : {1, 5, INT_MAX})
        for (bool Aa : {false, true})
            for (int a : V)
                for (int b : V) {
                    C.Pen().SetWidth(Width);
                    // Width 5 also gets a dash-dot pattern, and the anti-aliased rounds also draw
                    // in xor mode.
                    C.Pen().SetStyle(Width == 5 ? PenStyle::DashDot : PenStyle::Solid);
                    C.Pen().SetMode(Aa ? PenMode::Xor : PenMode::Copy);
                    C.SetAntiAlias(Aa);
                    C.MoveTo(a, b);
                    C.LineTo(b, a);
                    C.Rectangle(a, a, b, b);
                    C.Ellipse(a, b, b, a);
                    C.Arc(a, a, b, b, a, b, b, a);
                    C.Pie(b, a, a, b, 0, 0, a, b);
                    C.Polygon({{a, b}, {b, a}, {a, a}});
                    C.DrawStretched(Rect{a, a, b, b}, Src);
                    C.CopyRect(Rect{0, 0, 8, 6}, Src.Pixels(), Rect{a, b, b, a});
                    // The width of this source rectangle does not fit in an int.
                    C.CopyRect(Rect{0, 0, 1, 1}, Src.Pixels(), Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX});
                    C.FloodFill(a, b, clBlue);
                    C.DrawText(a, b, "W");
                }
    // The test passes when no call crashed and the buffer still holds 8 × 6 = 48 pixels.
    EXPECT_EQ(B.Pixels().Pixels.size(), 48u);
}

} // namespace
} // namespace zel
