/*
 * Holds the fixed system colour table and turns any TColor into the plain RGB value a canvas
 * draws.
 */
#include "colors.h"

namespace zel {

const std::array<TColor, SystemColorCount> SystemColorTable = {
    0xC0C0C0, 0x808000, 0x800000, 0x808080, 0xC0C0C0,  // ScrollBar .. Menu
    0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF,  // Window .. CaptionText
    0xC0C0C0, 0xC0C0C0, 0x808080, 0x800000, 0xFFFFFF,  // ActiveBorder .. HighlightText
    0xC0C0C0, 0x808080, 0x808080, 0x000000, 0xC0C0C0,  // BtnFace .. InactiveCaptionText
    0xFFFFFF, 0x000000, 0xDFDFDF, 0x000000, 0xE1FFFF,  // BtnHighlight .. InfoBk
};

TColor ResolveColor(TColor C) {
    if (IsSystemColor(C)) {
        const std::uint32_t n = C & 0x00FFFFFFu;
        // The low three bytes give n, so clHighlight (0x8000000D) reads entry 13, while 0x800000FF
        // gives 255, past the 25 entries, and so black.
        return n < static_cast<std::uint32_t>(SystemColorCount) ? SystemColorTable[n] : TColor{0};
    }
    if (C == clDefault) return 0;
    return C & 0x00FFFFFFu;
}

} // namespace zel
