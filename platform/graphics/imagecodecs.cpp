/*
 * Picks the BMP, PNG or JPEG decoder by the leading signature bytes and loads streams and files
 * through one in-memory byte buffer. Saving encodes into a MemoryStream first and only then writes
 * the file. It also holds the error and size checks the codec files share.
 */
#include <zel/platform/imagecodecs.h>

#include "detail/codec_internal.h"

#include <cstring>
#include <vector>

namespace zel {

namespace {

// A stream handed to LoadImageFromStream may be a file; more than this is no image we read.
constexpr std::int64_t MaxImageFileBytes = std::int64_t{1} << 30;

constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

} // namespace

namespace detail {

void ThrowDamaged(const char* Format, const std::string& What, std::int64_t Offset) {
    ReadError Where;
    Where.Offset = Offset;
    Where.Reason = What;
    throw EImageError(std::string("Image: damaged ") + Format + " file: ", std::move(Where));
}

void CheckImageSize(std::int64_t Width, std::int64_t Height) {
    // Zero, negative or oversize sides are rejected before the product is formed.
    if (Width <= 0 || Height <= 0 || Width > MaxImagePixels || Height > MaxImagePixels ||
        Width * Height > MaxImagePixels)
        throw EImageError("Image: image too large: " + std::to_string(Width) + " x " + std::to_string(Height));
}

void CheckSavable(const PixelBuffer& Image) {
    // A buffer whose Pixels count disagrees with Width * Height, such as 4 x 3 with 11 pixels,
    // gets the same empty-image message.
    if (Image.Width <= 0 || Image.Height <= 0 ||
        Image.Pixels.size() != static_cast<std::size_t>(Image.Width) * static_cast<std::size_t>(Image.Height))
        throw EImageError("Image: cannot save an empty image");
}

} // namespace detail

ImageFileFormat DetectImageFormat(const std::uint8_t* Data, std::size_t Size) {
    // A null pointer is Unknown whatever Size says.
    if (Data == nullptr) return ImageFileFormat::Unknown;
    if (Size >= 2 && Data[0] == 'B' && Data[1] == 'M') return ImageFileFormat::Bmp;
    if (Size >= sizeof PngSignature && std::memcmp(Data, PngSignature, sizeof PngSignature) == 0)
        return ImageFileFormat::Png;
    if (Size >= 3 && Data[0] == 0xFF && Data[1] == 0xD8 && Data[2] == 0xFF) return ImageFileFormat::Jpeg;
    return ImageFileFormat::Unknown;
}

PixelBuffer DecodeImage(const std::uint8_t* Data, std::size_t Size, PixelDepth* SourceFormat) {
    // Fewer bytes than any signature also detect as Unknown, so an empty buffer ends in "unknown
    // image format".
    switch (DetectImageFormat(Data, Size)) {
    case ImageFileFormat::Bmp: return detail::DecodeBmp(Data, Size, SourceFormat);
    case ImageFileFormat::Png: return detail::DecodePng(Data, Size, SourceFormat);
    case ImageFileFormat::Jpeg: return detail::DecodeJpeg(Data, Size, SourceFormat);
    case ImageFileFormat::Unknown: break;
    }
    throw EImageError("Image: unknown image format");
}

PixelBuffer LoadImageFromStream(Stream& Source, PixelDepth* SourceFormat) {
    // Only the bytes from the current position on count; a position past the end gives a negative
    // count, read as zero bytes.
    const std::int64_t count = Source.Size() - Source.Position();
    if (count > MaxImageFileBytes) throw EImageError("Image: file too large");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count > 0 ? count : 0));
    // ReadExactly is skipped for zero bytes, so an empty remainder reaches DecodeImage and fails
    // as an unknown format.
    if (!bytes.empty()) Source.ReadExactly(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return DecodeImage(bytes.data(), bytes.size(), SourceFormat);
}

PixelBuffer LoadImageFromFile(const std::string& FileName, PixelDepth* SourceFormat) {
    FileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    return LoadImageFromStream(file, SourceFormat);
}

void SaveImageToFile(const PixelBuffer& Image, const std::string& FileName, ImageFileFormat Format,
                     PixelDepth PixelDepth, int Quality) {
    if (Format == ImageFileFormat::Unknown) throw EImageError("Image: no file format to save in");
    // Encoded in memory first, so an image that cannot be saved leaves no file behind.
    MemoryStream encoded;
    switch (Format) {
    case ImageFileFormat::Bmp: SaveBmp(Image, PixelDepth, encoded); break;
    case ImageFileFormat::Png: SavePng(Image, encoded); break;
    case ImageFileFormat::Jpeg: SaveJpeg(Image, Quality, encoded); break;
    case ImageFileFormat::Unknown: break;
    }
    // Reached only when encoding succeeded; an exception from any Save function leaves FileName
    // untouched.
    encoded.SaveToFile(FileName);
}

} // namespace zel
