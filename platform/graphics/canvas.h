// Canvas: drawing on a PixelBuffer with a pen, a brush and a font.
//
// Coordinates are pixels, X to the right, Y downwards; pixel (X, Y) is the unit square whose top
// left corner is (X, Y). The pixel rules:
//   - a filled rectangle (L, T)-(R, B) covers columns L..R-1 and rows T..B-1 (empty when R <= L or
//     B <= T);
//   - Rectangle(L, T, R, B) draws its outline inside that same area: a pen of width w covers the
//     band of w pixels along the inner edge (for w = 1: columns L and R-1 from row T to B-1, rows T
//     and B-1 from column L to R-1); the brush fills columns L+w..R-1-w, rows T+w..B-1-w;
//   - LineTo draws from the pen position to (X, Y) and leaves out the end pixel. A solid 1-pixel line
//     (anti-aliasing off) lights, for a line longer in X, one pixel per column X0 <= x < X1 (or
//     X1 < x <= X0) at row Y0 + round((x - X0) * (Y1 - Y0) / (X1 - X0)) with halves rounded up; a
//     line longer in Y likewise per row;
//   - Ellipse, Arc and Pie take the bounding box (L, T)-(R, B) of a filled rectangle; the ellipse
//     touches columns L and R-1 and rows T and B-1 (within a pixel). Arc and Pie run
//     counter-clockwise (as seen on the screen) from the ray through (X3, Y3) to the ray through
//     (X4, Y4); equal points give the full ellipse.
// cairo rasterises paths (diagonal and wide lines, dashed pens, ellipses, arcs, polygons, text) into
// a coverage mask; our own code then combines the mask with the pixels, so pen modes, clipping and
// the bitmap's colour quantisation apply alike to everything. Unrotated aliased text up to 160
// pixels per em is composed from glyph masks cairo rendered once per font (the same pixels cairo
// writes, without a cairo call per text). Anti-aliasing is off by default:
// cairo then takes or leaves each pixel whole (by its centre). With it on, partly covered pixels
// are blended in pen mode PenMode::Copy and taken from half coverage in the other modes. Coordinates are
// clipped to a guard rectangle of +-2^22 pixels before they reach cairo (shapes reaching beyond it
// are cut there; lines keep their direction).
//
// Colours are TColor values; system colours resolve through SystemColorTable, clNone draws nothing.
// Drawing never leaves the buffer and the clip rectangle.
#pragma once

#include <zel/platform/brush.h>
#include <zel/platform/colors.h>
#include <zel/platform/font.h>
#include <zel/platform/pen.h>
#include <zel/platform/pixelbuffer.h>
#include <zel/platform/types.h>

#include <optional>
#include <string>
#include <vector>

namespace zel {

class Bitmap;

// Raster operations of block copies, per pixel on the 24-bit RGB values (S source, D destination):
// RasterOp::Copy S, RasterOp::And S and D, RasterOp::Or S or D.
enum class RasterOp : std::uint8_t { Copy, And, Or };

class Canvas {
public:
    // A canvas drawing into Target, which must outlive it (its size may change in between).
    explicit Canvas(PixelBuffer& Target);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    virtual ~Canvas();

    zel::Pen& Pen() { return Pen_; }
    zel::Brush& Brush() { return Brush_; }
    zel::Font& Font() { return Font_; }
    const zel::Pen& Pen() const { return Pen_; }
    const zel::Brush& Brush() const { return Brush_; }
    const zel::Font& Font() const { return Font_; }

    // Anti-aliasing of lines, outlines and fills (default off).
    bool AntiAlias() const { return AntiAlias_; }
    void SetAntiAlias(bool On) { AntiAlias_ = On; }
    // Anti-aliasing of text (default off), independent of AntiAlias.
    bool TextAntiAlias() const { return TextAntiAlias_; }
    void SetTextAntiAlias(bool On) { TextAntiAlias_ = On; }

    // The raster operation of Draw, DrawStretched and CopyRect (default RasterOp::Copy).
    RasterOp CopyMode() const { return CopyMode_; }
    void SetCopyMode(RasterOp M) { CopyMode_ = M; }

    // The pixel format whose colours are drawn: below PixelDepth::Bits24 every pixel written is quantised the
    // way Bitmap describes. A bitmap sets it for its canvas; default PixelDepth::Bits32 (no quantisation).
    PixelDepth PixelFormat() const { return Format_; }
    void SetPixelFormat(PixelDepth F) { Format_ = F; }

    // The clip rectangle: drawing only changes pixels inside it and inside the buffer. Without
    // one set, ClipRect is the whole buffer.
    Rect ClipRect() const;
    void SetClipRect(const Rect& R) { Clip_ = R; }
    void ResetClipRect() { Clip_.reset(); }

    // Takes over Source's drawing state: pen, brush, font, pen position, clip rectangle,
    // anti-aliasing switches, copy mode and pixel format (not the target).
    void AssignSettings(const Canvas& Source);

    // The buffer drawn into.
    PixelBuffer& Target() { return *Target_; }
    int Width() const { return Target_->Width; }
    int Height() const { return Target_->Height; }

    // --- lines and shapes (virtual so that a recording canvas can log them) ---
    virtual void MoveTo(int X, int Y);
    // A line from PenPos to (X, Y) without its end pixel; PenPos becomes (X, Y).
    virtual void LineTo(int X, int Y);
    Point PenPos() const { return PenPos_; }
    // Lines through the points in turn (the last point left out); PenPos is not changed.
    virtual void Polyline(const std::vector<Point>& Points);
    // A closed polygon, filled with the brush (even-odd rule) and outlined with the pen.
    virtual void Polygon(const std::vector<Point>& Points);
    // Outline with the pen, inside filled with the brush (see the pixel rules above).
    virtual void Rectangle(int L, int T, int R, int B);
    void Rectangle(const Rect& Rc) { Rectangle(Rc.Left, Rc.Top, Rc.Right, Rc.Bottom); }
    // Columns L..R-1, rows T..B-1 with the brush (nothing for BrushStyle::Clear); the pen is not used.
    virtual void FillRect(const Rect& Rc);
    // A 1-pixel frame in the brush colour around columns L..R-1, rows T..B-1.
    virtual void FrameRect(const Rect& Rc);
    virtual void Ellipse(int L, int T, int R, int B);
    virtual void Arc(int L, int T, int R, int B, int X3, int Y3, int X4, int Y4);
    // The arc closed by two radii to the centre, filled with the brush.
    virtual void Pie(int L, int T, int R, int B, int X3, int Y3, int X4, int Y4);
    // Fills the 4-connected region of pixels having the colour of (X, Y) with Color. Nothing
    // happens when (X, Y) is outside the clip rectangle, when Color is clNone, or when the
    // region already has Color (after resolution and quantisation). The region stops at the clip
    // rectangle.
    virtual void FloodFill(int X, int Y, TColor Color);

    // --- pixels ---
    // The colour ($00BBGGRR) of pixel (X, Y), or clNone outside the buffer.
    TColor Pixel(int X, int Y) const;
    // Sets pixel (X, Y) (resolved, quantised) when it lies inside the clip rectangle.
    virtual void SetPixel(int X, int Y, TColor Color);

    // --- text (cp1252; rotated by Font().Orientation() about (X, Y)) ---
    // Writes Text with its top-left corner at (X, Y) (the baseline is TextAscent below it). With
    // a solid brush the text box (TextWidth x TextHeight) is filled first. PenPos moves to the end
    // of the text (X + TextWidth, Y, unrotated).
    virtual void DrawText(int X, int Y, const std::string& Text);
    // Width of Text in pixels: the sum of the unhinted glyph advances, rounded to the nearest
    // pixel; measured unrotated.
    int TextWidth(const std::string& Text) const;
    // TextAscent + TextDescent: the height of every line of the font, whatever Text holds.
    int TextHeight(const std::string& Text) const;
    // The font's ascent and descent in whole pixels (rounded up).
    int TextAscent() const;
    int TextDescent() const;
    // {TextWidth, TextHeight} as a point.
    Point TextExtent(const std::string& Text) const;

    // --- copying ---
    // Copies Source with its top-left corner at (X, Y), using RasterOp.
    virtual void Draw(int X, int Y, const Bitmap& Source);
    // Copies Source scaled to Dest (see CopyRect for the scaling).
    virtual void DrawStretched(const Rect& Dest, const Bitmap& Source);
    // Copies the area Src of Source into the area Dest of this canvas, using RasterOp. Each axis
    // scales on its own, with n source and m destination pixels:
    //   m >= n (enlarging, or equal): nearest neighbour, destination pixel d takes source pixel
    //          floor((2d + 1) * n / (2m));
    //   m <  n (reducing): box average, destination pixel d averages source pixels
    //          floor(d * n / m) .. floor((d + 1) * n / m) - 1, each channel rounded to nearest.
    // Source pixels outside Source's buffer count as black. Empty or inverted rectangles copy
    // nothing.
    virtual void CopyRect(const Rect& Dest, const PixelBuffer& Source, const Rect& Src);
    void CopyRect(const Rect& Dest, const Canvas& Source, const Rect& Src) { CopyRect(Dest, *Source.Target_, Src); }

protected:
    struct Mask;  // a coverage mask over part of the buffer (canvas.cpp)

private:
    void StrokeLine(int X0, int Y0, int X1, int Y1);
    void Combine(const Mask& M, TColor Color, PenMode Mode, bool AntiAliased);
    void Plot(int X, int Y, std::uint32_t Pixel, PenMode Mode);
    std::uint32_t PixelOf(TColor C) const;
    bool PenDraws() const;
    bool BrushFills() const;
    enum class EllipticShape : std::uint8_t { Ellipse, Arc, Pie };
    void DrawEllipticPath(int L, int T, int R, int B, int X3, int Y3, int X4, int Y4, EllipticShape Shape);
    void FillBand(int L, int T, int R, int B, std::uint32_t Pixel, PenMode Mode);
    // DrawText of unrotated text from the cached glyph masks (W, Asc, H: the text box).
    void DrawGlyphText(int X, int Y, const std::string& Text, int W, int Asc, int H, bool FillBox, bool Ink);

    PixelBuffer* Target_;
    zel::Pen Pen_;
    zel::Brush Brush_;
    zel::Font Font_;
    Point PenPos_;
    std::optional<Rect> Clip_;
    bool AntiAlias_ = false;
    bool TextAntiAlias_ = false;
    RasterOp CopyMode_ = RasterOp::Copy;
    PixelDepth Format_ = PixelDepth::Bits32;
};

// Quantises a pixel (0x00RRGGBB) the way a bitmap of Format stores it, so that saving it at that
// depth loses nothing more: PixelDepth::Bits15 keeps 5 bits per channel, PixelDepth::Bits16 5/6/5 (red/green/blue); a
// channel v kept to k bits, q = v >> (8 - k), is expanded back as (q << (8 - k)) | (q >> (2k - 8));
// PixelDepth::Bits8 takes the colour of the 8-bit palette of imagecodecs.h (the 3-3-2 colour cube, each
// channel to its nearest level), PixelDepth::Bits4 the nearest of the 16 StandardColors (squared RGB
// distance, the first of equal ones); PixelDepth::Bits24 and PixelDepth::Bits32 keep the pixel.
std::uint32_t QuantizePixel(PixelDepth Format, std::uint32_t Pixel);

} // namespace zel
