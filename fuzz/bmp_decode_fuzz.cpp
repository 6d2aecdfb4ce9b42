// The BMP reader on arbitrary bytes: it decodes or throws EImageError, never crashes, hangs or
// allocates beyond the image limit; what it decodes is a well-formed xRGB buffer that survives a
// lossless BMP round trip unchanged.
#include "fuzz_target.h"

#include <zel/platform/imagecodecs.h>

#include <cstdlib>

ZEL_FUZZ_TARGET(bmp_decode) {
    if (zel::DetectImageFormat(Data, Size) != zel::ImageFileFormat::Bmp) return 0;
    zel::PixelBuffer image;
    zel::TPixelFormat depth = zel::pf32bit;
    try {
        image = zel::DecodeImage(Data, Size, &depth);
    } catch (const zel::EImageError&) {
        return 0;
    }
    if (image.Width <= 0 || image.Height <= 0 ||
        std::int64_t{image.Width} * image.Height > zel::MaxImagePixels ||
        image.Pixels.size() != static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height))
        std::abort();
    for (std::uint32_t p : image.Pixels)
        if ((p >> 24) != 0) std::abort();
    zel::MemoryStream bmp;
    zel::SaveBmp(image, zel::pf32bit, bmp);
    if (zel::DecodeImage(bmp.Memory(), static_cast<std::size_t>(bmp.Size())) != image) std::abort();
    return 0;
}
