// A damaged image file says where and why, and a bitmap that fails to load keeps its picture.
#include <zel/platform/bitmap.h>
#include <zel/platform/imagecodecs.h>
#include <zel/platform/stream.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace zel;

namespace {

// Makes a 16 by 16 gradient and returns its file bytes as a 24-bit BMP or a JPEG at quality 90;
// any other format gives no bytes.
std::vector<std::uint8_t> Encoded(ImageFileFormat Format) {
    PixelBuffer Image(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) Image.At(x, y) = static_cast<std::uint32_t>(x * 0x101010 + y * 7);
    MemoryStream s;
    if (Format == ImageFileFormat::Bmp) SaveBmp(Image, PixelDepth::Bits24, s);
    if (Format == ImageFileFormat::Jpeg) SaveJpeg(Image, 90, s);
    const std::uint8_t* p = s.Memory();
    return std::vector<std::uint8_t>(p, p + s.Size());
}

} // namespace

TEST(ImageReadErrors, TruncatedFilesTellTheOffsetAndTheReason) {
    struct Case {
        ImageFileFormat Format;
        std::size_t Keep;          // bytes of the file kept
        const char* Reason;        // start of the reason
    };
    // 20 bytes cut the BMP inside its header and 600 inside its 16 × 16 × 3 = 768 bytes of pixel
    // data; an empty reason matches any JPEG decoder message.
    const Case cases[] = {
        {ImageFileFormat::Bmp, 600, "pixel data truncated"},
        {ImageFileFormat::Bmp, 20, "header truncated"},
        {ImageFileFormat::Jpeg, 400, ""},  // the decoder's own words
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = Encoded(c.Format);
        ASSERT_GT(bytes.size(), c.Keep);
        bytes.resize(c.Keep);
        try {
            DecodeImage(bytes.data(), bytes.size());
            ADD_FAILURE() << "a truncated file decoded";
        } catch (const EImageError& e) {
            const ReadError& w = e.Where();
            EXPECT_TRUE(w.Failed());
            // rfind from position 0 returns 0 only when the reason starts with the expected text.
            EXPECT_EQ(w.Reason.rfind(c.Reason, 0), 0u) << w.Reason;
            // The fault shows where the data ran out (JPEG: within the bytes it had).
            if (c.Format == ImageFileFormat::Bmp) EXPECT_EQ(w.Offset, static_cast<std::int64_t>(c.Keep));
            else EXPECT_TRUE(w.Offset > 0 && w.Offset <= static_cast<std::int64_t>(c.Keep)) << w.Offset;
            // The message carries the offset as "byte N: ".
            EXPECT_NE(e.Message().find("byte " + std::to_string(w.Offset) + ": "), std::string::npos) << e.Message();
        }
    }
}

TEST(ImageReadErrors, BitmapKeepsItsPictureWhenALoadFails) {
    Bitmap b;
    b.SetSize(3, 2);
    b.Canvas().SetPixel(1, 1, 0x0000FF);
    // Switching to 8 bits makes the check cover the pixel format as well as the size.
    b.SetPixelFormat(PixelDepth::Bits8);
    const TColor Before = b.Canvas().Pixel(1, 1);
    std::vector<std::uint8_t> bytes = Encoded(ImageFileFormat::Bmp);
    // Half a BMP file, so the load must fail.
    bytes.resize(bytes.size() / 2);
    MemoryStream s;
    s.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    s.SetPosition(0);
    EXPECT_THROW(b.LoadFromStream(s), EImageError);
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Height(), 2);
    EXPECT_EQ(b.PixelFormat(), PixelDepth::Bits8);
    EXPECT_EQ(b.Canvas().Pixel(1, 1), Before);
    // Pixel (0, 0) differs from (1, 1), so the check above compares the pixel that was drawn, not
    // an untouched one.
    EXPECT_NE(b.Canvas().Pixel(0, 0), Before);
}
