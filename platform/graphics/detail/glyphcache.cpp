/*
 * Keeps one process-wide map from (face, pixel size, anti-aliasing) to a CachedFont, guarded by a
 * single mutex that also serialises mask rendering. Building a CachedFont reads the font extents,
 * then the glyph index and advance for bytes 1 to 255 after cp1252-to-UTF-8 conversion. Masks are
 * rendered lazily per byte into an A8 surface and published through an atomic pointer, so later
 * reads take no lock. ReleaseGlyphCache destroys every entry, so every CachedFont pointer and mask
 * reference handed out before becomes invalid.
 */
#include "glyphcache.h"

#include <zel/platform/strutil.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace zel::detail {

namespace {

std::mutex& CacheLock() {
    static std::mutex* M = new std::mutex;  // never destroyed: fonts may be released at exit
    return *M;
}

std::map<std::tuple<cairo_font_face_t*, double, bool>, std::unique_ptr<CachedFont>>& Fonts() {
    // Heap-allocated and never deleted, like the lock, so the map outlives static destruction;
    // ReleaseGlyphCache empties it instead.
    static auto* F = new std::map<std::tuple<cairo_font_face_t*, double, bool>, std::unique_ptr<CachedFont>>;
    return *F;
}

} // namespace

CachedFont::CachedFont(cairo_scaled_font_t* Font, bool AntiAliased) : Font_(Font), AntiAliased_(AntiAliased) {
    cairo_font_extents_t E;
    cairo_scaled_font_extents(Font_, &E);
    Ascent_ = E.ascent;
    Descent_ = E.descent;
    // Each byte through the same path as a whole text: cp1252 -> UTF-8 -> cairo's character map.
    for (int C = 1; C < 256; ++C) {
        const std::string U = Cp1252ToUtf8(std::string(1, static_cast<char>(C)));
        cairo_glyph_t* Glyphs = nullptr;
        int Count = 0;
        // Only a byte that maps to exactly one glyph gets an entry; the rest, and byte 0, keep
        // index 0 and advance 0 from the zero-initialised arrays.
        if (cairo_scaled_font_text_to_glyphs(Font_, 0, 0, U.c_str(), static_cast<int>(U.size()), &Glyphs, &Count,
                                             nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
            Count == 1) {
            Index_[C] = Glyphs[0].index;
            cairo_text_extents_t X;
            cairo_scaled_font_glyph_extents(Font_, Glyphs, 1, &X);
            Advance_[C] = X.x_advance;
        }
        cairo_glyph_free(Glyphs);
    }
}

CachedFont::~CachedFont() { cairo_scaled_font_destroy(Font_); }

const GlyphMask& CachedFont::Mask(unsigned char C) {
    // The acquire load pairs with the release store below, so a mask seen here is fully built and
    // needs no lock.
    if (const GlyphMask* M = Masks_[C].load(std::memory_order_acquire)) return *M;
    std::lock_guard<std::mutex> G(CacheLock());
    // Checked again under the lock, since another thread may have rendered this byte while this
    // one waited.
    if (const GlyphMask* M = Masks_[C].load(std::memory_order_acquire)) return *M;
    auto M = std::make_unique<GlyphMask>();
    cairo_glyph_t Glyph{Index_[C], 0, 0};
    cairo_text_extents_t E;
    cairo_scaled_font_glyph_extents(Font_, &Glyph, 1, &E);
    // Byte 0 and glyphs with no ink box get an empty 0 x 0 mask that is still cached.
    if (C != 0 && E.width > 0 && E.height > 0) {
        // The ink box with two pixels to spare on each side.
        M->Left = static_cast<int>(std::floor(E.x_bearing)) - 2;
        M->Top = static_cast<int>(std::floor(E.y_bearing)) - 2;
        // With x_bearing 0.6 and width 5.2, Left = 0 - 2 = -2 and Width = ceil(5.8) + 2 + 2 = 10.
        M->Width = static_cast<int>(std::ceil(E.x_bearing + E.width)) + 2 - M->Left;
        M->Height = static_cast<int>(std::ceil(E.y_bearing + E.height)) + 2 - M->Top;
        // Rows of an A8 surface are padded to cairo's stride, which can exceed Width; the row copy
        // below drops the padding.
        const int Stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, M->Width);
        std::vector<std::uint8_t> Pixels(static_cast<std::size_t>(Stride) * static_cast<std::size_t>(M->Height), 0);
        cairo_surface_t* S =
            cairo_image_surface_create_for_data(Pixels.data(), CAIRO_FORMAT_A8, M->Width, M->Height, Stride);
        cairo_t* Cr = cairo_create(S);
        cairo_set_antialias(Cr, AntiAliased_ ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
        cairo_set_source_rgba(Cr, 0, 0, 0, 1);
        cairo_set_scaled_font(Cr, Font_);
        // Drawing at (-Left, -Top) puts the ink box, with its margin, inside the surface starting
        // at pixel (0, 0).
        Glyph.x = -M->Left;
        Glyph.y = -M->Top;
        cairo_show_glyphs(Cr, &Glyph, 1);
        cairo_destroy(Cr);
        // The flush makes cairo finish writing into Pixels before they are copied.
        cairo_surface_flush(S);
        cairo_surface_destroy(S);
        M->Alpha.resize(static_cast<std::size_t>(M->Width) * static_cast<std::size_t>(M->Height));
        for (int y = 0; y < M->Height; ++y)
            std::copy_n(Pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(Stride), M->Width,
                        M->Alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(M->Width));
    } else {
        M->Width = M->Height = 0;
    }
    const GlyphMask* Result = M.get();
    // Owned_ keeps each mask alive as long as its CachedFont, which keeps the returned reference
    // valid until ReleaseGlyphCache.
    Owned_.push_back(std::move(M));
    // Stored last, after the mask is complete, so lock-free readers never see a half-built one.
    Masks_[C].store(Result, std::memory_order_release);
    return *Result;
}

CachedFont* FontFor(cairo_font_face_t* Face, double PixelSize, bool AntiAliased) {
    std::lock_guard<std::mutex> G(CacheLock());
    auto& Map = Fonts();
    const auto Key = std::make_tuple(Face, PixelSize, AntiAliased);
    auto It = Map.find(Key);
    if (It != Map.end()) return It->second.get();
    cairo_matrix_t FontMatrix, Identity;
    // The font matrix scales the em to PixelSize; the identity matrix makes those units device
    // pixels.
    cairo_matrix_init_scale(&FontMatrix, PixelSize, PixelSize);
    cairo_matrix_init_identity(&Identity);
    cairo_font_options_t* O = cairo_font_options_create();
    cairo_font_options_set_hint_style(O, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(O, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(O, AntiAliased ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_scaled_font_t* S = cairo_scaled_font_create(Face, &FontMatrix, &Identity, O);
    cairo_font_options_destroy(O);
    // Nothing is cached on failure, so a later call with the same key tries again.
    if (cairo_scaled_font_status(S) != CAIRO_STATUS_SUCCESS) {
        cairo_scaled_font_destroy(S);
        return nullptr;
    }
    return Map.emplace(Key, std::make_unique<CachedFont>(S, AntiAliased)).first->second.get();
}

void ReleaseGlyphCache() {
    std::lock_guard<std::mutex> G(CacheLock());
    // Clearing destroys each CachedFont and its scaled font.
    Fonts().clear();
}

std::atomic<bool>& GlyphMasksEnabled() {
    static std::atomic<bool> Enabled{true};
    return Enabled;
}

} // namespace zel::detail
