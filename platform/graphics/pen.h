// Pen: how a canvas draws lines and outlines (colour, width, dash style, pixel mode).
#pragma once

#include <zel/platform/colors.h>
#include <zel/platform/component.h>

#include <cstdint>

namespace zel {

// Dash styles, lengths in pixels along the line for a pen of width w: dash 18w on / 6w off, dot
// 3w on / 3w off, dash-dot 9w on / 6w off / 3w on / 6w off; the pattern starts anew with every
// call. PenStyle::Clear draws nothing.
enum class PenStyle : std::uint8_t { Solid, Dash, Dot, DashDot, Clear };

// How a pen pixel combines with the pixel under it (P the old pixel, C the pen colour, both as
// 24-bit RGB): PenMode::Copy C, PenMode::Not ~P, PenMode::Xor P xor C, PenMode::NotXor ~(P xor C).
enum class PenMode : std::uint8_t { Copy, Not, Xor, NotXor };

class Pen : public Persistent {
public:
    Pen() = default;

    TColor Color() const { return Color_; }
    void SetColor(TColor C);
    // Width in pixels; values below 1 are stored as 1.
    int Width() const { return Width_; }
    void SetWidth(int W);
    PenStyle Style() const { return Style_; }
    void SetStyle(PenStyle S);
    PenMode Mode() const { return Mode_; }
    void SetMode(PenMode M);

    // Copies colour, width, style and mode from another Pen (then OnChange, when any setting differed).
    void Assign(const Persistent& Source) override;

    // Called after a setting really changed (setting a value it already has raises nothing).
    NotifyEvent OnChange;

private:
    void Changed() { CallEvent(OnChange, this); }

    TColor Color_ = clBlack;
    int Width_ = 1;
    PenStyle Style_ = PenStyle::Solid;
    PenMode Mode_ = PenMode::Copy;
};

} // namespace zel
