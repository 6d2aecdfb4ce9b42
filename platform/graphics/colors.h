// Colours of the drawing platform: the TColor value, its two markers, the system colours and the
// one fixed table that turns a system colour into RGB.
//
// A TColor is $00BBGGRR: red in bits 0-7, green in bits 8-15, blue in bits 16-23. Three kinds of
// value carry more than RGB:
//   - $80000000 + n is system colour n (clScrollBar ... clInfoBk below). The canvas resolves it
//     through SystemColorTable when it draws, so every machine draws the same pixels;
//   - clNone ($1FFFFFFF) is "no colour": a pen, brush or font of that colour draws nothing;
//   - clDefault ($20000000) is "the control's default colour". Controls replace it before they
//     draw; a canvas handed clDefault draws black.
//
// Process-wide state: none that changes; the system colour table is fixed, safe from any thread.
#pragma once

#include <array>
#include <cstdint>

namespace zel {

using TColor = std::uint32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// The 16 standard colours (they open the table of predefined colours, and they are the palette of
// 4-bit bitmaps, in this order).
inline constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                        clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                        clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                        clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF;
inline constexpr std::array<TColor, 16> StandardColors = {
    clBlack, clMaroon, clGreen, clOlive, clNavy,  clPurple,  clTeal, clGray,
    clSilver, clRed,   clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};

// The further named colours of the predefined table.
inline constexpr TColor clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF,
                        clMedGray = 0xA4A0A0;

// System colour numbers: $80000000 + n.
inline constexpr TColor clSystemColor = 0x80000000;
inline constexpr TColor clScrollBar = 0x80000000, clBackground = 0x80000001, clActiveCaption = 0x80000002,
                        clInactiveCaption = 0x80000003, clMenu = 0x80000004, clWindow = 0x80000005,
                        clWindowFrame = 0x80000006, clMenuText = 0x80000007, clWindowText = 0x80000008,
                        clCaptionText = 0x80000009, clActiveBorder = 0x8000000A,
                        clInactiveBorder = 0x8000000B, clAppWorkSpace = 0x8000000C, clHighlight = 0x8000000D,
                        clHighlightText = 0x8000000E, clBtnFace = 0x8000000F, clBtnShadow = 0x80000010,
                        clGrayText = 0x80000011, clBtnText = 0x80000012, clInactiveCaptionText = 0x80000013,
                        clBtnHighlight = 0x80000014, cl3DDkShadow = 0x80000015, cl3DLight = 0x80000016,
                        clInfoText = 0x80000017, clInfoBk = 0x80000018;

// The number of system colours (n = 0 ... SystemColorCount - 1).
inline constexpr int SystemColorCount = 25;

// The RGB value ($00BBGGRR) of every system colour, indexed by n. The values are the classic grey
// desktop scheme, fixed here so that drawings do not depend on the machine:
//   n  name                 RGB            n  name                 RGB
//   0  ScrollBar            C0 C0 C0      13  Highlight            00 00 80
//   1  Background           00 80 80      14  HighlightText        FF FF FF
//   2  ActiveCaption        00 00 80      15  BtnFace              C0 C0 C0
//   3  InactiveCaption      80 80 80      16  BtnShadow            80 80 80
//   4  Menu                 C0 C0 C0      17  GrayText             80 80 80
//   5  Window               FF FF FF      18  BtnText              00 00 00
//   6  WindowFrame          00 00 00      19  InactiveCaptionText  C0 C0 C0
//   7  MenuText             00 00 00      20  BtnHighlight         FF FF FF
//   8  WindowText           00 00 00      21  3DDkShadow           00 00 00
//   9  CaptionText          FF FF FF      22  3DLight              DF DF DF
//  10  ActiveBorder         C0 C0 C0      23  InfoText             00 00 00
//  11  InactiveBorder       C0 C0 C0      24  InfoBk               FF FF E1
//  12  AppWorkSpace         80 80 80
extern const std::array<TColor, SystemColorCount> SystemColorTable;

// True for $80000000 + n (any n; numbers beyond the table resolve to black).
constexpr bool IsSystemColor(TColor C) { return (C & 0xFF000000u) == clSystemColor; }

// The RGB value ($00BBGGRR, top byte 0) a canvas draws for C: system colours through
// SystemColorTable (unknown numbers give black), clDefault gives black, every other value its
// lowest three bytes. clNone is not a drawable colour: callers test for it first (its lowest three
// bytes, white, are returned).
TColor ResolveColor(TColor C);

} // namespace zel
