// Bitmaps: size changes, deep copies, the pixel limit and colour quantisation by pixel format.
#include <zel/platform/bitmap.h>
#include <zel/platform/colors.h>
#include <zel/platform/exception.h>
#include <zel/platform/imagecodecs.h>

#include "test_support.h"

#include <gtest/gtest.h>


namespace zel {
namespace {

// New bitmaps are 24-bit. Growing keeps the overlapping pixels, fills the new area with white, and
// the canvas then covers the whole new size. A negative width empties the bitmap and frees its
// pixel storage.
TEST(BitmapSize, ResizeKeepsTheSharedAreaAndTheCanvasFollows) {
    Bitmap B(3, 2);
    EXPECT_EQ(B.PixelFormat(), PixelDepth::Bits24);
    B.Canvas().SetPixel(2, 1, clBlue);
    B.SetSize(5, 4);
    EXPECT_EQ(B.Canvas().Pixel(2, 1), clBlue);
    EXPECT_EQ(B.Canvas().Pixel(4, 3), clWhite);
    B.Canvas().Brush().SetColor(clRed);
    B.Canvas().FillRect(Rect{0, 0, 100, 100});
    EXPECT_EQ(B.Canvas().Pixel(4, 3), clRed);
    B.SetSize(-3, 2);
    EXPECT_TRUE(B.Empty());
    EXPECT_EQ(B.Pixels().Pixels.size(), 0u);
}

// A refused size throws and keeps the old size.
TEST(BitmapSize, RefusesMoreThanThePixelLimit) {
    Bitmap B(2, 2);
    EXPECT_THROW(B.SetSize(8193, 8192), Exception);
    EXPECT_EQ(B.Width(), 2);
    EXPECT_NO_THROW(B.SetSize(1, 1));
}

// 0x000084 survives 15-bit quantisation unchanged: 0x84 >> 3 is 0x10, and (0x10 << 3) | (0x10 >>
// 2) is 0x84, so the copy can be compared pixel for pixel. Changing B afterwards must not touch A,
// and assigning from a Brush throws EConversionError.
TEST(BitmapAssign, CopiesPixelsAndFormatDeeply) {
    Bitmap A(4, 3), B;
    A.SetPixelFormat(PixelDepth::Bits15);
    A.Canvas().SetPixel(1, 1, 0x000084);
    B.Assign(A);
    EXPECT_EQ(B.Width(), 4);
    EXPECT_EQ(B.PixelFormat(), PixelDepth::Bits15);
    EXPECT_EQ(B.Pixels(), A.Pixels());
    B.Canvas().SetPixel(1, 1, clBlack);
    EXPECT_EQ(A.Canvas().Pixel(1, 1), 0x000084u);
    Brush Other;
    EXPECT_THROW(B.Assign(Other), EConversionError);
}

TEST(BitmapPixelFormat, QuantisesDrawnColours) {
    // Expected values worked out channel by channel.
    auto Q15 = [](std::uint32_t v) { const std::uint32_t q = v >> 3; return (q << 3) | (q >> 2); };
    auto Q6 = [](std::uint32_t v) { const std::uint32_t q = v >> 2; return (q << 2) | (q >> 4); };
    EXPECT_EQ(QuantizePixel(PixelDepth::Bits15, 0x123456), Q15(0x12) << 16 | Q15(0x34) << 8 | Q15(0x56));
    EXPECT_EQ(QuantizePixel(PixelDepth::Bits16, 0x123456), Q15(0x12) << 16 | Q6(0x34) << 8 | Q15(0x56));
    EXPECT_EQ(QuantizePixel(PixelDepth::Bits15, 0xFFFFFF), 0xFFFFFFu);
    EXPECT_EQ(QuantizePixel(PixelDepth::Bits16, 0x000000), 0x000000u);
    const struct {
        PixelDepth Format;
        TColor In, Out;
    } Drawn[] = {
        {PixelDepth::Bits32, 0x123456, 0x123456}, {PixelDepth::Bits4, 0x7F7F7F, clGray},     {PixelDepth::Bits4, 0xE0E0E0, clWhite},
        // 8 bit: red and green to the levels round(k * 255 / 7), blue to round(k * 255 / 3).
        {PixelDepth::Bits4, 0x0000C0, clRed},     {PixelDepth::Bits8, 0x336699, 0x556D92},   {PixelDepth::Bits8, clBtnFace, 0xAAB6B6},
        {PixelDepth::Bits8, clWhite, clWhite},    {PixelDepth::Bits8, 0x0A0A0A, 0x000000},
    };
    // Fills through the canvas, so the format's quantisation applies to drawn colours.
    for (const auto& C : Drawn) {
        Bitmap B(2, 2);
        B.SetPixelFormat(C.Format);
        B.Canvas().Brush().SetColor(C.In);
        B.Canvas().FillRect(Rect{0, 0, 2, 2});
        EXPECT_EQ(B.Canvas().Pixel(1, 1), C.Out) << int(C.Format) << " " << std::hex << C.In;
    }
}

// Switching to a smaller format requantises pixels already present, while the untouched pixel
// stays white.
TEST(BitmapPixelFormat, SmallerFormatQuantisesExistingPixels) {
    Bitmap B(2, 1);
    B.Canvas().SetPixel(0, 0, 0x0000C0);
    B.SetPixelFormat(PixelDepth::Bits4);
    EXPECT_EQ(B.Canvas().Pixel(0, 0), clRed);
    EXPECT_EQ(B.Canvas().Pixel(1, 0), clWhite);
}

// BMP files must keep the pixel format, while for PNG only the pixels are compared. Saving an
// empty bitmap throws EImageError, and a failed load leaves the bitmap as it was.
TEST(BitmapFile, SavedImagesLoadBackWithTheirDepth) {
    test::ScratchDir Dir;
    const struct {
        PixelDepth Format;
        ImageFileFormat File;
        const char* Name;
    } Cases[] = {
        {PixelDepth::Bits24, ImageFileFormat::Bmp, "a.bmp"}, {PixelDepth::Bits4, ImageFileFormat::Bmp, "b.bmp"},
        {PixelDepth::Bits8, ImageFileFormat::Bmp, "c.bmp"},  {PixelDepth::Bits15, ImageFileFormat::Bmp, "d.bmp"},
        {PixelDepth::Bits16, ImageFileFormat::Bmp, "e.bmp"}, {PixelDepth::Bits32, ImageFileFormat::Bmp, "f.bmp"},
        {PixelDepth::Bits24, ImageFileFormat::Png, "g.png"},
    };
    for (const auto& C : Cases) {
        Bitmap B(9, 7);
        B.SetPixelFormat(C.Format);
        B.Canvas().Pen().SetColor(0x2080E0);
        B.Canvas().Brush().SetColor(0x40C020);
        B.Canvas().Ellipse(0, 0, 9, 7);
        B.SaveToFile(Dir.File(C.Name), C.File);
        Bitmap L;
        L.LoadFromFile(Dir.File(C.Name));
        EXPECT_EQ(L.Pixels(), B.Pixels()) << C.Name;
        if (C.File == ImageFileFormat::Bmp) {
            EXPECT_EQ(L.PixelFormat(), C.Format) << C.Name;
        }
    }
    Bitmap Empty;
    EXPECT_THROW(Empty.SaveToFile(Dir.File("empty.bmp")), EImageError);
    Bitmap Kept(2, 2);
    EXPECT_THROW(Kept.LoadFromFile(Dir.File("missing.bmp")), EIOError);
    EXPECT_EQ(Kept.Width(), 2);
}

} // namespace
} // namespace zel
