// RecordingCanvas: a canvas that writes every drawing call into a log, with the pen, brush and font
// state the call uses, and then draws it like any canvas. Tests of painting code compare logs
// instead of (or besides) pixels.
//
// One entry per call made from outside, for example
//     MoveTo(1,2)
//     LineTo(10,2) pen=00000000/1/solid/copy
//     Rectangle(0,0,5,5) pen=00000000/1/solid/copy brush=00FFFFFF/solid
//     DrawText(3,4,"Hi") font="MS Sans Serif"/8/80000008/-/0 brush=00FFFFFF/solid
//     Draw(0,0,16x16) copy=copy
// Colours are written as stored (8 hexadecimal digits, system colours unresolved); font styles as
// a subset of "BIUS" ("-" for none). Calls one canvas method makes of another (Draw uses CopyRect)
// are not logged again.
#pragma once

#include <zel/platform/canvas.h>

#include <string>
#include <vector>

namespace zel {

class RecordingCanvas : public Canvas {
public:
    explicit RecordingCanvas(PixelBuffer& Target) : Canvas(Target) {}

    const std::vector<std::string>& Log() const { return Log_; }
    void ClearLog() { Log_.clear(); }

    void MoveTo(int X, int Y) override;
    void LineTo(int X, int Y) override;
    void Polyline(const std::vector<Point>& Points) override;
    void Polygon(const std::vector<Point>& Points) override;
    void Rectangle(int L, int T, int R, int B) override;
    using Canvas::Rectangle;
    void FillRect(const Rect& Rc) override;
    void FrameRect(const Rect& Rc) override;
    void Ellipse(int L, int T, int R, int B) override;
    void Arc(int L, int T, int R, int B, int X3, int Y3, int X4, int Y4) override;
    void Pie(int L, int T, int R, int B, int X3, int Y3, int X4, int Y4) override;
    void FloodFill(int X, int Y, TColor Color) override;
    void SetPixel(int X, int Y, TColor Color) override;
    void DrawText(int X, int Y, const std::string& Text) override;
    void Draw(int X, int Y, const Bitmap& Source) override;
    void DrawStretched(const Rect& Dest, const Bitmap& Source) override;
    void CopyRect(const Rect& Dest, const PixelBuffer& Source, const Rect& Src) override;
    using Canvas::CopyRect;

private:
    enum StateParts : unsigned { UsesPen = 1, UsesBrush = 2, UsesFont = 4, UsesCopyMode = 8 };
    // Marks a call in progress; calls made while one is in progress are not logged.
    struct Scope {
        explicit Scope(RecordingCanvas& O) : Owner(O) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { --Owner.Depth_; }
        RecordingCanvas& Owner;
    };
    // Logs Call with the state parts it uses, unless a call is already in progress.
    Scope Enter(const std::string& Call, unsigned Parts);

    std::vector<std::string> Log_;
    int Depth_ = 0;
};

} // namespace zel
