// Image files: BMP, PNG and JPEG read into and written from a PixelBuffer.
//
// The format of a file is decided by its first bytes, never by its name. Every reader treats its
// input as hostile: the dimensions are checked against the size of the data and against
// MaxImagePixels before anything is allocated, and a damaged or truncated file throws EImageError,
// never crashes or hangs. Compressed formats cannot be bounded exactly by their size; each reader
// accepts up to 2^20 pixels freely and beyond that at most a documented number of pixels per byte
// of file (far above what real files reach), so a tiny file cannot claim a huge image.
//
//   BMP   our own codec. Reads 1, 4 and 8 bit (palette, uncompressed or RLE4/RLE8), 16 bit (5-5-5,
//         or any masks with BI_BITFIELDS such as 5-6-5), 24 bit and 32 bit (the fourth byte, or
//         whatever the masks leave out, is dropped); bottom-up and top-down; the 12-byte core
//         header and the 40/52/56/108/124-byte info headers; pixels an RLE file skips stay black.
//         Writes 4, 8, 15, 16, 24 and 32 bit.
//   PNG   through libpng. Reads every colour type and bit depth into 8-bit sRGB (16-bit files
//         without gamma information count as sRGB too, i.e. are just scaled); an alpha channel
//         (or tRNS) is composited on black. Writes 8-bit RGB without alpha.
//   JPEG  through libjpeg(-turbo). Reads grayscale, YCbCr/RGB and CMYK/YCCK (CMYK converted
//         with the plain formula R = (1 - C)(1 - K), Adobe's inverted storage honoured). Writes
//         baseline YCbCr with a quality 1..100. Any warning of the decoder (corrupt or truncated
//         data) is an error.
#pragma once

#include <zel/platform/colors.h>
#include <zel/platform/exception.h>
#include <zel/platform/pixelbuffer.h>
#include <zel/platform/readerror.h>
#include <zel/platform/stream.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace zel {

enum class ImageFileFormat { Unknown, Bmp, Png, Jpeg };

// A file that is not an image we read, is damaged, or is too large; also an image that cannot be
// saved (empty). Messages start with "Image: ", e.g. "Image: damaged BMP file: byte 1078: pixel
// data truncated", "Image: image too large: 100000 x 100000", "Image: unknown image format".
// Where() tells a damaged file's byte offset (where the fault was found; -1 when the decoder
// cannot tell) and the reason ("pixel data truncated"); errors of saving have no Where().
class EImageError : public EReadError {
public:
    explicit EImageError(const std::string& Message) : EReadError(Message, ReadError{}) {}
    EImageError(const std::string& Prefix, ReadError Where) : EReadError(Prefix, std::move(Where)) {}
};

// The format of the Size bytes at Data by their signature: "BM" for BMP, the eight bytes
// 89 'P' 'N' 'G' 0D 0A 1A 0A for PNG, FF D8 FF for JPEG; Unknown otherwise (also for Size 0).
ImageFileFormat DetectImageFormat(const std::uint8_t* Data, std::size_t Size);

// Decodes an image of any of the three formats (detected by DetectImageFormat). SourceFormat, when
// given, receives the depth of the file: BMP 1/4 bit -> PixelDepth::Bits4, 8 -> PixelDepth::Bits8, 16 bit 5-5-5 ->
// PixelDepth::Bits15, other 16-bit masks -> PixelDepth::Bits16, 24 -> PixelDepth::Bits24, 32 -> PixelDepth::Bits32; PNG palette or gray up to
// 4 bits -> PixelDepth::Bits4, palette or gray of 8 bits -> PixelDepth::Bits8, with alpha -> PixelDepth::Bits32, otherwise PixelDepth::Bits24;
// JPEG -> PixelDepth::Bits24. Throws EImageError.
PixelBuffer DecodeImage(const std::uint8_t* Data, std::size_t Size, PixelDepth* SourceFormat = nullptr);
// Decodes the bytes from the stream's position to its end (at most 1 GiB). Throws EImageError,
// or EIOError when the stream fails.
PixelBuffer LoadImageFromStream(Stream& Source, PixelDepth* SourceFormat = nullptr);
// Decodes the file. Throws EImageError, or EIOError when the file cannot be read.
PixelBuffer LoadImageFromFile(const std::string& FileName, PixelDepth* SourceFormat = nullptr);

// The palette index a pixel (0x00RRGGBB) gets when saved at 4 or 8 bit.
//   4 bit: the nearest of StandardColors (colors.h: the 16 standard colours in their palette
//          order; squared RGB distance, the lower index on a tie).
//   8 bit: the 3-3-2 colour cube: index = r * 32 + g * 4 + b with r, g in 0..7 and b in 0..3,
//          each the nearest level (level * 255 / 7 resp. level * 255 / 3, rounded).
int PaletteIndex4(std::uint32_t Pixel);
int PaletteIndex8(std::uint32_t Pixel);
// The pixel (0x00RRGGBB) of a palette entry of the 4-bit resp. 8-bit palette (Index 0..15 / 0..255).
std::uint32_t PalettePixel4(int Index);
std::uint32_t PalettePixel8(int Index);

// Writes Image as a BMP file (bottom-up, uncompressed) at the depth Format: PixelDepth::Bits4 and PixelDepth::Bits8 with
// the palettes above, PixelDepth::Bits15 as 5-5-5 (each channel cut to its top 5 bits), PixelDepth::Bits16 as 5-6-5
// with BI_BITFIELDS, PixelDepth::Bits24 and PixelDepth::Bits32 exactly (the fourth byte 0). Throws EImageError for an
// empty image, EIOError when the stream fails.
void SaveBmp(const PixelBuffer& Image, PixelDepth Format, Stream& Dest);
// Writes Image as an 8-bit RGB PNG file. Throws EImageError for an empty image.
void SavePng(const PixelBuffer& Image, Stream& Dest);
// Writes Image as a baseline JPEG file; Quality 1..100 (values outside are clamped; 75 is the
// usual compromise). Throws EImageError for an empty image.
void SaveJpeg(const PixelBuffer& Image, int Quality, Stream& Dest);
// Creates (or truncates) FileName and writes Image in Format; PixelDepth applies to BMP and
// Quality to JPEG. Format Unknown throws EImageError.
void SaveImageToFile(const PixelBuffer& Image, const std::string& FileName, ImageFileFormat Format,
                     PixelDepth PixelDepth = PixelDepth::Bits24, int Quality = 75);

} // namespace zel
