// BMP reading and writing, from the published layout of the format:
//
//   file header (14 bytes)  "BM", file size, 4 reserved bytes, offset of the pixel data
//   info header             12 bytes (core: 16-bit width/height) or 40 and more (32-bit signed
//                           width/height, a negative height meaning top-down rows), then the
//                           three colour masks when BI_BITFIELDS is used with a 40-byte header
//   palette                 for 1/4/8 bit: 3-byte (core) or 4-byte B, G, R(, 0) entries
//   pixel data              rows padded to 4 bytes, bottom-up unless the height is negative;
//                           or RLE8/RLE4 runs (always bottom-up)
#include <zel/platform/imagecodecs.h>

#include "detail/codec_internal.h"

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

namespace zel {

using detail::CheckImageSize;
using detail::ThrowDamaged;

namespace {

constexpr const char* Bmp = "BMP";
constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t V2HeaderSize = 52;  // the info header with the three masks inside
// Values of the compression field in the info header.
constexpr std::uint32_t BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3;
constexpr std::int32_t PixelsPerMeter96Dpi = 3780;
// An RLE bitmap may leave pixels out, so its size is not bounded by its data. Up to this many
// pixels are always accepted; beyond it the data must hold at least one byte per
// RlePixelsPerByte pixels (runs give at most 127.5), so a tiny file cannot claim a huge image.
constexpr std::int64_t RleFreePixels = std::int64_t{1} << 20;
constexpr std::int64_t RlePixelsPerByte = 1024;

// Little-endian readers; callers make sure the bytes exist.
std::uint16_t U16(const std::uint8_t* P) { return static_cast<std::uint16_t>(P[0] | (P[1] << 8)); }
std::uint32_t U32(const std::uint8_t* P) {
    return static_cast<std::uint32_t>(P[0]) | (static_cast<std::uint32_t>(P[1]) << 8) |
           (static_cast<std::uint32_t>(P[2]) << 16) | (static_cast<std::uint32_t>(P[3]) << 24);
}
// Signed because width and height in the 40-byte header are signed, a negative height meaning
// top-down rows.
std::int32_t S32(const std::uint8_t* P) { return static_cast<std::int32_t>(U32(P)); }

// Packs xRGB with red in bits 16..23, the layout PixelBuffer holds.
std::uint32_t Rgb(std::uint32_t R, std::uint32_t G, std::uint32_t B) { return (R << 16) | (G << 8) | B; }

// One colour mask of a 16- or 32-bit bitmap: its lowest bit and its width in bits.
struct ChannelMask {
    std::uint32_t Mask = 0;
    int Shift = 0;
    int Bits = 0;

    // The mask is contiguous when shifted down it equals 2^Bits - 1: 0x03E0 gives Shift 5, Bits 5
    // and 0x1F; 0x0500 gives Shift 8, Bits 2 and 5, not 3, so it throws. The 64-bit arithmetic
    // keeps a 32-bit mask from shifting by 32.
    explicit ChannelMask(std::uint32_t M) : Mask(M) {
        if (M == 0) return;
        Shift = std::countr_zero(M);
        Bits = std::popcount(M);
        if ((std::uint64_t{M} >> Shift) != (std::uint64_t{1} << Bits) - 1) ThrowDamaged(Bmp, "colour masks not contiguous");
    }
    // The channel as 0..255: narrower fields repeat their bits downwards (5 bits abcde give
    // abcdeabc), so 0 stays 0 and the largest value becomes 255.
    std::uint32_t Extract(std::uint32_t Value) const {
        if (Bits == 0) return 0;
        const std::uint32_t v = (Value & Mask) >> Shift;
        // Fields of 8 bits or more keep their top 8 bits.
        if (Bits >= 8) return v >> (Bits - 8);
        std::uint32_t out = 0;
        // Worked example for Bits 5: v 0x1F gives 0xF8 at pos 3, then 0xF8 | (0x1F >> 2) = 0xFF; v
        // 0x10 gives 0x80, then 0x84.
        for (int pos = 8 - Bits;; pos -= Bits) {
            if (pos <= 0) return (out | (v >> -pos)) & 0xFFu;
            out |= v << pos;
        }
    }
};

struct BmpInfo {
    std::int64_t Width = 0, Height = 0;
    bool TopDown = false;
    int BitCount = 0;
    std::uint32_t Compression = BiRgb;
    std::uint32_t Masks[3] = {0, 0, 0};
    std::vector<std::uint32_t> Palette;  // pixels, 2^BitCount entries for 1/4/8 bit (missing ones black)
    std::size_t DataOffset = 0;
};

void ReadPalette(const std::uint8_t* Data, std::size_t Size, std::size_t Start, std::uint32_t Used,
                 std::size_t EntrySize, BmpInfo& Info) {
    // 2, 16 or 256 entries for 1, 4 or 8 bits.
    const std::size_t full = std::size_t{1} << Info.BitCount;
    // A colours-used count of 0 or beyond the full size means the full palette; e.g. 8 bit with 20
    // used reads 20 entries and leaves 236 black.
    const std::size_t count = Used == 0 || Used > full ? full : Used;
    // Divides rather than multiplies so the count cannot overflow, and Start > Size is tested
    // first so the subtraction cannot wrap.
    if (Start > Size || (Size - Start) / EntrySize < count) ThrowDamaged(Bmp, "palette truncated", static_cast<std::int64_t>(Size));
    Info.Palette.assign(full, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = Data + Start + i * EntrySize;
        Info.Palette[i] = Rgb(e[2], e[1], e[0]);
    }
}

BmpInfo ReadHeaders(const std::uint8_t* Data, std::size_t Size) {
    // At least the header size field at offset 14 must be present, 18 bytes.
    if (Size < FileHeaderSize + 4) ThrowDamaged(Bmp, "header truncated", static_cast<std::int64_t>(Size));
    BmpInfo info;
    const std::uint32_t headerSize = U32(Data + 14);
    const std::uint8_t* h = Data + FileHeaderSize;
    std::uint32_t used = 0;
    // The palette follows the info header directly; for BI_BITFIELDS with a 40-byte header the
    // three masks come in between.
    std::size_t paletteStart = FileHeaderSize + headerSize;
    std::size_t entrySize = 4;
    if (headerSize == CoreHeaderSize) {
        if (Size < FileHeaderSize + CoreHeaderSize) ThrowDamaged(Bmp, "header truncated", static_cast<std::int64_t>(Size));
        info.Width = U16(h + 4);
        info.Height = U16(h + 6);
        info.BitCount = U16(h + 10);
        // Core palette entries are 3 bytes long.
        entrySize = 3;
    } else if (headerSize >= InfoHeaderSize) {
        // Size is at least 18 here, so the subtraction cannot wrap.
        if (headerSize > Size - FileHeaderSize) ThrowDamaged(Bmp, "header truncated", static_cast<std::int64_t>(Size));
        info.Width = S32(h + 4);
        info.Height = S32(h + 8);
        info.BitCount = U16(h + 14);
        info.Compression = U32(h + 16);
        // The colours-used count of the info header.
        used = U32(h + 32);
        if (info.Height < 0) {
            // Height is kept positive from here on; even INT32_MIN negates without overflow in 64
            // bits.
            info.Height = -info.Height;
            info.TopDown = true;
        }
        if (info.Compression == BiBitfields) {
            const std::uint8_t* masks = h + InfoHeaderSize;
            // Headers of 52 bytes or more hold the masks inside, so paletteStart stays; the masks
            // are read at offset 40 of the header in both cases.
            if (headerSize < V2HeaderSize) {
                // paletteStart is 54 here and the 40-byte check above already ensured Size is at
                // least 54, so the subtraction cannot wrap.
                if (Size - paletteStart < 12) ThrowDamaged(Bmp, "colour masks truncated", static_cast<std::int64_t>(Size));
                paletteStart += 12;
            }
            for (int i = 0; i < 3; ++i) info.Masks[i] = U32(masks + 4 * i);
        }
    } else {
        // Any other size, such as 13..39, is rejected.
        ThrowDamaged(Bmp, "unknown header size " + std::to_string(headerSize), FileHeaderSize);
    }

    const int bits = info.BitCount;
    const std::uint32_t c = info.Compression;
    const bool supported = (c == BiRgb && (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
                           (c == BiRle8 && bits == 8) || (c == BiRle4 && bits == 4) ||
                           (c == BiBitfields && (bits == 16 || bits == 32));
    if (!supported)
        throw EImageError("Image: unsupported BMP file: " + std::to_string(bits) + " bit, compression " + std::to_string(c));
    // RLE pixel data is always bottom-up.
    if ((c == BiRle8 || c == BiRle4) && info.TopDown) ThrowDamaged(Bmp, "top-down RLE bitmap");
    CheckImageSize(info.Width, info.Height);

    if (bits <= 8) ReadPalette(Data, Size, paletteStart, used, entrySize, info);
    info.DataOffset = U32(Data + 10);
    // Only the offset is bounded here; DecodeRows and DecodeRle check the data length after it.
    if (info.DataOffset > Size) ThrowDamaged(Bmp, "pixel data offset beyond the end", 10);
    return info;
}

std::uint32_t PaletteAt(const BmpInfo& Info, unsigned Index) {
    // An index past the palette gives black.
    return Index < Info.Palette.size() ? Info.Palette[Index] : 0;
}

void DecodeRows(const std::uint8_t* Data, std::size_t Size, const BmpInfo& Info, PixelBuffer& Image) {
    const std::int64_t w = Info.Width, h = Info.Height;
    // Rows are padded to whole 32-bit words: width 3 at 24 bit is 72 bits, so stride 12 and
    // lastRow 9 bytes.
    const std::int64_t stride = (w * Info.BitCount + 31) / 32 * 4;
    const std::int64_t lastRow = (w * Info.BitCount + 7) / 8;  // the last row may lack its padding
    // DataOffset is at most Size after ReadHeaders, so this subtraction cannot wrap.
    if (static_cast<std::int64_t>(Size - Info.DataOffset) < stride * (h - 1) + lastRow)
        ThrowDamaged(Bmp, "pixel data truncated", static_cast<std::int64_t>(Size));

    // Without BI_BITFIELDS, 16 bit uses 5-5-5 and 32 bit 8-8-8 with the top byte ignored.
    std::uint32_t defaultMasks[3] = {0x7C00, 0x03E0, 0x001F};  // 5-5-5
    if (Info.BitCount == 32) {
        defaultMasks[0] = 0xFF0000;
        defaultMasks[1] = 0x00FF00;
        defaultMasks[2] = 0x0000FF;
    }
    const std::uint32_t* m = Info.Compression == BiBitfields ? Info.Masks : defaultMasks;
    const ChannelMask red(m[0]), green(m[1]), blue(m[2]);

    for (std::int64_t row = 0; row < h; ++row) {
        const std::uint8_t* p = Data + Info.DataOffset + row * stride;
        // In bottom-up files the first stored row becomes the last image row.
        std::uint32_t* out = &Image.At(0, static_cast<int>(Info.TopDown ? row : h - 1 - row));
        for (std::int64_t x = 0; x < w; ++x) {
            std::uint32_t v = 0;
            switch (Info.BitCount) {
            // 1 bit: the leftmost pixel is the high bit; 4 bit: even x takes the high nibble.
            case 1: v = PaletteAt(Info, (p[x >> 3] >> (7 - (x & 7))) & 1u); break;
            case 4: v = PaletteAt(Info, (p[x >> 1] >> ((x & 1) != 0 ? 0 : 4)) & 15u); break;
            case 8: v = PaletteAt(Info, p[x]); break;
            case 16: {
                const std::uint32_t raw = U16(p + 2 * x);
                v = Rgb(red.Extract(raw), green.Extract(raw), blue.Extract(raw));
                break;
            }
            // 24-bit pixels are stored B, G, R.
            case 24: v = Rgb(p[3 * x + 2], p[3 * x + 1], p[3 * x]); break;
            default: {
                const std::uint32_t raw = U32(p + 4 * x);
                v = Rgb(red.Extract(raw), green.Extract(raw), blue.Extract(raw));
                break;
            }
            }
            out[x] = v;
        }
    }
}

// RLE8 / RLE4: pairs (count, value) repeat value count times (RLE4: its two nibbles alternately);
// (0, 0) ends a line, (0, 1) the bitmap, (0, 2, dx, dy) moves right and up, (0, n) starts n
// literal pixels padded to a 16-bit boundary. Pixels never written stay black (palette aside).
void DecodeRle(const std::uint8_t* Data, std::size_t Size, const BmpInfo& Info, PixelBuffer& Image) {
    const std::int64_t w = Info.Width, h = Info.Height;
    const bool rle4 = Info.Compression == BiRle4;
    const std::int64_t payload = static_cast<std::int64_t>(Size - Info.DataOffset);
    // Example: 2048 x 2048 is 4,194,304 pixels, above RleFreePixels, so at least 4,096 bytes of
    // RLE data are required.
    if (w * h > RleFreePixels && w * h / RlePixelsPerByte > payload) ThrowDamaged(Bmp, "RLE data too short for the image size");

    std::int64_t x = 0, y = 0;  // y counts rows from the bottom
    auto put = [&](std::int64_t Count, auto IndexOf) {
        // Pixels past the right edge still advance x but are not drawn; rows at or above h are
        // never drawn either.
        const std::int64_t n = x < w ? std::min(Count, w - x) : 0;
        if (y < h)
            for (std::int64_t i = 0; i < n; ++i)
                Image.At(static_cast<int>(x + i), static_cast<int>(h - 1 - y)) = PaletteAt(Info, IndexOf(i));
        x += Count;
    };
    std::size_t p = Info.DataOffset;
    // The loop ends after the last row or at end-of-bitmap, and throws when the data runs out
    // first.
    while (y < h) {
        if (Size - p < 2) ThrowDamaged(Bmp, "RLE data truncated", static_cast<std::int64_t>(Size));
        const unsigned count = Data[p], value = Data[p + 1];
        p += 2;
        if (count > 0) {
            // RLE4 runs alternate high then low nibble: count 5, value 0x12 gives indices 1, 2, 1,
            // 2, 1.
            put(count, [&](std::int64_t i) { return rle4 ? ((i & 1) != 0 ? value & 15u : value >> 4) : value; });
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (Size - p < 2) ThrowDamaged(Bmp, "RLE data truncated", static_cast<std::int64_t>(Size));
            x += Data[p];
            // Adding dy moves upwards in the image, since y counts rows from the bottom.
            y += Data[p + 1];
            p += 2;
        } else {
            // n literal pixels take n bytes in RLE8 or (n+1)/2 in RLE4, then padding to an even
            // count: 5 RLE4 pixels take 3 bytes, padded to 4.
            const std::size_t bytes = rle4 ? (value + 1) / 2 : value;
            const std::size_t padded = (bytes + 1) & ~std::size_t{1};
            if (Size - p < padded) ThrowDamaged(Bmp, "RLE data truncated", static_cast<std::int64_t>(Size));
            const std::uint8_t* lit = Data + p;
            put(value, [&](std::int64_t i) {
                return rle4 ? ((i & 1) != 0 ? lit[i / 2] & 15u : unsigned{lit[i / 2]} >> 4) : unsigned{lit[i]};
            });
            p += padded;
        }
    }
}

PixelDepth SourceFormatOf(const BmpInfo& Info) {
    switch (Info.BitCount) {
    case 1:
    case 4: return PixelDepth::Bits4;
    case 8: return PixelDepth::Bits8;
    case 16:
        // 16-bit BI_BITFIELDS with any channel not 5 bits wide (5-6-5, for instance) reports
        // Bits16; otherwise, default masks included, Bits15.
        if (Info.Compression == BiBitfields &&
            (ChannelMask(Info.Masks[0]).Bits != 5 || ChannelMask(Info.Masks[1]).Bits != 5 || ChannelMask(Info.Masks[2]).Bits != 5))
            return PixelDepth::Bits16;
        return PixelDepth::Bits15;
    case 24: return PixelDepth::Bits24;
    // Reached by 32-bit files, the only other supported depth.
    default: return PixelDepth::Bits32;
    }
}

// Little-endian writers matching U16 and U32.
void Put16(std::vector<std::uint8_t>& Out, std::uint32_t V) {
    Out.push_back(static_cast<std::uint8_t>(V));
    Out.push_back(static_cast<std::uint8_t>(V >> 8));
}
void Put32(std::vector<std::uint8_t>& Out, std::uint32_t V) {
    Put16(Out, V & 0xFFFFu);
    Put16(Out, V >> 16);
}

std::uint32_t Channel(std::uint32_t Pixel, int Shift) { return (Pixel >> Shift) & 0xFFu; }

} // namespace

// Index & 15 keeps any int within the 16 StandardColors.
std::uint32_t PalettePixel4(int Index) { return ColorToPixel(StandardColors[static_cast<std::size_t>(Index & 15)]); }

// The 3-3-2 cube: top 3 bits red, next 3 green, low 2 blue, each level scaled to 0..255 with
// rounding; red 7 gives 255, red 3 gives 109, blue levels give 0, 85, 170, 255.
std::uint32_t PalettePixel8(int Index) {
    const std::uint32_t r = (Index >> 5) & 7, g = (Index >> 2) & 7, b = Index & 3;
    return Rgb((r * 255 + 3) / 7, (g * 255 + 3) / 7, b * 85);
}

// The nearest of the 16 colours by squared RGB distance; on a tie the lower index wins, as only a
// strictly smaller distance replaces it.
int PaletteIndex4(std::uint32_t Pixel) {
    int best = 0;
    std::int64_t bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t c = PalettePixel4(i);
        std::int64_t d = 0;
        for (int shift : {16, 8, 0}) {
            const std::int64_t diff = std::int64_t{Channel(Pixel, shift)} - std::int64_t{Channel(c, shift)};
            d += diff * diff;
        }
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Rounds each channel to its nearest cube level, the inverse of PalettePixel8: red 200 gives (1400
// + 127) / 255 = 5.
int PaletteIndex8(std::uint32_t Pixel) {
    const std::uint32_t r = (Channel(Pixel, 16) * 7 + 127) / 255;
    const std::uint32_t g = (Channel(Pixel, 8) * 7 + 127) / 255;
    const std::uint32_t b = (Channel(Pixel, 0) * 3 + 127) / 255;
    return static_cast<int>((r << 5) | (g << 2) | b);
}

namespace detail {

PixelBuffer DecodeBmp(const std::uint8_t* Data, std::size_t Size, PixelDepth* SourceFormat) {
    const BmpInfo info = ReadHeaders(Data, Size);
    PixelBuffer image(static_cast<int>(info.Width), static_cast<int>(info.Height));
    if (info.Compression == BiRle8 || info.Compression == BiRle4)
        DecodeRle(Data, Size, info, image);
    else
        DecodeRows(Data, Size, info, image);
    if (SourceFormat != nullptr) *SourceFormat = SourceFormatOf(info);
    return image;
}

} // namespace detail

void SaveBmp(const PixelBuffer& Image, PixelDepth Format, Stream& Dest) {
    detail::CheckSavable(Image);
    int bits = 24;
    switch (Format) {
    case PixelDepth::Bits4: bits = 4; break;
    case PixelDepth::Bits8: bits = 8; break;
    // Bits15 is written as plain 16-bit 5-5-5, Bits16 as BI_BITFIELDS with 5-6-5 masks.
    case PixelDepth::Bits15:
    case PixelDepth::Bits16: bits = 16; break;
    case PixelDepth::Bits24: bits = 24; break;
    case PixelDepth::Bits32: bits = 32; break;
    }
    const std::uint32_t paletteSize = bits == 4 ? 16 : bits == 8 ? 256 : 0;
    const bool bitfields = Format == PixelDepth::Bits16;
    const std::int64_t w = Image.Width, h = Image.Height;
    const std::int64_t stride = (w * bits + 31) / 32 * 4;
    // Example: 8 bit gives 14 + 40 + 1024 = 1078 bytes before the pixels.
    const std::int64_t dataOffset = FileHeaderSize + InfoHeaderSize + (bitfields ? 12 : 0) + 4 * paletteSize;
    const std::int64_t fileSize = dataOffset + stride * h;
    // The file size field holds only 32 bits.
    if (fileSize > 0xFFFFFFFF) throw EImageError("Image: image too large for a BMP file");

    std::vector<std::uint8_t> out;
    // Headers, masks, palette and rows add up to exactly fileSize bytes.
    out.reserve(static_cast<std::size_t>(fileSize));
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<std::uint32_t>(fileSize));
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(dataOffset));
    Put32(out, InfoHeaderSize);
    Put32(out, static_cast<std::uint32_t>(w));
    // A positive height marks bottom-up rows, which is why the rows are written from y = h - 1
    // downwards.
    Put32(out, static_cast<std::uint32_t>(h));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits));
    Put32(out, bitfields ? BiBitfields : BiRgb);
    Put32(out, static_cast<std::uint32_t>(stride * h));
    Put32(out, PixelsPerMeter96Dpi);
    Put32(out, PixelsPerMeter96Dpi);
    Put32(out, paletteSize);
    Put32(out, 0);
    if (bitfields) {
        Put32(out, 0xF800);
        Put32(out, 0x07E0);
        Put32(out, 0x001F);
    }
    for (std::uint32_t i = 0; i < paletteSize; ++i)
        Put32(out, bits == 4 ? PalettePixel4(static_cast<int>(i)) : PalettePixel8(static_cast<int>(i)));

    std::vector<std::uint8_t> row(static_cast<std::size_t>(stride));
    for (std::int64_t y = h - 1; y >= 0; --y) {
        // Each row starts zeroed, because 4-bit pixels are ORed in and padding bytes must be 0.
        std::fill(row.begin(), row.end(), std::uint8_t{0});
        const std::uint32_t* src = Image.Pixels.data() + y * w;
        for (std::int64_t x = 0; x < w; ++x) {
            const std::uint32_t px = src[x];
            const std::uint32_t r = Channel(px, 16), g = Channel(px, 8), b = Channel(px, 0);
            std::uint8_t* d = row.data();
            switch (Format) {
            // Even x goes into the high nibble, as DecodeRows reads it back.
            case PixelDepth::Bits4: d[x / 2] |= static_cast<std::uint8_t>(PaletteIndex4(px) << ((x & 1) != 0 ? 0 : 4)); break;
            case PixelDepth::Bits8: d[x] = static_cast<std::uint8_t>(PaletteIndex8(px)); break;
            case PixelDepth::Bits15: {
                // Top 5 bits per channel, the 5-5-5 layout the reader assumes for 16 bit without
                // masks.
                const std::uint32_t v = ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
                d[2 * x] = static_cast<std::uint8_t>(v);
                d[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                break;
            }
            case PixelDepth::Bits16: {
                const std::uint32_t v = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
                d[2 * x] = static_cast<std::uint8_t>(v);
                d[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                break;
            }
            case PixelDepth::Bits24:
                d[3 * x] = static_cast<std::uint8_t>(b);
                d[3 * x + 1] = static_cast<std::uint8_t>(g);
                d[3 * x + 2] = static_cast<std::uint8_t>(r);
                break;
            // The fourth byte keeps the 0 from the fill.
            case PixelDepth::Bits32:
                d[4 * x] = static_cast<std::uint8_t>(b);
                d[4 * x + 1] = static_cast<std::uint8_t>(g);
                d[4 * x + 2] = static_cast<std::uint8_t>(r);
                break;
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    // The whole file goes to the stream in one write.
    Dest.WriteExactly(out.data(), static_cast<std::int64_t>(out.size()));
}

} // namespace zel
