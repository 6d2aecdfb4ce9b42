// DrawFrame: the exact pixels of every frame style, small frames, colours and the pen afterwards.
#include <zel/ZEL_zelbase.h>
#include <zel/platform/bitmap.h>
#include <zel/platform/colors.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace zel {
namespace {

// C1 ... C5 of the calls below and the characters their pixels show as; '.' is white.
constexpr TColor C1 = clRed, C2 = clLime, C3 = clBlue, C4 = clYellow, C5 = clFuchsia;

std::vector<std::string> Picture(const Bitmap& B) {
    std::vector<std::string> Rows;
    for (int y = 0; y < B.Height(); ++y) {
        std::string Row;
        for (int x = 0; x < B.Width(); ++x) {
            const TColor C = PixelToColor(B.Pixels().At(x, y));
            const TColor Known[] = {clWhite, C1, C2, C3, C4, C5};
            char Ch = '?';
            for (int i = 0; i < 6; ++i)
                if (C == Known[i]) Ch = ".12345"[i];
            Row += Ch;
        }
        Rows.push_back(Row);
    }
    return Rows;
}

// A picture drawn with the markers A (outer top-left), B (outer bottom-right), C (inner top-left)
// and D (inner bottom-right), given the characters each marker stands for.
std::vector<std::string> Paint(std::vector<std::string> Rows, const std::string& ABCD) {
    for (auto& Row : Rows)
        for (char& Ch : Row)
            if (Ch >= 'A' && Ch <= 'D') Ch = ABCD[static_cast<std::size_t>(Ch - 'A')];
    return Rows;
}

std::vector<std::string> Framed(int W, int H, TFrameStyle Style, int L, int T, int R, int B) {
    Bitmap Bmp(W, H);
    DrawFrame(Bmp.Canvas(), Style, L, T, R, B, C1, C2, C3, C4, C5);
    return Picture(Bmp);
}

TEST(DrawFrame, EveryStyleCoversTheBoxWithItsEdgesIncluded) {
    // The frame (1, 1)-(6, 5) in an 8 x 7 bitmap.
    const std::vector<std::string> Layout = {
        "........",
        ".AAAAAA.",
        ".ACCCCB.",
        ".AC..DB.",
        ".ADDDDB.",
        ".BBBBBB.",
        "........"};
    const struct {
        TFrameStyle Style;
        const char* ABCD;
    } Cases[] = {{fsNone, "...."},    {fsSimple, "55.."},   {fsLowered, "3142"},
                 {fsRaised, "1423"},  {fsEmbossed, "1331"}, {fsEngraved, "3113"}};
    for (const auto& C : Cases)
        EXPECT_EQ(Framed(8, 7, C.Style, 1, 1, 6, 5), Paint(Layout, C.ABCD)) << xmlFrameStyle[C.Style];
}

TEST(DrawFrame, SmallFramesStayInsideTheirBox) {
    const struct {
        int L, T, R, B;
        std::vector<std::string> Layout;
    } Cases[] = {
        {2, 1, 2, 1, {".....", "..B..", "....."}},
        {1, 1, 3, 1, {".....", ".BBB.", "....."}},
        {2, 0, 2, 2, {"..A..", "..B..", "..B.."}},
        {1, 0, 2, 1, {".AA..", ".BB..", "....."}},
        {1, 0, 3, 2, {".AAA.", ".ADB.", ".BBB."}},
        {0, 0, 4, 2, {"AAAAA", "ADDDB", "BBBBB"}},
        {0, 0, 2, 3, {"AAA..", "ACB..", "ADB..", "BBB.."}},
        {3, 2, 1, 2, {".....", ".....", "....."}},  // inverted: nothing
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Framed(5, static_cast<int>(C.Layout.size()), fsLowered, C.L, C.T, C.R, C.B),
                  Paint(C.Layout, "3142"))
            << C.L << "," << C.T << "-" << C.R << "," << C.B;
}

TEST(DrawFrame, ClipsToTheBufferAndFarCoordinatesAreSafe) {
    // A frame larger than the bitmap shows only its part inside; the outer ring lies outside.
    EXPECT_EQ(Framed(3, 2, fsRaised, -1, -1, 3, 2), (std::vector<std::string>{"222", "333"}));
    EXPECT_EQ(Framed(3, 2, fsSimple, 1, 0, INT_MAX, INT_MAX), (std::vector<std::string>{".55", ".5."}));
    EXPECT_EQ(Framed(3, 2, fsRaised, INT_MIN, INT_MIN, INT_MAX, INT_MAX), (std::vector<std::string>{"...", "..."}));
}

TEST(DrawFrame, SystemColoursResolveAndNoColourLeavesLinesOut) {
    // The system scheme of the controls: shadow clBtnShadow, highlight clBtnHighlight, dark black.
    Bitmap Bmp(4, 4);
    Bmp.Canvas().Brush().SetColor(clSilver);
    Bmp.Canvas().FillRect(Rect{0, 0, 4, 4});
    DrawFrame(Bmp.Canvas(), fsLowered, 0, 0, 3, 3, clBtnHighlight, clNone, clBtnShadow, clBlack, clNone);
    const TColor Got[4][4] = {{0x808080, 0x808080, 0x808080, 0x808080},
                              {0x808080, 0x000000, 0x000000, 0xFFFFFF},
                              {0x808080, 0xC0C0C0, 0xC0C0C0, 0xFFFFFF},
                              {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(Bmp.Canvas().Pixel(x, y), Got[y][x]) << x << "," << y;
}

TEST(DrawFrame, DrawsSolidOnePixelLinesAndGivesThePenBack) {
    Bitmap Bmp(8, 7);
    Pen& P = Bmp.Canvas().Pen();
    P.SetColor(clGreen);
    P.SetWidth(3);
    P.SetStyle(PenStyle::Dash);
    P.SetMode(PenMode::Xor);
    DrawFrame(Bmp.Canvas(), fsEngraved, 1, 1, 6, 5, C1, C2, C3, C4, C5);
    EXPECT_EQ(Picture(Bmp), Framed(8, 7, fsEngraved, 1, 1, 6, 5));
    EXPECT_EQ(P.Color(), clGreen);
    EXPECT_EQ(P.Width(), 3);
    EXPECT_EQ(P.Style(), PenStyle::Dash);
    EXPECT_EQ(P.Mode(), PenMode::Xor);
}

} // namespace
} // namespace zel
