// The check shared by the image reader fuzz targets: a reader given arbitrary bytes decodes them or
// throws EImageError, never crashes, hangs or allocates beyond the image limit; what it decodes
// is a well-formed xRGB buffer that survives a lossless BMP round trip unchanged.
#pragma once

#include <zel/platform/imagecodecs.h>

#include <cstdint>
#include <cstdlib>

namespace zel::fuzz {

inline int CheckImageDecode(const std::uint8_t* Data, std::size_t Size, ImageFileFormat Format) {
    if (DetectImageFormat(Data, Size) != Format) return 0;
    PixelBuffer image;
    PixelDepth depth = PixelDepth::Bits32;
    try {
        image = DecodeImage(Data, Size, &depth);
    } catch (const EImageError&) {
        return 0;
    }
    if (image.Width <= 0 || image.Height <= 0 ||
        std::int64_t{image.Width} * image.Height > MaxImagePixels ||
        image.Pixels.size() != static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height))
        std::abort();
    for (std::uint32_t p : image.Pixels)
        if ((p >> 24) != 0) std::abort();
    MemoryStream bmp;
    SaveBmp(image, PixelDepth::Bits32, bmp);
    if (DecodeImage(bmp.Memory(), static_cast<std::size_t>(bmp.Size())) != image) std::abort();
    return 0;
}

} // namespace zel::fuzz
