// PNG through libpng's simplified API (png_image): libpng handles its own error recovery inside
// these calls, so no longjmp ever crosses our frames; a failure comes back as a return value with
// a message, which becomes EImageError.
#include <zel/platform/imagecodecs.h>

#include "detail/codec_internal.h"

#include <png.h>

#include <bit>
#include <cstdlib>
#include <string>
#include <vector>

namespace zel {

using detail::CheckImageSize;
using detail::ThrowDamaged;

namespace {

// The BGRA / BGRX byte orders of libpng and libjpeg match 0x00RRGGBB pixels only on little-endian
// machines (the library builds for x86-64 only).
static_assert(std::endian::native == std::endian::little);

constexpr const char* Png = "PNG";
constexpr std::size_t IhdrDepthOffset = 24;  // signature (8), chunk length and type (8), width, height
constexpr std::size_t IhdrColorTypeOffset = 25;
// Deflate shrinks data at most about 1032 : 1, and a 1-bit image packs 8 pixels in a byte; an
// image claiming more pixels than this many per byte of file cannot be complete.
constexpr std::int64_t PngPixelsPerByte = 1032 * 8 + 8;
constexpr std::int64_t PngFreePixels = std::int64_t{1} << 20;

// Frees the png_image's internal state on every way out.
struct ImageGuard {
    png_image* Image;
    ~ImageGuard() { png_image_free(Image); }
};

PixelDepth SourceFormatOf(const std::uint8_t* Data, std::size_t Size) {
    if (Size <= IhdrColorTypeOffset) return PixelDepth::Bits24;
    const int depth = Data[IhdrDepthOffset], colorType = Data[IhdrColorTypeOffset];
    switch (colorType) {
    case PNG_COLOR_TYPE_PALETTE:
    case PNG_COLOR_TYPE_GRAY: return depth <= 4 ? PixelDepth::Bits4 : depth == 8 ? PixelDepth::Bits8 : PixelDepth::Bits24;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
    case PNG_COLOR_TYPE_RGB_ALPHA: return PixelDepth::Bits32;
    default: return PixelDepth::Bits24;
    }
}

} // namespace

namespace detail {

PixelBuffer DecodePng(const std::uint8_t* Data, std::size_t Size, PixelDepth* SourceFormat) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ImageGuard guard{&image};
    if (png_image_begin_read_from_memory(&image, Data, Size) == 0) ThrowDamaged(Png, image.message);
    CheckImageSize(image.width, image.height);
    const std::int64_t pixels = std::int64_t{image.width} * image.height;
    if (pixels > PngFreePixels && pixels / PngPixelsPerByte > static_cast<std::int64_t>(Size))
        ThrowDamaged(Png, "image data too short for the image size");

    // BGRA in memory is B, G, R, A: read as a little-endian 32-bit value it is 0xAARRGGBB, so
    // libpng writes straight into the pixels. Alpha (not premultiplied) is then composited on
    // black and the top byte cleared.
    image.format = PNG_FORMAT_BGRA;
    // A 16-bit file without gamma information holds the same (sRGB) encoding as an 8-bit one,
    // scaled; libpng would otherwise take it as linear light and brighten it.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    PixelBuffer result(static_cast<int>(image.width), static_cast<int>(image.height));
    if (png_image_finish_read(&image, nullptr, result.Pixels.data(), 0, nullptr) == 0) ThrowDamaged(Png, image.message);
    for (std::uint32_t& p : result.Pixels) {
        const std::uint32_t a = p >> 24;
        auto over = [a](std::uint32_t C) { return (C * a + 127) / 255; };
        p = (over((p >> 16) & 0xFFu) << 16) | (over((p >> 8) & 0xFFu) << 8) | over(p & 0xFFu);
    }
    if (SourceFormat != nullptr) *SourceFormat = SourceFormatOf(Data, Size);
    return result;
}

} // namespace detail

void SavePng(const PixelBuffer& Image, Stream& Dest) {
    detail::CheckSavable(Image);
    std::vector<std::uint8_t> rgb(Image.Pixels.size() * 3);
    for (std::size_t i = 0; i < Image.Pixels.size(); ++i) {
        const std::uint32_t p = Image.Pixels[i];
        rgb[3 * i] = static_cast<std::uint8_t>(p >> 16);
        rgb[3 * i + 1] = static_cast<std::uint8_t>(p >> 8);
        rgb[3 * i + 2] = static_cast<std::uint8_t>(p);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(Image.Width);
    image.height = static_cast<png_uint_32>(Image.Height);
    image.format = PNG_FORMAT_RGB;
    ImageGuard guard{&image};
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr) == 0)
        throw EImageError(std::string("Image: cannot write PNG: ") + image.message);
    std::vector<std::uint8_t> encoded(size);
    if (png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb.data(), 0, nullptr) == 0)
        throw EImageError(std::string("Image: cannot write PNG: ") + image.message);
    Dest.WriteExactly(encoded.data(), static_cast<std::int64_t>(size));
}

} // namespace zel
