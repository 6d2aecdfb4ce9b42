// Pen: how a canvas draws lines and outlines (colour, width, dash style, pixel mode).
#pragma once

#include <zel/platform/colors.h>
#include <zel/platform/component.h>

#include <cstdint>

namespace zel {

// Dash styles, lengths in pixels along the line for a pen of width w: dash 18w on / 6w off, dot
// 3w on / 3w off, dash-dot 9w on / 6w off / 3w on / 6w off; the pattern starts anew with every
// call. psClear draws nothing.
enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psClear };

// How a pen pixel combines with the pixel under it (P the old pixel, C the pen colour, both as
// 24-bit RGB): pmCopy C, pmNot ~P, pmXor P xor C, pmNotXor ~(P xor C).
enum TPenMode : std::uint8_t { pmCopy, pmNot, pmXor, pmNotXor };

class Pen : public Persistent {
public:
    Pen() = default;

    TColor Color() const { return Color_; }
    void SetColor(TColor C);
    // Width in pixels; values below 1 are stored as 1.
    int Width() const { return Width_; }
    void SetWidth(int W);
    TPenStyle Style() const { return Style_; }
    void SetStyle(TPenStyle S);
    TPenMode Mode() const { return Mode_; }
    void SetMode(TPenMode M);

    // Copies colour, width, style and mode from another Pen (then OnChange).
    void Assign(const Persistent& Source) override;

    // Called after every change of a setting.
    NotifyEvent OnChange;

private:
    void Changed() { CallEvent(OnChange, this); }

    TColor Color_ = clBlack;
    int Width_ = 1;
    TPenStyle Style_ = psSolid;
    TPenMode Mode_ = pmCopy;
};

} // namespace zel
