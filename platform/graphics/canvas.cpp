// Canvas: our own code for pixels, rectangles, exact 1-pixel lines, flood fill and copies; cairo
// for everything with curves, slopes wider than a pixel, dashes or anti-aliasing, rendered into a
// coverage mask that Combine applies to the buffer.
#include "canvas.h"

#include "bitmap.h"
#include "detail/fontface.h"
#include "detail/glyphcache.h"
#include "imagecodecs.h"

#include <zel/platform/strutil.h>

#include <cairo-ft.h>
#include <cairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace zel {

namespace {

__extension__ typedef __int128 Int128;

// Coordinates handed to cairo stay within +-2^22 pixels: cairo's 24.8 fixed point holds them
// with room for the translation to the mask.
constexpr double Guard = 4194304.0;

double G(double V) { return std::clamp(V, -Guard, Guard); }

Rect Intersect(const Rect& A, const Rect& B) {
    Rect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right), std::min(A.Bottom, B.Bottom)};
    if (R.Right < R.Left) R.Right = R.Left;
    if (R.Bottom < R.Top) R.Bottom = R.Top;
    return R;
}

bool IsEmpty(const Rect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

// floor(N / D) for D > 0.
Int128 FloorDiv(Int128 N, Int128 D) {
    Int128 Q = N / D;
    if ((N % D != 0) && (N < 0)) --Q;
    return Q;
}

std::uint32_t Expand(std::uint32_t V, int Bits) {
    const std::uint32_t Q = V >> (8 - Bits);
    return (Q << (8 - Bits)) | (Q >> (2 * Bits - 8));
}

// The cached scaled font of F (nullptr when the font files are missing); owned by the cache.
detail::CachedFont* TextFont(const Font& F, bool AntiAliased) {
    cairo_font_face_t* Face = detail::FontFace(F.Name(), F.Style().has(fsBold), F.Style().has(fsItalic));
    return Face ? detail::FontFor(Face, F.PixelSize(), AntiAliased) : nullptr;
}

// The advance of Text up to its first NUL (where cairo's text API stops too), summed glyph by
// glyph from 0 in the order cairo places them.
double AdvanceOf(const detail::CachedFont* F, const std::string& Text) {
    double X = 0;
    if (!F) return X;
    for (const char C : Text) {
        if (C == '\0') break;
        X += F->Advance(static_cast<unsigned char>(C));
    }
    return X;
}

// The underline and strike-out lines of F in whole pixels: their thickness and the offsets of
// their top rows from the baseline. Thickness and underline place come from the face (post
// table); the strike-out line sits a quarter of the em above the baseline.
struct TextLines {
    int Thickness = 1, Under = 0, Strike = 0;
};
TextLines TextLinesOf(detail::CachedFont* F, const Font& Fn) {
    double Thick = Fn.PixelSize() / 14, Under = Fn.PixelSize() / 10;
    if (FT_Face Face = cairo_ft_scaled_font_lock_face(F->Scaled())) {
        if (Face->units_per_EM > 0) {
            const double Scale = Fn.PixelSize() / Face->units_per_EM;
            Thick = Face->underline_thickness * Scale;
            Under = -Face->underline_position * Scale;
        }
        cairo_ft_scaled_font_unlock_face(F->Scaled());
    }
    TextLines L;
    const double T = std::clamp(std::round(Thick), 1.0, Guard);
    L.Thickness = static_cast<int>(T);
    L.Under = static_cast<int>(std::clamp(std::round(Under - T / 2), -Guard, Guard));
    L.Strike = -static_cast<int>(std::clamp(std::round(Fn.PixelSize() / 4), -Guard, Guard));
    return L;
}

// Whole pixels, rounded up, of a non-negative metric (a hair above a whole number stays it).
int CeilPixels(double V) { return static_cast<int>(std::ceil(std::clamp(V, 0.0, 1e6) - 1e-6)); }

} // namespace

// A coverage mask over the part of the buffer a shape can touch, with a cairo context drawing into
// it in buffer coordinates.
struct Canvas::Mask {
    int X0 = 0, Y0 = 0, W = 0, H = 0, Stride = 0;
    std::vector<unsigned char> A;
    cairo_surface_t* Surface = nullptr;
    cairo_t* Cr = nullptr;

    // Prepares the mask for the area Bounds (in pixels, within the clip); false when it is empty.
    bool Begin(const Rect& Bounds, bool AntiAliased) {
        if (IsEmpty(Bounds)) return false;
        X0 = Bounds.Left;
        Y0 = Bounds.Top;
        W = Bounds.Right - Bounds.Left;
        H = Bounds.Bottom - Bounds.Top;
        Stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, W);
        A.assign(static_cast<std::size_t>(Stride) * static_cast<std::size_t>(H), 0);
        Surface = cairo_image_surface_create_for_data(A.data(), CAIRO_FORMAT_A8, W, H, Stride);
        Cr = cairo_create(Surface);
        cairo_translate(Cr, -X0, -Y0);
        cairo_set_antialias(Cr, AntiAliased ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
        cairo_set_source_rgba(Cr, 0, 0, 0, 1);
        return cairo_status(Cr) == CAIRO_STATUS_SUCCESS;
    }
    // Prepares a plain coverage buffer for Bounds, without a cairo context; false when empty.
    bool BeginPlain(const Rect& Bounds) {
        if (IsEmpty(Bounds)) return false;
        X0 = Bounds.Left;
        Y0 = Bounds.Top;
        W = Bounds.Right - Bounds.Left;
        H = Bounds.Bottom - Bounds.Top;
        Stride = W;
        A.assign(static_cast<std::size_t>(W) * static_cast<std::size_t>(H), 0);
        return true;
    }
    // Starts a fresh coverage (for the next layer of the same shape).
    void Clear() { std::fill(A.begin(), A.end(), static_cast<unsigned char>(0)); cairo_surface_mark_dirty(Surface); }
    ~Mask() {
        if (Cr) cairo_destroy(Cr);
        if (Surface) cairo_surface_destroy(Surface);
    }
};

Canvas::Canvas(PixelBuffer& Target) : Target_(&Target) {}

Canvas::~Canvas() = default;

Rect Canvas::ClipRect() const {
    const Rect Whole{0, 0, Target_->Width, Target_->Height};
    return Clip_ ? Intersect(*Clip_, Whole) : Whole;
}

std::uint32_t Canvas::PixelOf(TColor C) const { return QuantizePixel(Format_, ColorToPixel(ResolveColor(C))); }

bool Canvas::PenDraws() const { return Pen_.Style() != PenStyle::Clear && Pen_.Color() != clNone; }
bool Canvas::BrushFills() const { return Brush_.Style() != BrushStyle::Clear && Brush_.Color() != clNone; }

void Canvas::Plot(int X, int Y, std::uint32_t P, PenMode Mode) {
    std::uint32_t& D = Target_->At(X, Y);
    switch (Mode) {
    case PenMode::Copy: D = P; return;
    case PenMode::Not: D = ~D & 0xFFFFFFu; break;
    case PenMode::Xor: D = (D ^ P) & 0xFFFFFFu; break;
    case PenMode::NotXor: D = ~(D ^ P) & 0xFFFFFFu; break;
    }
    if (Format_ < PixelDepth::Bits24) D = QuantizePixel(Format_, D);
}

void Canvas::Combine(const Mask& M, TColor Color, PenMode Mode, bool AntiAliased) {
    if (M.Surface) cairo_surface_flush(M.Surface);
    const std::uint32_t P = PixelOf(Color);
    PixelBuffer& B = *Target_;
    for (int y = 0; y < M.H; ++y) {
        const unsigned char* Row = M.A.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(M.Stride);
        if (!AntiAliased && Mode == PenMode::Copy) {
            // The common case: whole pixels of one colour, written straight into the row.
            std::uint32_t* Out = &B.At(M.X0, M.Y0 + y);
            for (int x = 0; x < M.W; ++x)
                if (Row[x] >= 128) Out[x] = P;
            continue;
        }
        for (int x = 0; x < M.W; ++x) {
            const unsigned a = Row[x];
            if (a == 0) continue;
            if (AntiAliased && Mode == PenMode::Copy && a < 255) {
                std::uint32_t& D = Target_->At(M.X0 + x, M.Y0 + y);
                std::uint32_t Out = 0;
                for (int Shift = 0; Shift <= 16; Shift += 8) {
                    const unsigned s = (P >> Shift) & 0xFF, d = (D >> Shift) & 0xFF;
                    Out |= ((s * a + d * (255 - a) + 127) / 255) << Shift;
                }
                D = QuantizePixel(Format_, Out);
            } else if (a >= 128) {
                Plot(M.X0 + x, M.Y0 + y, P, Mode);
            }
        }
    }
}

void Canvas::FillBand(int L, int T, int R, int B, std::uint32_t P, PenMode Mode) {
    const Rect A = Intersect(Rect{L, T, R, B}, ClipRect());
    if (A.Left >= A.Right) return;
    if (Mode == PenMode::Copy) {  // the common case: whole rows at once (P is already quantised)
        for (int y = A.Top; y < A.Bottom; ++y) {
            std::uint32_t* Row = &Target_->At(A.Left, y);
            std::fill(Row, Row + (A.Right - A.Left), P);
        }
        return;
    }
    for (int y = A.Top; y < A.Bottom; ++y)
        for (int x = A.Left; x < A.Right; ++x) Plot(x, y, P, Mode);
}

// Sets the pen of a cairo context: width, dashes, caps and joins (round for solid wide pens).
static void ApplyPen(cairo_t* Cr, const Pen& P) {
    const double W = std::min<double>(P.Width(), Guard);
    cairo_set_line_width(Cr, W);
    const bool Solid = P.Style() == PenStyle::Solid;
    cairo_set_line_cap(Cr, Solid && W > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(Cr, Solid && W > 1 ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    switch (P.Style()) {
    case PenStyle::Dash: {
        const double D[] = {18 * W, 6 * W};
        cairo_set_dash(Cr, D, 2, 0);
        break;
    }
    case PenStyle::Dot: {
        const double D[] = {3 * W, 3 * W};
        cairo_set_dash(Cr, D, 2, 0);
        break;
    }
    case PenStyle::DashDot: {
        const double D[] = {9 * W, 6 * W, 3 * W, 6 * W};
        cairo_set_dash(Cr, D, 4, 0);
        break;
    }
    default: cairo_set_dash(Cr, nullptr, 0, 0); break;
    }
}

// The pixel area a path spanning [MinX, MaxX] x [MinY, MaxY] with a margin can touch.
static Rect PathBounds(double MinX, double MinY, double MaxX, double MaxY, double Margin) {
    auto Lo = [](double V) { return static_cast<int>(std::floor(G(V))); };
    auto Hi = [](double V) { return static_cast<int>(std::ceil(G(V))) + 1; };
    Margin = std::min(Margin, Guard);
    return Rect{Lo(MinX - Margin), Lo(MinY - Margin), Hi(MaxX + Margin), Hi(MaxY + Margin)};
}

// The pixel area a path through the centres of Points can touch, widened by the pen width.
static Rect PointsBounds(const std::vector<Point>& Points, double Margin) {
    double MinX = Guard, MinY = Guard, MaxX = -Guard, MaxY = -Guard;
    for (const Point& P : Points) {
        MinX = std::min(MinX, G(P.X + 0.5));
        MaxX = std::max(MaxX, G(P.X + 0.5));
        MinY = std::min(MinY, G(P.Y + 0.5));
        MaxY = std::max(MaxY, G(P.Y + 0.5));
    }
    return PathBounds(MinX, MinY, MaxX, MaxY, Margin);
}

void Canvas::MoveTo(int X, int Y) { PenPos_ = Point{X, Y}; }

void Canvas::LineTo(int X, int Y) {
    StrokeLine(PenPos_.X, PenPos_.Y, X, Y);
    PenPos_ = Point{X, Y};
}

void Canvas::StrokeLine(int X0, int Y0, int X1, int Y1) {
    if (!PenDraws()) return;
    const Rect C = ClipRect();
    if (IsEmpty(C)) return;
    if (Pen_.Width() == 1 && Pen_.Style() == PenStyle::Solid && !AntiAlias_) {
        const std::uint32_t P = PixelOf(Pen_.Color());
        const std::int64_t dx = std::int64_t{X1} - X0, dy = std::int64_t{Y1} - Y0;
        const std::int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
        if (adx == 0 && ady == 0) return;
        // Major axis a (one pixel per step, end left out), minor axis b rounded half up.
        const bool XMajor = adx >= ady;
        const std::int64_t a0 = XMajor ? X0 : Y0, a1 = XMajor ? X1 : Y1, b0 = XMajor ? Y0 : X0;
        const std::int64_t da = XMajor ? adx : ady, db = XMajor ? dy : dx;
        const std::int64_t Lo = XMajor ? C.Left : C.Top, Hi = XMajor ? C.Right - 1 : C.Bottom - 1;
        const std::int64_t From = a1 > a0 ? std::max(a0, Lo) : std::max(a1 + 1, Lo);
        const std::int64_t To = a1 > a0 ? std::min(a1 - 1, Hi) : std::min(a0, Hi);
        for (std::int64_t a = From; a <= To; ++a) {
            const Int128 u = a > a0 ? a - a0 : a0 - a;
            const std::int64_t b = b0 + static_cast<std::int64_t>(FloorDiv(2 * u * db + da, 2 * Int128{da}));
            const std::int64_t x = XMajor ? a : b, y = XMajor ? b : a;
            if (x >= C.Left && x < C.Right && y >= C.Top && y < C.Bottom)
                Plot(static_cast<int>(x), static_cast<int>(y), P, Pen_.Mode());
        }
        return;
    }
    // Liang-Barsky against the guard rectangle keeps the direction of long lines.
    double x0 = X0 + 0.5, y0 = Y0 + 0.5, x1 = X1 + 0.5, y1 = Y1 + 0.5;
    double t0 = 0, t1 = 1;
    const double ddx = x1 - x0, ddy = y1 - y0;
    const double p[] = {-ddx, ddx, -ddy, ddy};
    const double q[] = {x0 + Guard, Guard - x0, y0 + Guard, Guard - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return;
        } else {
            const double r = q[i] / p[i];
            if (p[i] < 0) t0 = std::max(t0, r);
            else t1 = std::min(t1, r);
        }
    }
    if (t0 > t1) return;
    const double sx = x0 + t0 * ddx, sy = y0 + t0 * ddy, ex = x0 + t1 * ddx, ey = y0 + t1 * ddy;
    Mask M;
    if (!M.Begin(Intersect(PathBounds(std::min(sx, ex), std::min(sy, ey), std::max(sx, ex), std::max(sy, ey), Pen_.Width()), C), AntiAlias_))
        return;
    ApplyPen(M.Cr, Pen_);
    cairo_move_to(M.Cr, sx, sy);
    cairo_line_to(M.Cr, ex, ey);
    cairo_stroke(M.Cr);
    Combine(M, Pen_.Color(), Pen_.Mode(), AntiAlias_);
}

void Canvas::Polyline(const std::vector<Point>& Points) {
    if (Points.size() < 2 || !PenDraws()) return;
    if (Pen_.Width() == 1 && Pen_.Style() == PenStyle::Solid && !AntiAlias_) {
        for (std::size_t i = 1; i < Points.size(); ++i)
            StrokeLine(Points[i - 1].X, Points[i - 1].Y, Points[i].X, Points[i].Y);
        return;
    }
    Mask M;
    if (!M.Begin(Intersect(PointsBounds(Points, Pen_.Width()), ClipRect()), AntiAlias_)) return;
    ApplyPen(M.Cr, Pen_);
    cairo_move_to(M.Cr, G(Points[0].X + 0.5), G(Points[0].Y + 0.5));
    for (std::size_t i = 1; i < Points.size(); ++i) cairo_line_to(M.Cr, G(Points[i].X + 0.5), G(Points[i].Y + 0.5));
    cairo_stroke(M.Cr);
    Combine(M, Pen_.Color(), Pen_.Mode(), AntiAlias_);
}

void Canvas::Polygon(const std::vector<Point>& Points) {
    if (Points.empty()) return;
    Mask M;
    if (!M.Begin(Intersect(PointsBounds(Points, Pen_.Width()), ClipRect()), AntiAlias_)) return;
    auto Path = [&] {
        cairo_new_path(M.Cr);
        cairo_move_to(M.Cr, G(Points[0].X + 0.5), G(Points[0].Y + 0.5));
        for (std::size_t i = 1; i < Points.size(); ++i) cairo_line_to(M.Cr, G(Points[i].X + 0.5), G(Points[i].Y + 0.5));
        cairo_close_path(M.Cr);
    };
    if (BrushFills()) {
        Path();
        cairo_set_fill_rule(M.Cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(M.Cr);
        Combine(M, Brush_.Color(), PenMode::Copy, AntiAlias_);
    }
    if (PenDraws()) {
        if (Pen_.Width() == 1 && Pen_.Style() == PenStyle::Solid && !AntiAlias_) {
            // The exact 1-pixel rule, every vertex drawn once.
            for (std::size_t i = 0; i < Points.size(); ++i) {
                const Point& A = Points[i];
                const Point& B = Points[(i + 1) % Points.size()];
                StrokeLine(A.X, A.Y, B.X, B.Y);
            }
            return;
        }
        M.Clear();
        Path();
        ApplyPen(M.Cr, Pen_);
        cairo_stroke(M.Cr);
        Combine(M, Pen_.Color(), Pen_.Mode(), AntiAlias_);
    }
}

void Canvas::Rectangle(int L, int T, int R, int B) {
    if (R <= L || B <= T) return;
    const bool Band = PenDraws() && Pen_.Style() == PenStyle::Solid;
    const int W = PenDraws() ? Pen_.Width() : 0;
    const std::int64_t IL = std::int64_t{L} + W, IT = std::int64_t{T} + W, IR = std::int64_t{R} - W,
                       IB = std::int64_t{B} - W;
    const Rect C = Intersect(Rect{L, T, R, B}, ClipRect());
    auto I = [](std::int64_t V) { return static_cast<int>(std::clamp<std::int64_t>(V, INT32_MIN, INT32_MAX)); };
    if (BrushFills() && IR > IL && IB > IT) FillBand(I(IL), I(IT), I(IR), I(IB), PixelOf(Brush_.Color()), PenMode::Copy);
    if (Band) {
        // The band between the outer and the inner rectangle as disjoint strips, each pixel once.
        const std::uint32_t P = PixelOf(Pen_.Color());
        const PenMode Mode = Pen_.Mode();
        if (IT >= IB || IL >= IR) {
            FillBand(L, T, R, B, P, Mode);
        } else {
            FillBand(L, T, R, I(IT), P, Mode);
            FillBand(L, I(IB), R, B, P, Mode);
            FillBand(L, I(IT), I(IL), I(IB), P, Mode);
            FillBand(I(IR), I(IT), R, I(IB), P, Mode);
        }
    } else if (PenDraws()) {
        Mask M;
        if (!M.Begin(C, AntiAlias_)) return;
        ApplyPen(M.Cr, Pen_);
        const double h = W / 2.0;
        cairo_rectangle(M.Cr, G(L + h), G(T + h), G(R - h) - G(L + h), G(B - h) - G(T + h));
        cairo_stroke(M.Cr);
        Combine(M, Pen_.Color(), Pen_.Mode(), AntiAlias_);
    }
}

void Canvas::FillRect(const Rect& Rc) {
    if (!BrushFills()) return;
    FillBand(Rc.Left, Rc.Top, Rc.Right, Rc.Bottom, PixelOf(Brush_.Color()), PenMode::Copy);
}

void Canvas::FrameRect(const Rect& Rc) {
    if (Brush_.Color() == clNone || IsEmpty(Rc)) return;
    const std::uint32_t P = PixelOf(Brush_.Color());
    const int L = Rc.Left, T = Rc.Top, R = Rc.Right, B = Rc.Bottom;
    FillBand(L, T, R, T + 1, P, PenMode::Copy);
    if (B - 1 > T) FillBand(L, B - 1, R, B, P, PenMode::Copy);
    FillBand(L, T + 1, L + 1, B - 1, P, PenMode::Copy);
    if (R - 1 > L) FillBand(R - 1, T + 1, R, B - 1, P, PenMode::Copy);
}

void Canvas::DrawEllipticPath(int L, int T, int R, int B, int X3, int Y3, int X4, int Y4, EllipticShape Shape) {
    if (R <= L || B <= T) return;
    const double l = G(L), t = G(T), r = G(R), b = G(B);
    const double cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
    if (rx <= 0 || ry <= 0) return;
    double a1 = 0, a2 = -2 * std::numbers::pi;
    if (Shape != EllipticShape::Ellipse) {
        a1 = std::atan2((Y3 - cy) / ry, (X3 - cx) / rx);
        a2 = (X3 == X4 && Y3 == Y4) ? a1 - 2 * std::numbers::pi : std::atan2((Y4 - cy) / ry, (X4 - cx) / rx);
    }
    // The mask covers what the curve can reach: the whole box for an ellipse, else the ends of the
    // arc, the box's sides where the arc passes them and (for a pie) the centre, widened by the
    // pen (and a pie's corners by the longest miter); a short arc needs a small mask.
    const double h = PenDraws() ? Pen_.Width() / 2.0 : 0;
    double MinX = l, MinY = t, MaxX = r, MaxY = b, Margin = 1;
    if (Shape != EllipticShape::Ellipse && rx > h && ry > h) {
        double from = a2;  // the arc runs from a1 down to a2 (cairo takes a2 below a1)
        while (from > a1) from -= 2 * std::numbers::pi;
        const auto At = [&](double a) { return std::pair<double, double>{cx + rx * std::cos(a), cy + ry * std::sin(a)}; };
        auto [x0, y0] = At(a1);
        MinX = MaxX = x0;
        MinY = MaxY = y0;
        const auto Add = [&](double x, double y) {
            MinX = std::min(MinX, x);
            MaxX = std::max(MaxX, x);
            MinY = std::min(MinY, y);
            MaxY = std::max(MaxY, y);
        };
        const auto [x1, y1] = At(from);
        Add(x1, y1);
        const double Quarter = std::numbers::pi / 2;
        for (double q = std::ceil(from / Quarter) * Quarter; q <= a1; q += Quarter) {
            const auto [x, y] = At(q);
            Add(x, y);
        }
        if (Shape == EllipticShape::Pie) Add(cx, cy);
        // The stroke runs h inside the box and is 2h wide, so its ends reach 2h in from the arc's
        // ends; a pie's miters reach at most 10h (cairo's miter limit) beyond its corners.
        Margin = (Shape == EllipticShape::Pie ? 10 * h : 2 * h) + 2;
    }
    // Never beyond the box and one pixel around it (where miters are cut).
    const Rect Limit = Intersect(PathBounds(l, t, r, b, 1), ClipRect());
    Mask M;
    if (!M.Begin(Intersect(PathBounds(MinX, MinY, MaxX, MaxY, Margin), Limit), AntiAlias_)) return;
    // Screen counter-clockwise is the negative direction with Y downwards.
    auto Path = [&](double ex, double ey) {
        cairo_new_path(M.Cr);
        if (Shape == EllipticShape::Pie) cairo_move_to(M.Cr, cx, cy);
        cairo_save(M.Cr);
        cairo_translate(M.Cr, cx, cy);
        cairo_scale(M.Cr, ex, ey);
        if (Shape == EllipticShape::Arc) cairo_new_sub_path(M.Cr);
        cairo_arc_negative(M.Cr, 0, 0, 1, a1, a2);
        cairo_restore(M.Cr);
        if (Shape != EllipticShape::Arc) cairo_close_path(M.Cr);
    };
    if (Shape != EllipticShape::Arc && BrushFills()) {
        Path(rx, ry);
        cairo_fill(M.Cr);
        Combine(M, Brush_.Color(), PenMode::Copy, AntiAlias_);
        M.Clear();
    }
    if (!PenDraws()) return;
    if (rx <= h || ry <= h) {
        // The pen is wider than the shape: it covers all of it.
        Path(rx, ry);
        cairo_fill(M.Cr);
    } else {
        Path(rx - h, ry - h);
        ApplyPen(M.Cr, Pen_);
        cairo_stroke(M.Cr);
    }
    Combine(M, Pen_.Color(), Pen_.Mode(), AntiAlias_);
}

void Canvas::Ellipse(int L, int T, int R, int B) { DrawEllipticPath(L, T, R, B, 0, 0, 0, 0, EllipticShape::Ellipse); }
void Canvas::Arc(int L, int T, int R, int B, int X3, int Y3, int X4, int Y4) { DrawEllipticPath(L, T, R, B, X3, Y3, X4, Y4, EllipticShape::Arc); }
void Canvas::Pie(int L, int T, int R, int B, int X3, int Y3, int X4, int Y4) { DrawEllipticPath(L, T, R, B, X3, Y3, X4, Y4, EllipticShape::Pie); }

void Canvas::FloodFill(int X, int Y, TColor Color) {
    const Rect C = ClipRect();
    if (Color == clNone || X < C.Left || X >= C.Right || Y < C.Top || Y >= C.Bottom) return;
    PixelBuffer& B = *Target_;
    const std::uint32_t Old = B.At(X, Y), New = PixelOf(Color);
    if (Old == New) return;
    // Rows through plain pointers (the buffer's size is read once, not after every store).
    std::uint32_t* const Data = B.Pixels.data();
    const std::size_t Stride = static_cast<std::size_t>(B.Width);
    const auto Row = [Data, Stride](int y) { return Data + static_cast<std::size_t>(y) * Stride; };
    // Scanline fill: every pixel is filled once and every seed is a pixel of the old colour, so
    // the work is bounded by the size of the region.
    std::vector<Point> Seeds{Point{X, Y}};
    while (!Seeds.empty()) {
        const Point S = Seeds.back();
        Seeds.pop_back();
        std::uint32_t* const R = Row(S.Y);
        if (R[S.X] != Old) continue;
        int xl = S.X, xr = S.X;
        while (xl > C.Left && R[xl - 1] == Old) --xl;
        while (xr + 1 < C.Right && R[xr + 1] == Old) ++xr;
        std::fill(R + xl, R + xr + 1, New);
        for (int ny : {S.Y - 1, S.Y + 1}) {
            if (ny < C.Top || ny >= C.Bottom) continue;
            const std::uint32_t* const N = Row(ny);
            bool InRun = false;
            for (int x = xl; x <= xr; ++x) {
                const bool Match = N[x] == Old;
                if (Match && !InRun) Seeds.push_back(Point{x, ny});
                InRun = Match;
            }
        }
    }
}

TColor Canvas::Pixel(int X, int Y) const {
    if (!Target_->Contains(X, Y)) return clNone;
    return PixelToColor(Target_->At(X, Y));
}

void Canvas::SetPixel(int X, int Y, TColor Color) {
    const Rect C = ClipRect();
    if (Color == clNone || X < C.Left || X >= C.Right || Y < C.Top || Y >= C.Bottom) return;
    Target_->At(X, Y) = PixelOf(Color);
}

int Canvas::TextAscent() const {
    const detail::CachedFont* F = TextFont(Font_, false);
    return F ? CeilPixels(F->Ascent()) : 0;
}

int Canvas::TextDescent() const {
    const detail::CachedFont* F = TextFont(Font_, false);
    return F ? CeilPixels(F->Descent()) : 0;
}

int Canvas::TextHeight(const std::string&) const { return TextAscent() + TextDescent(); }

int Canvas::TextWidth(const std::string& Text) const {
    const double W = AdvanceOf(TextFont(Font_, false), Text);
    return static_cast<int>(std::floor(std::clamp(W, 0.0, Guard) + 0.5));
}

Point Canvas::TextExtent(const std::string& Text) const { return Point{TextWidth(Text), TextHeight(Text)}; }

void Canvas::DrawText(int X, int Y, const std::string& Text) {
    const int W = TextWidth(Text), Asc = TextAscent(), H = Asc + TextDescent();
    PenPos_ = Point{static_cast<int>(std::clamp(std::int64_t{X} + W, std::int64_t{INT32_MIN}, std::int64_t{INT32_MAX})), Y};
    const bool FillBox = BrushFills(), Ink = Font_.Color() != clNone && !Text.empty();
    if ((!FillBox && !Ink) || W == 0) return;
    // Glyph masks are kept for text sizes of everyday use; huge fonts are written by cairo.
    constexpr double MaxMaskedPixelSize = 160;
    if (!TextAntiAlias_ && Font_.Orientation() == 0 && Font_.PixelSize() <= MaxMaskedPixelSize && X == G(X) &&
        Y == G(Y) && detail::GlyphMasksEnabled().load()) {
        DrawGlyphText(X, Y, Text, W, Asc, H, FillBox, Ink);
        return;
    }
    detail::CachedFont* F = Ink ? TextFont(Font_, TextAntiAlias_) : nullptr;
    cairo_scaled_font_t* S = F ? F->Scaled() : nullptr;
    const std::string U = S ? Cp1252ToUtf8(Text) : std::string();
    // The area the text can touch, in the text's own frame (u along the baseline, v downwards
    // from the top of the box): the box, the ink of the glyphs and the underline and strike-out
    // lines, with 2 pixels to spare for rasterisation.
    double U0 = 0, U1 = W, V0 = 0, V1 = H;
    double LineT = 0, UnderY = 0, StrikeY = 0;
    const bool Lines = S && (Font_.Style().has(fsUnderline) || Font_.Style().has(fsStrikeOut));
    if (S) {
        cairo_text_extents_t E;
        cairo_scaled_font_text_extents(S, U.c_str(), &E);
        if (E.width > 0 && E.height > 0) {
            U0 = std::min(U0, E.x_bearing);
            U1 = std::max(U1, E.x_bearing + E.width);
            V0 = std::min(V0, Asc + E.y_bearing);
            V1 = std::max(V1, Asc + E.y_bearing + E.height);
        }
    }
    if (Lines) {
        const TextLines TL = TextLinesOf(F, Font_);
        LineT = TL.Thickness;
        UnderY = Asc + TL.Under;
        StrikeY = Asc + TL.Strike;
        V0 = std::min({V0, UnderY, StrikeY});
        V1 = std::max({V1, UnderY + LineT, StrikeY + LineT});
    }
    constexpr double Spare = 2;
    U0 = std::max(U0 - Spare, -Guard);
    U1 = std::min(U1 + Spare, Guard);
    V0 = std::max(V0 - Spare, -Guard);
    V1 = std::min(V1 + Spare, Guard);
    const double Angle = Font_.Orientation() / 10.0 * std::numbers::pi / 180.0;
    const double ox = G(X), oy = G(Y);
    const double c = std::cos(Angle), s = std::sin(Angle);
    double MinX = Guard, MaxX = -Guard, MinY = Guard, MaxY = -Guard;
    for (auto [u, v] : {std::pair<double, double>{U0, V0}, {U1, V0}, {U0, V1}, {U1, V1}}) {
        const double px = ox + u * c + v * s, py = oy - u * s + v * c;
        MinX = std::min(MinX, px);
        MaxX = std::max(MaxX, px);
        MinY = std::min(MinY, py);
        MaxY = std::max(MaxY, py);
    }
    Mask M;
    if (!M.Begin(Intersect(PathBounds(MinX, MinY, MaxX, MaxY, 0), ClipRect()), TextAntiAlias_)) return;
    cairo_translate(M.Cr, ox, oy);
    cairo_rotate(M.Cr, -Angle);
    if (FillBox) {
        cairo_rectangle(M.Cr, 0, 0, W, H);
        cairo_fill(M.Cr);
        Combine(M, Brush_.Color(), PenMode::Copy, false);
        M.Clear();
    }
    if (!S) return;
    cairo_set_scaled_font(M.Cr, S);
    cairo_move_to(M.Cr, 0, Asc);
    cairo_show_text(M.Cr, U.c_str());
    if (Lines) {
        if (Font_.Style().has(fsUnderline)) cairo_rectangle(M.Cr, 0, UnderY, W, LineT);
        if (Font_.Style().has(fsStrikeOut)) cairo_rectangle(M.Cr, 0, StrikeY, W, LineT);
        cairo_fill(M.Cr);
    }
    Combine(M, Font_.Color(), PenMode::Copy, TextAntiAlias_);
}

void Canvas::DrawGlyphText(int X, int Y, const std::string& Text, int W, int Asc, int H, bool FillBox, bool Ink) {
    // Unrotated, aliased text at a whole-pixel origin: cairo places each glyph image at the whole
    // pixel nearest to the glyph's position, so composing the cached glyph masks the same way
    // gives cairo's own result without a cairo call. Aliased glyph coverage is 0 or 255, so
    // overlapping glyphs combine by taking the larger value. (Anti-aliased overlaps are
    // accumulated by cairo in ways that depend on the whole string; that text stays with cairo.)
    if (FillBox) FillBand(X, Y, X + W, Y + H, PixelOf(Brush_.Color()), PenMode::Copy);
    if (!Ink) return;
    detail::CachedFont* F = TextFont(Font_, TextAntiAlias_);
    if (!F) return;
    struct Placed {
        const detail::GlyphMask* Mask;
        int X, Y;
    };
    std::vector<Placed> Glyphs;
    Glyphs.reserve(Text.size());
    Rect Bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    const auto Grow = [&Bounds](int L, int T, int R, int B) {
        Bounds = Rect{std::min(Bounds.Left, L), std::min(Bounds.Top, T), std::max(Bounds.Right, R), std::max(Bounds.Bottom, B)};
    };
    double Pen = 0;
    const int BaseY = Y + Asc;
    for (const char C : Text) {
        // Glyphs beyond the guard distance are never drawn (cairo's coordinates end there too).
        if (C == '\0' || Pen > Guard) break;
        const unsigned char B = static_cast<unsigned char>(C);
        const detail::GlyphMask& Mk = F->Mask(B);
        const int Gx = X + static_cast<int>(std::floor(Pen + 0.5));
        Pen += F->Advance(B);
        if (Mk.Width == 0) continue;
        Glyphs.push_back({&Mk, Gx + Mk.Left, BaseY + Mk.Top});
        Grow(Gx + Mk.Left, BaseY + Mk.Top, Gx + Mk.Left + Mk.Width, BaseY + Mk.Top + Mk.Height);
    }
    // Underline and strike-out: whole rows of the box width.
    int LineT = 0, UnderY = 0, StrikeY = 0;
    const bool Under = Font_.Style().has(fsUnderline), Strike = Font_.Style().has(fsStrikeOut);
    if (Under || Strike) {
        const TextLines TL = TextLinesOf(F, Font_);
        LineT = TL.Thickness;
        UnderY = BaseY + TL.Under;
        StrikeY = BaseY + TL.Strike;
        if (Under) Grow(X, UnderY, X + W, UnderY + LineT);
        if (Strike) Grow(X, StrikeY, X + W, StrikeY + LineT);
    }
    Mask M;
    if (!M.BeginPlain(Intersect(Bounds, ClipRect()))) return;
    for (const Placed& P : Glyphs) {
        const detail::GlyphMask& Mk = *P.Mask;
        const int x0 = std::max(P.X, M.X0), x1 = std::min(P.X + Mk.Width, M.X0 + M.W);
        const int y0 = std::max(P.Y, M.Y0), y1 = std::min(P.Y + Mk.Height, M.Y0 + M.H);
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* Src = Mk.Alpha.data() + static_cast<std::size_t>(y - P.Y) * Mk.Width + (x0 - P.X);
            unsigned char* Dst = M.A.data() + static_cast<std::size_t>(y - M.Y0) * M.Stride + (x0 - M.X0);
            for (int x = x0; x < x1; ++x, ++Src, ++Dst) {
                *Dst = std::max(*Dst, *Src);
            }
        }
    }
    const auto Line = [&M](int L, int T, int R, int B) {
        const Rect A = Intersect(Rect{L, T, R, B}, Rect{M.X0, M.Y0, M.X0 + M.W, M.Y0 + M.H});
        for (int y = A.Top; y < A.Bottom; ++y)
            std::fill_n(M.A.data() + static_cast<std::size_t>(y - M.Y0) * M.Stride + (A.Left - M.X0), A.Right - A.Left,
                        static_cast<unsigned char>(255));
    };
    if (Under) Line(X, UnderY, X + W, UnderY + LineT);
    if (Strike) Line(X, StrikeY, X + W, StrikeY + LineT);
    Combine(M, Font_.Color(), PenMode::Copy, TextAntiAlias_);
}

void Canvas::Draw(int X, int Y, const Bitmap& Source) {
    const int W = Source.Width(), H = Source.Height();
    CopyRect(Rect{X, Y, static_cast<int>(std::min<std::int64_t>(std::int64_t{X} + W, INT32_MAX)),
                  static_cast<int>(std::min<std::int64_t>(std::int64_t{Y} + H, INT32_MAX))},
             Source.Pixels(), Rect{0, 0, W, H});
}

void Canvas::DrawStretched(const Rect& Dest, const Bitmap& Source) {
    CopyRect(Dest, Source.Pixels(), Rect{0, 0, Source.Width(), Source.Height()});
}

void Canvas::CopyRect(const Rect& Dest, const PixelBuffer& Source, const Rect& Src) {
    if (&Source == Target_) {
        const PixelBuffer Copy = Source;  // overlapping areas read the picture as it was
        CopyRect(Dest, Copy, Src);
        return;
    }
    if (IsEmpty(Dest) || IsEmpty(Src)) return;
    const Rect V = Intersect(Dest, ClipRect());
    if (IsEmpty(V)) return;
    const std::int64_t m[2] = {std::int64_t{Dest.Right} - Dest.Left, std::int64_t{Dest.Bottom} - Dest.Top};
    const std::int64_t n[2] = {std::int64_t{Src.Right} - Src.Left, std::int64_t{Src.Bottom} - Src.Top};
    const std::int64_t s0[2] = {Src.Left, Src.Top};
    // The source span [first, last) of destination index d along an axis.
    auto Span = [&](int Axis, std::int64_t d) {
        const Int128 M = m[Axis], N = n[Axis];
        if (M >= N) {
            const std::int64_t k = static_cast<std::int64_t>(((2 * Int128{d} + 1) * N) / (2 * M));
            return std::pair<std::int64_t, std::int64_t>{s0[Axis] + k, s0[Axis] + k + 1};
        }
        return std::pair<std::int64_t, std::int64_t>{s0[Axis] + static_cast<std::int64_t>((Int128{d} * N) / M),
                                                     s0[Axis] + static_cast<std::int64_t>(((Int128{d} + 1) * N) / M)};
    };
    std::vector<std::pair<std::int64_t, std::int64_t>> XS;
    XS.reserve(static_cast<std::size_t>(V.Right - V.Left));
    for (int x = V.Left; x < V.Right; ++x) XS.push_back(Span(0, std::int64_t{x} - Dest.Left));
    for (int y = V.Top; y < V.Bottom; ++y) {
        const auto [ya, yb] = Span(1, std::int64_t{y} - Dest.Top);
        const std::int64_t cya = std::max<std::int64_t>(ya, 0), cyb = std::min<std::int64_t>(yb, Source.Height);
        for (int x = V.Left; x < V.Right; ++x) {
            const auto [xa, xb] = XS[static_cast<std::size_t>(x - V.Left)];
            const std::int64_t cxa = std::max<std::int64_t>(xa, 0), cxb = std::min<std::int64_t>(xb, Source.Width);
            std::uint64_t Sum[3] = {0, 0, 0};
            for (std::int64_t sy = cya; sy < cyb; ++sy)
                for (std::int64_t sx = cxa; sx < cxb; ++sx) {
                    const std::uint32_t P = Source.At(static_cast<int>(sx), static_cast<int>(sy));
                    Sum[0] += P & 0xFF;
                    Sum[1] += (P >> 8) & 0xFF;
                    Sum[2] += (P >> 16) & 0xFF;
                }
            // Up to 2^64 source pixels in one box: counted in 128 bits.
            const Int128 Count = Int128{xb - xa} * Int128{yb - ya};
            std::uint32_t S = 0;
            for (int k = 0; k < 3; ++k) S |= static_cast<std::uint32_t>((Int128{Sum[k]} + Count / 2) / Count) << (8 * k);
            std::uint32_t& D = Target_->At(x, y);
            switch (CopyMode_) {
            case RasterOp::Copy: D = S; break;
            case RasterOp::And: D &= S; break;
            case RasterOp::Or: D |= S; break;
            }
            if (Format_ < PixelDepth::Bits24) D = QuantizePixel(Format_, D);
        }
    }
}

std::uint32_t QuantizePixel(PixelDepth Format, std::uint32_t Pixel) {
    const std::uint32_t R = (Pixel >> 16) & 0xFF, Gc = (Pixel >> 8) & 0xFF, B = Pixel & 0xFF;
    switch (Format) {
    case PixelDepth::Bits15: return (Expand(R, 5) << 16) | (Expand(Gc, 5) << 8) | Expand(B, 5);
    case PixelDepth::Bits16: return (Expand(R, 5) << 16) | (Expand(Gc, 6) << 8) | Expand(B, 5);
    case PixelDepth::Bits8: return PalettePixel8(PaletteIndex8(Pixel));
    case PixelDepth::Bits4: return PalettePixel4(PaletteIndex4(Pixel));
    default: return Pixel & 0xFFFFFFu;
    }
}

void Canvas::AssignSettings(const Canvas& Source) {
    if (&Source == this) return;
    Pen_.Assign(Source.Pen_);
    Brush_.Assign(Source.Brush_);
    Font_.Assign(Source.Font_);
    PenPos_ = Source.PenPos_;
    Clip_ = Source.Clip_;
    AntiAlias_ = Source.AntiAlias_;
    TextAntiAlias_ = Source.TextAntiAlias_;
    CopyMode_ = Source.CopyMode_;
    Format_ = Source.Format_;
}

} // namespace zel
