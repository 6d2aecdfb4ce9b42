// Drawing helpers shared by the controls: DrawFrame.
#include <zel/ZEL_zelbase.h>

#include <zel/platform/pen.h>

#include <algorithm>

namespace zel {

namespace {

// Coordinates beyond this lie far outside every buffer; clamping them keeps the arithmetic below
// (one pixel either way) free of overflow without changing a pixel drawn.
constexpr int FarAway = 1 << 30;

struct Box {
    int Left, Top, Right, Bottom;  // inclusive
};

// Draws the pixels of columns X0..X1 and rows Y0..Y1 (a horizontal or vertical run, both ends
// included; nothing when X1 < X0 or Y1 < Y0) that lie inside Within, in Color.
void Run(Canvas& Cv, TColor Color, int X0, int Y0, int X1, int Y1, const Box& Within) {
    X0 = std::max(X0, Within.Left);
    X1 = std::min(X1, Within.Right);
    Y0 = std::max(Y0, Within.Top);
    Y1 = std::min(Y1, Within.Bottom);
    if (Color == clNone || X1 < X0 || Y1 < Y0) return;
    Cv.Pen().SetColor(Color);
    Cv.MoveTo(X0, Y0);
    if (Y0 == Y1)
        Cv.LineTo(X1 + 1, Y0);
    else
        Cv.LineTo(X0, Y1 + 1);
}

// The outline of B in two colours: TopLeft on row Top and column Left (but its bottom pixel),
// BottomRight on row Bottom and column Right (but its top pixel), kept inside Within.
void Ring(Canvas& Cv, const Box& B, TColor TopLeft, TColor BottomRight, const Box& Within) {
    Run(Cv, TopLeft, B.Left, B.Top, B.Left, B.Bottom - 1, Within);
    Run(Cv, TopLeft, B.Left, B.Top, B.Right, B.Top, Within);
    Run(Cv, BottomRight, B.Right, B.Top + 1, B.Right, B.Bottom, Within);
    Run(Cv, BottomRight, B.Left, B.Bottom, B.Right, B.Bottom, Within);
}

} // namespace

void DrawFrame(Canvas& Cv, TFrameStyle Style, int Left, int Top, int Right, int Bottom, TColor C1,
               TColor C2, TColor C3, TColor C4, TColor C5) {
    if (Style == fsNone || Right < Left || Bottom < Top) return;
    const auto Near = [](int V) { return std::clamp(V, -FarAway, FarAway); };
    const Box Outer{Near(Left), Near(Top), Near(Right), Near(Bottom)};
    const Box Inner{Outer.Left + 1, Outer.Top + 1, Outer.Right - 1, Outer.Bottom - 1};

    // Outer top-left, outer bottom-right, inner top-left, inner bottom-right.
    TColor OTL = C5, OBR = C5, ITL = clNone, IBR = clNone;
    switch (Style) {
    case fsSimple: break;
    case fsLowered: OTL = C3, OBR = C1, ITL = C4, IBR = C2; break;
    case fsRaised: OTL = C1, OBR = C4, ITL = C2, IBR = C3; break;
    case fsEmbossed: OTL = C1, OBR = C3, ITL = C3, IBR = C1; break;
    case fsEngraved: OTL = C3, OBR = C1, ITL = C1, IBR = C3; break;
    default: return;
    }

    Pen Saved;
    Saved.Assign(Cv.Pen());
    Cv.Pen().SetWidth(1);
    Cv.Pen().SetStyle(PenStyle::Solid);
    Cv.Pen().SetMode(PenMode::Copy);
    Ring(Cv, Outer, OTL, OBR, Outer);
    if (Style != fsSimple) Ring(Cv, Inner, ITL, IBR, Inner);
    Cv.Pen().Assign(Saved);
}

} // namespace zel
