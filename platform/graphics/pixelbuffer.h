// PixelBuffer: the pixels of an image in memory, the common ground of bitmaps, canvases and the
// image codecs.
//
// Every pixel is a 32-bit value 0x00RRGGBB ("xRGB": blue in the low byte, the top byte unused and
// kept 0), rows from top to bottom, each row Width pixels, no padding. A bitmap's pixel format
// (4, 8, 15, 16, 24 or 32 bit) only decides how colours are quantised when drawn and how the
// bitmap is saved; in memory every format uses this layout. Colours of the library (TColor,
// $00BBGGRR) convert with ColorToPixel / PixelToColor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zel {

// The pixel formats of bitmaps and image files.
enum class PixelDepth : std::uint8_t { Bits4, Bits8, Bits15, Bits16, Bits24, Bits32 };

// The largest number of pixels a bitmap or a decoded image may have (8192 x 8192). Readers of
// image files refuse larger images before allocating anything.
inline constexpr std::int64_t MaxImagePixels = std::int64_t{8192} * 8192;

struct PixelBuffer {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;  // Width * Height values, row by row

    PixelBuffer() = default;
    // A Width x Height buffer filled with Fill; negative sizes count as 0.
    PixelBuffer(int W, int H, std::uint32_t Fill = 0)
        : Width(W < 0 ? 0 : W), Height(H < 0 ? 0 : H),
          Pixels(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), Fill) {}

    bool Contains(int X, int Y) const { return X >= 0 && Y >= 0 && X < Width && Y < Height; }
    // The pixel at (X, Y); the caller keeps (X, Y) inside (see Contains).
    std::uint32_t& At(int X, int Y) {
        return Pixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(X)];
    }
    std::uint32_t At(int X, int Y) const {
        return Pixels[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(X)];
    }
    friend bool operator==(const PixelBuffer&, const PixelBuffer&) = default;
};

// TColor ($00BBGGRR, an ordinary RGB colour) to a pixel (0x00RRGGBB) and back.
constexpr std::uint32_t ColorToPixel(std::uint32_t Color) {
    return ((Color & 0xFFu) << 16) | (Color & 0xFF00u) | ((Color >> 16) & 0xFFu);
}
constexpr std::uint32_t PixelToColor(std::uint32_t Pixel) {
    return ((Pixel & 0xFFu) << 16) | (Pixel & 0xFF00u) | ((Pixel >> 16) & 0xFFu);
}

} // namespace zel
