// Shared pieces of the image codecs (imagecodecs.cpp, bmpcodec.cpp, pngcodec.cpp, jpegcodec.cpp).
#pragma once

#include <zel/platform/imagecodecs.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zel::detail {

// Throws EImageError "Image: damaged <Format> file: byte <Offset>: <What>" (without the byte when
// Offset is -1, unknown), with Where() = {Offset, 0, What}.
[[noreturn]] void ThrowDamaged(const char* Format, const std::string& What, std::int64_t Offset = -1);
// Throws EImageError "Image: image too large: W x H" unless 0 < W, 0 < H and W * H <=
// MaxImagePixels.
void CheckImageSize(std::int64_t Width, std::int64_t Height);
// Throws EImageError "Image: cannot save an empty image" for a 0 x 0 (or 0-wide) image.
void CheckSavable(const PixelBuffer& Image);

PixelBuffer DecodeBmp(const std::uint8_t* Data, std::size_t Size, PixelDepth* SourceFormat);
PixelBuffer DecodePng(const std::uint8_t* Data, std::size_t Size, PixelDepth* SourceFormat);
PixelBuffer DecodeJpeg(const std::uint8_t* Data, std::size_t Size, PixelDepth* SourceFormat);

} // namespace zel::detail
