/*
 * Each RecordingCanvas override builds a text entry from its call and arguments and passes it to
 * Enter. Enter appends that entry to the log, adding the pen, brush, font or copy-mode state
 * selected by Parts, then the override forwards to the Canvas base. The Scope that Enter returns
 * lives until the override returns, so canvas calls the base makes in the meantime find Depth_
 * above zero and stay out of the log. The helpers in the anonymous namespace render colours,
 * numbers, point lists, rectangles and enum values as the text of those entries.
 */
#include "recordingcanvas.h"

#include "bitmap.h"

#include <cstdio>

namespace zel {

namespace {

// Writes the colour's stored value as 8 uppercase hexadecimal digits, zero-padded, with no
// resolving of system colours; for example, 0x80000008 becomes "80000008" and 0xFFFFFF becomes
// "00FFFFFF".
std::string Hex(TColor C) {
    char Buf[12];
    std::snprintf(Buf, sizeof Buf, "%08X", static_cast<unsigned>(C));
    return Buf;
}

// Joins the values with commas and no spaces, so {1, 2} gives "1,2"; an empty list gives an empty
// string.
std::string Args(std::initializer_list<long long> Values) {
    std::string S;
    for (long long V : Values) {
        if (!S.empty()) S += ',';
        S += std::to_string(V);
    }
    return S;
}

// Points are separated by single spaces inside brackets, so (1,2) and (3,4) give "[1,2 3,4]"; an
// empty vector gives "[]".
std::string PointsText(const std::vector<Point>& Points) {
    std::string S = "[";
    for (std::size_t i = 0; i < Points.size(); ++i) {
        if (i) S += ' ';
        S += Args({Points[i].X, Points[i].Y});
    }
    return S + "]";
}

std::string RectText(const Rect& R) { return Args({R.Left, R.Top, R.Right, R.Bottom}); }

// Values outside the named enumerators fall through the switch and are written as "?", as in the
// two functions below.
const char* PenStyleName(PenStyle S) {
    switch (S) {
    case PenStyle::Solid: return "solid";
    case PenStyle::Dash: return "dash";
    case PenStyle::Dot: return "dot";
    case PenStyle::DashDot: return "dashdot";
    case PenStyle::Clear: return "clear";
    }
    return "?";
}

const char* PenModeName(PenMode M) {
    switch (M) {
    case PenMode::Copy: return "copy";
    case PenMode::Not: return "not";
    case PenMode::Xor: return "xor";
    case PenMode::NotXor: return "notxor";
    }
    return "?";
}

const char* CopyModeName(RasterOp M) {
    switch (M) {
    case RasterOp::Copy: return "copy";
    case RasterOp::And: return "and";
    case RasterOp::Or: return "or";
    }
    return "?";
}

} // namespace

// Depth_ is incremented on every call, nested ones included, before it is tested, so each Scope's
// destructor undoes exactly one increment. Only a call that finds Depth_ at 0 writes an entry.
// Scope's copy constructor is deleted, so returning it by value relies on guaranteed copy elision.
RecordingCanvas::Scope RecordingCanvas::Enter(const std::string& Call, unsigned Parts) {
    if (Depth_++ > 0) return Scope{*this};
    std::string E = Call;
    // The font part is the quoted name, size, colour, style letters in the fixed order B, I, U, S
    // ("-" when there are none) and orientation, joined by "/".
    if (Parts & UsesFont) {
        std::string Styles;
        const TFontStyles S = Font().Style();
        if (S.has(fsBold)) Styles += 'B';
        if (S.has(fsItalic)) Styles += 'I';
        if (S.has(fsUnderline)) Styles += 'U';
        if (S.has(fsStrikeOut)) Styles += 'S';
        E += " font=\"" + Font().Name() + "\"/" + std::to_string(Font().Size()) + "/" + Hex(Font().Color()) + "/" +
             (Styles.empty() ? "-" : Styles) + "/" + std::to_string(Font().Orientation());
    }
    if (Parts & UsesPen)
        E += " pen=" + Hex(Pen().Color()) + "/" + std::to_string(Pen().Width()) + "/" + PenStyleName(Pen().Style()) +
             "/" + PenModeName(Pen().Mode());
    // Any brush style other than Solid is written as "clear".
    if (Parts & UsesBrush) E += " brush=" + Hex(Brush().Color()) + "/" + (Brush().Style() == BrushStyle::Solid ? "solid" : "clear");
    if (Parts & UsesCopyMode) E += std::string(" copy=") + CopyModeName(CopyMode());
    Log_.push_back(std::move(E));
    return Scope{*this};
}

void RecordingCanvas::MoveTo(int X, int Y) {
    // The entry is logged before the base call runs, so a call that throws still leaves its entry,
    // and S's destructor still restores Depth_. Parts 0 logs only the call and its arguments.
    const Scope S = Enter("MoveTo(" + Args({X, Y}) + ")", 0);
    Canvas::MoveTo(X, Y);
}

void RecordingCanvas::LineTo(int X, int Y) {
    const Scope S = Enter("LineTo(" + Args({X, Y}) + ")", UsesPen);
    Canvas::LineTo(X, Y);
}

void RecordingCanvas::Polyline(const std::vector<Point>& Points) {
    const Scope S = Enter("Polyline(" + PointsText(Points) + ")", UsesPen);
    Canvas::Polyline(Points);
}

void RecordingCanvas::Polygon(const std::vector<Point>& Points) {
    const Scope S = Enter("Polygon(" + PointsText(Points) + ")", UsesPen | UsesBrush);
    Canvas::Polygon(Points);
}

void RecordingCanvas::Rectangle(int L, int T, int R, int B) {
    const Scope S = Enter("Rectangle(" + Args({L, T, R, B}) + ")", UsesPen | UsesBrush);
    Canvas::Rectangle(L, T, R, B);
}

void RecordingCanvas::FillRect(const Rect& Rc) {
    const Scope S = Enter("FillRect(" + RectText(Rc) + ")", UsesBrush);
    Canvas::FillRect(Rc);
}

void RecordingCanvas::FrameRect(const Rect& Rc) {
    const Scope S = Enter("FrameRect(" + RectText(Rc) + ")", UsesBrush);
    Canvas::FrameRect(Rc);
}

void RecordingCanvas::Ellipse(int L, int T, int R, int B) {
    const Scope S = Enter("Ellipse(" + Args({L, T, R, B}) + ")", UsesPen | UsesBrush);
    Canvas::Ellipse(L, T, R, B);
}

void RecordingCanvas::Arc(int L, int T, int R, int B, int X3, int Y3, int X4, int Y4) {
    const Scope S = Enter("Arc(" + Args({L, T, R, B, X3, Y3, X4, Y4}) + ")", UsesPen);
    Canvas::Arc(L, T, R, B, X3, Y3, X4, Y4);
}

void RecordingCanvas::Pie(int L, int T, int R, int B, int X3, int Y3, int X4, int Y4) {
    const Scope S = Enter("Pie(" + Args({L, T, R, B, X3, Y3, X4, Y4}) + ")", UsesPen | UsesBrush);
    Canvas::Pie(L, T, R, B, X3, Y3, X4, Y4);
}

void RecordingCanvas::FloodFill(int X, int Y, TColor Color) {
    // The fill colour is logged as an argument; neither this call nor SetPixel records pen or
    // brush state.
    const Scope S = Enter("FloodFill(" + Args({X, Y}) + "," + Hex(Color) + ")", 0);
    Canvas::FloodFill(X, Y, Color);
}

void RecordingCanvas::SetPixel(int X, int Y, TColor Color) {
    const Scope S = Enter("SetPixel(" + Args({X, Y}) + "," + Hex(Color) + ")", 0);
    Canvas::SetPixel(X, Y, Color);
}

void RecordingCanvas::DrawText(int X, int Y, const std::string& Text) {
    const Scope S = Enter("DrawText(" + Args({X, Y}) + ",\"" + Text + "\")", UsesFont | UsesBrush);
    Canvas::DrawText(X, Y, Text);
}

void RecordingCanvas::Draw(int X, int Y, const Bitmap& Source) {
    // Only the source bitmap's dimensions are logged, not its pixels, so two different bitmaps of
    // the same size produce identical entries.
    const Scope S = Enter("Draw(" + Args({X, Y}) + "," + std::to_string(Source.Width()) + "x" + std::to_string(Source.Height()) + ")",
          UsesCopyMode);
    Canvas::Draw(X, Y, Source);
}

void RecordingCanvas::DrawStretched(const Rect& Dest, const Bitmap& Source) {
    const Scope S = Enter("DrawStretched(" + RectText(Dest) + "," + std::to_string(Source.Width()) + "x" +
              std::to_string(Source.Height()) + ")",
          UsesCopyMode);
    Canvas::DrawStretched(Dest, Source);
}

void RecordingCanvas::CopyRect(const Rect& Dest, const PixelBuffer& Source, const Rect& Src) {
    const Scope S = Enter("CopyRect(" + RectText(Dest) + "," + std::to_string(Source.Width) + "x" + std::to_string(Source.Height) +
              "," + RectText(Src) + ")",
          UsesCopyMode);
    Canvas::CopyRect(Dest, Source, Src);
}

} // namespace zel
