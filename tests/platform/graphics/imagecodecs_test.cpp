// Image codecs: format detection, the fixtures ImageMagick wrote (tools/gen_image_fixtures.py)
// against the pixels ImageMagick decoded from them, round trips at every depth we write, and
// damaged or hostile files.
#include <zel/platform/imagecodecs.h>

#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace zel;

namespace {

// Reads the whole file from the tests' data folder; a missing or unreadable fixture throws
// std::runtime_error naming the path, so the test fails instead of comparing against nothing.
std::vector<std::uint8_t> Fixture(const std::string& Name) {
    return test::ReadFixtureBytes("platform/graphics/data/" + Name);
}

// The expected pixels of a fixture: "W H", then rows of hex RRGGBB.
PixelBuffer ExpectedPixels(const std::string& Name) {
    // All words of all content lines go into one flat list, so how the rows are split across lines
    // does not matter; blank lines and lines starting with '#' are already dropped by
    // ReadFixtureLines.
    std::vector<std::string> words;
    for (const test::FixtureLine& line : test::ReadFixtureLines("platform/graphics/data/" + Name))
        for (std::string& w : line.Words()) words.push_back(std::move(w));
    // The first two words are width and height; std::stoi throws if either is not a number.
    PixelBuffer image(std::stoi(words.at(0)), std::stoi(words.at(1)));
    std::size_t next = 2;
    // Each following word is read as hex, so "FF8000" becomes 0x00FF8000. words.at throws
    // std::out_of_range if the file has fewer than W*H pixel words, and any extra words are
    // ignored.
    for (auto& p : image.Pixels) p = static_cast<std::uint32_t>(std::stoul(words.at(next++), nullptr, 16));
    return image;
}

// Compares only the three low bytes (shift 16 is red, 8 green, 0 blue), so the top byte never
// counts. Example: 0x102030 against 0x122A30 gives red 2, green 10, blue 0, so the result is 10.
int ChannelDifference(std::uint32_t A, std::uint32_t B) {
    int worst = 0;
    for (int shift : {0, 8, 16})
        worst = std::max(worst, std::abs(static_cast<int>((A >> shift) & 0xFF) - static_cast<int>((B >> shift) & 0xFF)));
    return worst;
}

// Walks A's pixels and indexes B with the same position, so B must hold at least as many pixels as
// A; the callers check the sizes first.
int MaxDifference(const PixelBuffer& A, const PixelBuffer& B) {
    int worst = 0;
    for (std::size_t i = 0; i < A.Pixels.size(); ++i) worst = std::max(worst, ChannelDifference(A.Pixels[i], B.Pixels[i]));
    return worst;
}

// A picture with gradients, every standard colour and sharp edges; odd sizes exercise padding.
PixelBuffer TestPicture(int W = 37, int H = 23) {
    // W and H must be at least 2, because the ramps divide by W - 1 and H - 1. For W = 37, red at
    // x = 18 is 18*255/36 = 127, and at x = 36 it is 255. Blue jumps by 97 per step modulo 256,
    // which gives the sharp edges.
    PixelBuffer image(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const auto r = static_cast<std::uint32_t>((x * 255) / (W - 1));
            const auto g = static_cast<std::uint32_t>((y * 255) / (H - 1));
            const auto b = static_cast<std::uint32_t>(((x + y) * 97) % 256);
            // The first 16 pixels of row 0 are the 16 standard colours, which the 4-bit check
            // relies on; a picture narrower than 16 gets only the first W of them.
            image.At(x, y) = x < 16 && y == 0 ? PalettePixel4(x) : (r << 16) | (g << 8) | b;
        }
    return image;
}

// A smooth picture for the lossy JPEG round trip.
PixelBuffer SmoothPicture() {
    // Every channel stays below 256 (red at most 235, green 217, blue 178), so no channel spills
    // into its neighbour, and the ramps are gentle enough for a tight JPEG tolerance.
    PixelBuffer image(48, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x)
            image.At(x, y) = static_cast<std::uint32_t>((x * 5) << 16 | (y * 7) << 8 | (100 + x + y));
    return image;
}

// Depth matters only for BMP and Quality only for JPEG. Every format other than Bmp and Png,
// Unknown included, goes to the JPEG encoder.
std::vector<std::uint8_t> Encode(const PixelBuffer& Image, ImageFileFormat Format, PixelDepth Depth, int Quality = 90) {
    MemoryStream s;
    switch (Format) {
    case ImageFileFormat::Bmp: SaveBmp(Image, Depth, s); break;
    case ImageFileFormat::Png: SavePng(Image, s); break;
    default: SaveJpeg(Image, Quality, s); break;
    }
    return s.Bytes();
}

// Depth is optional. The tests preset it to a value the decoder should not report, so a depth that
// was never written shows up as a failure.
PixelBuffer Decode(const std::vector<std::uint8_t>& Bytes, PixelDepth* Depth = nullptr) {
    return DecodeImage(Bytes.data(), Bytes.size(), Depth);
}

// With ZEL_IMAGE_CHECK_DIR set (by tools/gen_image_fixtures.py --check-written), leaves a file we
// wrote and the pixels we decode from it (as PPM) for ImageMagick to check.
void KeepForCheck(const std::string& Name, const std::vector<std::uint8_t>& Bytes, const PixelBuffer& Decoded) {
    // Does nothing unless the variable is set. Otherwise it writes the encoded bytes under Name
    // and the decoded pixels next to it as binary PPM, for example rt24.bmp and rt24.ppm.
    const char* dir = std::getenv("ZEL_IMAGE_CHECK_DIR");
    if (dir == nullptr) return;
    const std::string base = std::string(dir) + "/" + Name;
    std::ofstream(base, std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    std::ofstream ppm(base.substr(0, base.rfind('.')) + ".ppm", std::ios::binary);
    ppm << "P6\n" << Decoded.Width << " " << Decoded.Height << "\n255\n";
    // Each pixel becomes three bytes, red, green and blue, taken from bits 16, 8 and 0; the char
    // casts keep only the low byte of each shift.
    for (std::uint32_t p : Decoded.Pixels) ppm << static_cast<char>(p >> 16) << static_cast<char>(p >> 8) << static_cast<char>(p);
}

// Returns the EImageError text, or "(decoded)" when decoding succeeds, so an accepted file fails
// the message comparison. Exceptions of any other type escape and fail the test.
std::string MessageOf(const std::vector<std::uint8_t>& Bytes) {
    try {
        Decode(Bytes);
    } catch (const EImageError& e) {
        return e.what();
    }
    return "(decoded)";
}

// Stores V little-endian, so 0x12345678 becomes 78 56 34 12. There is no bounds check: At + 4 must
// lie within B.
void PutU32(std::vector<std::uint8_t>& B, std::size_t At, std::uint32_t V) {
    for (int i = 0; i < 4; ++i) B[At + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(V >> (8 * i));
}

// A BMP file of the given header fields and pixel bytes (40-byte header, palette of Palette).
std::vector<std::uint8_t> MakeBmp(std::int32_t W, std::int32_t H, int Bits, std::uint32_t Compression,
                                  const std::vector<std::uint32_t>& Palette, const std::vector<std::uint8_t>& Data) {
    // 54 is the 14-byte file header plus the 40-byte info header, and each palette entry takes 4
    // bytes; a 2-colour palette puts the pixel data at 62. Fields not set here stay zero.
    const std::size_t offset = 54 + 4 * Palette.size();
    std::vector<std::uint8_t> b(offset);
    b[0] = 'B';
    b[1] = 'M';
    PutU32(b, 2, static_cast<std::uint32_t>(offset + Data.size()));
    PutU32(b, 10, static_cast<std::uint32_t>(offset));
    PutU32(b, 14, 40);
    PutU32(b, 18, static_cast<std::uint32_t>(W));
    // A negative height is left as written, which is how the top-down and hostile cases are built.
    PutU32(b, 22, static_cast<std::uint32_t>(H));
    b[26] = 1;
    b[28] = static_cast<std::uint8_t>(Bits);
    PutU32(b, 30, Compression);
    // The palette count goes into the colours-used field. Entries are stored little-endian, so
    // 0x00RRGGBB lands as the blue, green, red and zero bytes a BMP palette holds.
    PutU32(b, 46, static_cast<std::uint32_t>(Palette.size()));
    for (std::size_t i = 0; i < Palette.size(); ++i) PutU32(b, 54 + 4 * i, Palette[i]);
    b.insert(b.end(), Data.begin(), Data.end());
    return b;
}

} // namespace

TEST(ImageCodec, DetectsTheFormatByContent) {
    struct Case {
        std::vector<std::uint8_t> Bytes;
        ImageFileFormat Format;
    };
    // A format is recognised only by its whole signature: 2 bytes for BMP, all 8 for PNG, and FF
    // D8 FF for JPEG, so FF D8 alone is Unknown.
    const Case cases[] = {
        {{'B', 'M', 0, 0}, ImageFileFormat::Bmp},
        {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, ImageFileFormat::Png},
        {{0xFF, 0xD8, 0xFF, 0xE0}, ImageFileFormat::Jpeg},
        {{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A}, ImageFileFormat::Unknown},  // signature cut short
        {{0xFF, 0xD8}, ImageFileFormat::Unknown},
        {{'B'}, ImageFileFormat::Unknown},
        {{'G', 'I', 'F', '8', '9', 'a'}, ImageFileFormat::Unknown},
        {{}, ImageFileFormat::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(DetectImageFormat(c.Bytes.data(), c.Bytes.size()), c.Format);
    // A GIF header is not a supported format, and decoding it reports an unknown format rather
    // than damage.
    EXPECT_EQ(MessageOf({'G', 'I', 'F', '8'}), "Image: unknown image format");

    // A BMP file named .png is still read as BMP.
    test::ScratchDir dir;
    const auto bmp = Fixture("img_24bit.bmp");
    std::ofstream(dir.File("picture.png"), std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    // Starts from Bits4 so that the Bits24 result proves the loader wrote the depth; the content,
    // not the .png name, chooses the BMP decoder.
    PixelDepth depth = PixelDepth::Bits4;
    EXPECT_EQ(LoadImageFromFile(dir.File("picture.png"), &depth), ExpectedPixels("img_24bit.txt"));
    EXPECT_EQ(depth, PixelDepth::Bits24);
}

TEST(ImageCodec, ReadsTheFixturesAsImageMagickDecodesThem) {
    struct Case {
        const char* File;
        PixelDepth Depth;
        int Tolerance;  // per channel; lossy or differently rounded conversions only
    };
    // The Depth column is the depth the loader reports. The 1-bit BMP and 1-bit gray PNG report
    // Bits4, the 16-bit-per-channel PNG reports Bits24, and every JPEG, gray and CMYK included,
    // reports Bits24.
    const Case cases[] = {
        {"img_1bit.bmp", PixelDepth::Bits4, 0},     {"img_4bit.bmp", PixelDepth::Bits4, 0},      {"img_8bit.bmp", PixelDepth::Bits8, 0},
        {"img_rle8.bmp", PixelDepth::Bits8, 0},     {"img_rle4.bmp", PixelDepth::Bits4, 0},      {"img_core.bmp", PixelDepth::Bits8, 0},
        {"img_rgb555.bmp", PixelDepth::Bits15, 0},  {"img_rgb565.bmp", PixelDepth::Bits16, 0},   {"img_24bit.bmp", PixelDepth::Bits24, 0},
        {"img_topdown.bmp", PixelDepth::Bits24, 0}, {"img_32bit.bmp", PixelDepth::Bits32, 0},    {"img_gray1.png", PixelDepth::Bits4, 0},
        {"img_palette.png", PixelDepth::Bits8, 0},  {"img_rgb16.png", PixelDepth::Bits24, 1},    {"img_rgba.png", PixelDepth::Bits32, 1},
        {"img_gray.jpg", PixelDepth::Bits24, 2},    {"img_rgb.jpg", PixelDepth::Bits24, 2},      {"img_cmyk.jpg", PixelDepth::Bits24, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        // For example "img_rle8.bmp" gives the stem "img_rle8" and the expected pixels
        // "img_rle8.txt".
        const std::string stem = std::string(c.File).substr(0, std::string(c.File).rfind('.'));
        const PixelBuffer expected = ExpectedPixels(stem + ".txt");
        PixelDepth depth = PixelDepth::Bits32;
        // Reads through a FileStream instead of a byte array, so the stream-based loader is
        // covered too; the size asserts come first because MaxDifference indexes the expected
        // pixels by the decoded image's positions.
        FileStream file(test::FixturePath(std::string("platform/graphics/data/") + c.File), fmOpenRead);
        const PixelBuffer image = LoadImageFromStream(file, &depth);
        ASSERT_EQ(image.Width, expected.Width);
        ASSERT_EQ(image.Height, expected.Height);
        EXPECT_LE(MaxDifference(image, expected), c.Tolerance);
        EXPECT_EQ(depth, c.Depth);
    }
}

TEST(ImageCodec, StandardPaletteAndNearestColour) {
    // The table values put red in the low byte: index 1, 0x000080, is maroon, the match for the
    // dark red 0x700000 below. ColorToPixel turns them into the 0xRRGGBB order that PaletteIndex4
    // takes.
    const std::uint32_t named[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
                                     0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(StandardColors[static_cast<std::size_t>(i)], named[i]);
        EXPECT_EQ(PaletteIndex4(ColorToPixel(named[i])), i);
    }
    struct Case {
        std::uint32_t Pixel;
        int Index;
    };
    const Case cases[] = {
        {0x700000, 1},   // dark red -> maroon
        {0xF01010, 9},   // near red
        {0xA0A0A0, 7},   // 160 gray: gray (128) is 32 away, silver (192) 32 away -> the lower index
        {0xB0B0B0, 8},   // silver
        {0x101010, 0},   // black
        {0x40FF40, 10},  // lime
    };
    for (const Case& c : cases) EXPECT_EQ(PaletteIndex4(c.Pixel), c.Index) << std::hex << c.Pixel;
    // The 3-3-2 cube: its own colours map to themselves.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(PaletteIndex8(PalettePixel8(i)), i);
    EXPECT_EQ(PalettePixel8(0), 0x000000u);
    EXPECT_EQ(PalettePixel8(255), 0xFFFFFFu);
}

TEST(ImageCodec, RoundTripsExactlyAt24And32BitAndPng) {
    const PixelBuffer picture = TestPicture();
    struct Case {
        const char* Name;
        ImageFileFormat Format;
        PixelDepth Depth;
    };
    const Case cases[] = {{"rt24.bmp", ImageFileFormat::Bmp, PixelDepth::Bits24},
                          {"rt32.bmp", ImageFileFormat::Bmp, PixelDepth::Bits32},
                          {"rt_png.png", ImageFileFormat::Png, PixelDepth::Bits24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto bytes = Encode(picture, c.Format, c.Depth);
        // The Bits4 start value is never the right answer here, so the check proves the decoder
        // set the depth; PNG reports Bits24 for this opaque picture.
        PixelDepth depth = PixelDepth::Bits4;
        const PixelBuffer back = Decode(bytes, &depth);
        EXPECT_EQ(back, picture);
        EXPECT_EQ(depth, c.Depth);
        KeepForCheck(c.Name, bytes, back);
    }
}

TEST(ImageCodec, QuantisesAt4And8And15And16Bit) {
    const PixelBuffer picture = TestPicture();
    struct Case {
        const char* Name;
        PixelDepth Depth;
        int Tolerance;  // the largest channel error the depth allows (8 bit: blue has 4 levels)
    };
    // The 3-3-2 cube gives blue 4 levels, 85 apart, so the worst error is about half a step: 43.
    // Keeping 5 bits loses at most the 3 low bits: 7. At 4 bit, 255 allows any error; membership
    // in the palette is checked below instead.
    const Case cases[] = {{"rt4.bmp", PixelDepth::Bits4, 255 /* see below */}, {"rt8.bmp", PixelDepth::Bits8, 43}, {"rt15.bmp", PixelDepth::Bits15, 7}, {"rt16.bmp", PixelDepth::Bits16, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto bytes = Encode(picture, ImageFileFormat::Bmp, c.Depth);
        PixelDepth depth = PixelDepth::Bits32;
        const PixelBuffer back = Decode(bytes, &depth);
        EXPECT_EQ(depth, c.Depth);
        ASSERT_EQ(back.Width, picture.Width);
        EXPECT_LE(MaxDifference(back, picture), c.Tolerance);
        // Quantised colours are stable: saving them again changes nothing.
        EXPECT_EQ(Decode(Encode(back, ImageFileFormat::Bmp, c.Depth)), back);
        KeepForCheck(c.Name, bytes, back);
    }
    // 4 bit keeps the standard colours (the first row of the picture) themselves.
    const PixelBuffer back4 = Decode(Encode(picture, ImageFileFormat::Bmp, PixelDepth::Bits4));
    for (int x = 0; x < 16; ++x) EXPECT_EQ(back4.At(x, 0), PalettePixel4(x));
    // PaletteIndex4 followed by PalettePixel4 returns p unchanged only if p is one of the 16
    // standard colours.
    for (std::uint32_t p : back4.Pixels) EXPECT_EQ(PalettePixel4(PaletteIndex4(p)), p);  // only standard colours
    // 15 and 16 bit keep the top five (green at 16 bit: six) bits of each channel; reading repeats
    // them downwards: 0x84 = 10000100 -> 10000 -> 10000100, and 100001 -> 10000110.
    const PixelBuffer one(1, 1, 0x00FF8407);
    EXPECT_EQ(Decode(Encode(one, ImageFileFormat::Bmp, PixelDepth::Bits15)).Pixels[0], 0x00FF8400u);
    EXPECT_EQ(Decode(Encode(one, ImageFileFormat::Bmp, PixelDepth::Bits16)).Pixels[0], 0x00FF8600u);
}

TEST(ImageCodec, JpegRoundTripWithinTolerance) {
    const PixelBuffer picture = SmoothPicture();
    const auto high = Encode(picture, ImageFileFormat::Jpeg, PixelDepth::Bits24, 95);
    PixelDepth depth = PixelDepth::Bits4;
    const PixelBuffer back = Decode(high, &depth);
    EXPECT_EQ(depth, PixelDepth::Bits24);
    EXPECT_LE(MaxDifference(back, picture), 8);
    KeepForCheck("rt_jpeg.jpg", high, back);
    // Lower quality, smaller file; qualities outside 1..100 are clamped.
    EXPECT_LT(Encode(picture, ImageFileFormat::Jpeg, PixelDepth::Bits24, 10).size(), high.size());
    // Equal byte output for the clamped and boundary qualities also requires that encoding the
    // same picture at the same quality gives identical files.
    EXPECT_EQ(Encode(picture, ImageFileFormat::Jpeg, PixelDepth::Bits24, -5), Encode(picture, ImageFileFormat::Jpeg, PixelDepth::Bits24, 1));
    EXPECT_EQ(Encode(picture, ImageFileFormat::Jpeg, PixelDepth::Bits24, 1000), Encode(picture, ImageFileFormat::Jpeg, PixelDepth::Bits24, 100));
}

TEST(ImageCodec, SavesToFilesAndRefusesWhatCannotBeSaved) {
    test::ScratchDir dir;
    const PixelBuffer picture = TestPicture(5, 3);
    SaveImageToFile(picture, dir.File("a.bmp"), ImageFileFormat::Bmp, PixelDepth::Bits32, 0);
    SaveImageToFile(picture, dir.File("a.png"), ImageFileFormat::Png);
    PixelDepth depth = PixelDepth::Bits4;
    EXPECT_EQ(LoadImageFromFile(dir.File("a.bmp"), &depth), picture);
    EXPECT_EQ(depth, PixelDepth::Bits32);
    EXPECT_EQ(LoadImageFromFile(dir.File("a.png")), picture);
    // Unknown is refused with EImageError instead of falling through to an encoder. Empty
    // pictures, including PNG's 0 x 4, are refused by each saver.
    EXPECT_THROW(SaveImageToFile(picture, dir.File("x"), ImageFileFormat::Unknown), EImageError);
    MemoryStream s;
    EXPECT_THROW(SaveBmp(PixelBuffer(), PixelDepth::Bits24, s), EImageError);
    EXPECT_THROW(SavePng(PixelBuffer(0, 4), s), EImageError);
    EXPECT_THROW(SaveJpeg(PixelBuffer(), 50, s), EImageError);
    // A file that cannot be opened raises the stream layer's EIOError, not EImageError.
    EXPECT_THROW(LoadImageFromFile(dir.File("missing.bmp")), EIOError);
}

TEST(Bmp, RleRunsLiteralsDeltasAndLineEnds) {
    // 4 x 3 RLE8, rows from the bottom: row 0 "a run of 3, then end of line"; on row 1 "delta 1
    // right, 1 up" lands on row 2 at x 1; a literal of 3 pixels (padded to an even count of bytes);
    // end of bitmap. Unwritten pixels are black.
    const std::vector<std::uint32_t> palette = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000};
    // In pairs: (3,1) is a run of 3 of index 1; (0,0) ends the line; (0,2,1,1) is a delta of 1
    // right and 1 up; (0,3) is a literal of 3 with indices 2, 3, 1 and a pad byte 0; (0,1) ends
    // the bitmap. File row 0 is the bottom, which is PixelBuffer row 2 when H is 3.
    const std::vector<std::uint8_t> rle = {3, 1, 0, 0, 0, 2, 1, 1, 0, 3, 2, 3, 1, 0, 0, 1};
    const PixelBuffer image = Decode(MakeBmp(4, 3, 8, 1, palette, rle));
    const PixelBuffer want = [] {
        PixelBuffer w(4, 3);
        w.At(0, 2) = w.At(1, 2) = w.At(2, 2) = 0x0000FF;
        w.At(1, 0) = 0x00FF00;
        w.At(2, 0) = 0xFF0000;
        w.At(3, 0) = 0x0000FF;
        return w;
    }();
    EXPECT_EQ(image, want);
    // Runs running off the right edge are cut, not wrapped.
    const PixelBuffer wide = Decode(MakeBmp(2, 1, 8, 1, palette, {200, 1, 0, 1}));
    EXPECT_EQ(wide, PixelBuffer(2, 1, 0x0000FF));
}

TEST(Bmp, DamagedAndHostileFilesThrowWithTheOffsetOfTheFault) {
    const std::vector<std::uint32_t> palette = {0, 0xFFFFFF};
    struct Case {
        const char* What;
        std::vector<std::uint8_t> Bytes;
        const char* Message;
    };
    // 2 x 2 at 24 bit has 6-byte rows padded to 8, so 16 bytes make a valid file. Each copy then
    // has one field overwritten: the header size at 14 and the data offset at 10.
    std::vector<std::uint8_t> badHeader = MakeBmp(2, 2, 24, 0, {}, std::vector<std::uint8_t>(16));
    PutU32(badHeader, 14, 20);
    std::vector<std::uint8_t> badOffset = MakeBmp(2, 2, 24, 0, {}, std::vector<std::uint8_t>(16));
    PutU32(badOffset, 10, 1000);
    // The byte offsets point at the end of the data or at the bad field. With no palette, data
    // starts at 54, so 100 of the 192 pixel bytes end at 154. With 2 entries it starts at 62: the
    // literal of 9 ends at 62 + 7 = 69, and the lone run at 64. INT32_MIN is reported as its
    // magnitude, 2147483648.
    const Case cases[] = {
        {"too large", MakeBmp(100000, 100000, 24, 0, {}, {}), "Image: image too large: 100000 x 100000"},
        {"negative width", MakeBmp(-4, 4, 24, 0, {}, {}), "Image: image too large: -4 x 4"},
        {"zero height", MakeBmp(4, 0, 24, 0, {}, {}), "Image: image too large: 4 x 0"},
        {"most negative height", MakeBmp(4, INT32_MIN, 24, 0, {}, {}), "Image: image too large: 4 x 2147483648"},
        {"pixels missing", MakeBmp(8, 8, 24, 0, {}, std::vector<std::uint8_t>(100)), "Image: damaged BMP file: byte 154: pixel data truncated"},
        {"RLE cut short", MakeBmp(4, 4, 8, 1, palette, {4, 1, 0, 0, 0, 9, 1}), "Image: damaged BMP file: byte 69: RLE data truncated"},
        {"RLE without end", MakeBmp(4, 4, 8, 1, palette, {4, 1}), "Image: damaged BMP file: byte 64: RLE data truncated"},
        {"RLE claiming a huge image", MakeBmp(8000, 8000, 8, 1, palette, {0, 1}), "Image: damaged BMP file: RLE data too short for the image size"},
        {"top-down RLE", MakeBmp(4, -4, 8, 1, palette, {0, 1}), "Image: damaged BMP file: top-down RLE bitmap"},
        {"RLE8 at 4 bit", MakeBmp(4, 4, 4, 1, palette, {0, 1}), "Image: unsupported BMP file: 4 bit, compression 1"},
        {"JPEG inside", MakeBmp(4, 4, 24, 4, {}, {}), "Image: unsupported BMP file: 24 bit, compression 4"},
        {"palette cut", MakeBmp(4, 4, 8, 0, {}, {}), "Image: damaged BMP file: byte 54: palette truncated"},
        {"header size", badHeader, "Image: damaged BMP file: byte 14: unknown header size 20"},
        {"offset", badOffset, "Image: damaged BMP file: byte 10: pixel data offset beyond the end"},
        {"file header only", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "Image: damaged BMP file: byte 14: header truncated"},
    };
    for (const Case& c : cases) EXPECT_EQ(MessageOf(c.Bytes), c.Message) << c.What;

    std::vector<std::uint8_t> masks = MakeBmp(1, 1, 16, 3, {}, {0, 0, 0, 0});
    // These go in right after the 40-byte header. They are the red, green and blue masks,
    // little-endian: red 0xF00F has a hole between bit 3 and bit 12, while green 0x07E0 and blue
    // 0x001F are contiguous.
    masks.insert(masks.begin() + 54, {0x0F, 0xF0, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0});  // red 0xF00F: gap
    // The 12 bytes of masks move the pixel data from 54 to 66.
    PutU32(masks, 10, 66);
    EXPECT_EQ(MessageOf(masks), "Image: damaged BMP file: colour masks not contiguous");
}

// Every prefix of every fixture decodes or throws EImageError: no crash, no other exception.
TEST(ImageCodec, TruncatedFilesThrowImageErrors) {
    for (const char* name : {"img_1bit.bmp", "img_4bit.bmp", "img_8bit.bmp", "img_rle8.bmp", "img_rle4.bmp",
                             "img_core.bmp", "img_rgb565.bmp", "img_topdown.bmp", "img_32bit.bmp", "img_gray1.png",
                             "img_palette.png", "img_rgba.png", "img_rgb16.png", "img_gray.jpg", "img_rgb.jpg", "img_cmyk.jpg"}) {
        SCOPED_TRACE(name);
        const auto bytes = Fixture(name);
        // Every length from 0 to size - 1 is tried, and EImageError is swallowed. Any other
        // exception escapes and fails the test, so only decoding or a clean image error passes.
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            try {
                (void)DecodeImage(bytes.data(), n);
            } catch (const EImageError&) {
            }
        }
        // Half a file is always refused.
        EXPECT_THROW((void)DecodeImage(bytes.data(), bytes.size() / 2), EImageError);
    }
}

TEST(Png, DamagedFilesThrow) {
    auto bytes = Fixture("img_palette.png");
    const char plte[] = "PLTE";
    // chunk points at the 'P' of the chunk type; the chunk data starts 4 bytes later.
    const auto chunk = std::search(bytes.begin(), bytes.end(), plte, plte + 4);
    ASSERT_NE(chunk, bytes.end());
    // chunk[6] is the third data byte, the blue of the first palette entry. XOR with 0x55 always
    // changes it, so the stored CRC no longer matches.
    chunk[6] ^= 0x55;  // inside the palette: its checksum no longer matches
    EXPECT_EQ(MessageOf(bytes).rfind("Image: damaged PNG file: ", 0), 0u) << MessageOf(bytes);
}

TEST(Jpeg, DamagedAndHostileFilesThrow) {
    auto bytes = Fixture("img_rgb.jpg");
    // The frame header (FF C0, length, precision, height, width): claim 60000 x 60000.
    const std::uint8_t marker[2] = {0xFF, 0xC0};
    const auto sof = std::search(bytes.begin(), bytes.end(), std::begin(marker), std::end(marker));
    ASSERT_NE(sof, bytes.end());
    auto huge = bytes;
    const auto at = static_cast<std::size_t>(sof - bytes.begin());
    // After FF C0 come the length (offsets 2 and 3), the precision (4), then big-endian height (5,
    // 6) and width (7, 8). 0xEA60 is 60000.
    for (std::size_t i : {5, 7}) {
        huge[at + i] = 0xEA;
        huge[at + i + 1] = 0x60;
    }
    EXPECT_EQ(MessageOf(huge), "Image: image too large: 60000 x 60000");
    // A plausible size the data cannot hold.
    huge[at + 5] = 0x20;  // 8192 x 8192
    huge[at + 6] = 0x00;
    huge[at + 7] = 0x20;
    huge[at + 8] = 0x00;
    EXPECT_EQ(MessageOf(huge), "Image: damaged JPEG file: image data too short for the image size");
    // FF D8 FF is enough to be detected as JPEG, so three bytes with nothing after them are
    // reported as a damaged JPEG, not an unknown format.
    EXPECT_EQ(MessageOf({0xFF, 0xD8, 0xFF}).rfind("Image: damaged JPEG file: ", 0), 0u);
}
