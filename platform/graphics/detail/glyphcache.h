// Private to the canvas: scaled fonts with their single-byte glyph table and rendered glyph
// masks, cached for the process, so that measuring and writing unrotated text needs no cairo call
// once the glyphs of a font have been seen.
#pragma once

#include "glyphswitch.h"

#include <cairo.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace zel::detail {

// The coverage of one glyph as cairo renders it at a whole-pixel origin: pixel (Left + i, Top + j)
// relative to the origin has coverage Alpha[j * Width + i] (0..255).
struct GlyphMask {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    std::vector<std::uint8_t> Alpha;
};

// A scaled font (no hinting, hint metrics off, anti-aliasing as given) with, for each cp1252 byte,
// the glyph cairo's text API picks and its advance, and the masks rendered on first use.
class CachedFont {
public:
    CachedFont(cairo_scaled_font_t* Font, bool AntiAliased);
    ~CachedFont();
    CachedFont(const CachedFont&) = delete;
    CachedFont& operator=(const CachedFont&) = delete;

    cairo_scaled_font_t* Scaled() const { return Font_; }
    double Ascent() const { return Ascent_; }
    double Descent() const { return Descent_; }
    unsigned long GlyphIndex(unsigned char C) const { return Index_[C]; }
    double Advance(unsigned char C) const { return Advance_[C]; }
    // The mask of byte C's glyph (thread-safe; rendered once).
    const GlyphMask& Mask(unsigned char C);

private:
    cairo_scaled_font_t* Font_;
    bool AntiAliased_;
    double Ascent_ = 0, Descent_ = 0;
    std::array<unsigned long, 256> Index_{};
    std::array<double, 256> Advance_{};
    std::array<std::atomic<const GlyphMask*>, 256> Masks_{};
    std::vector<std::unique_ptr<GlyphMask>> Owned_;
};

// The cached font of Face at PixelSize pixels per em, or nullptr when cairo cannot make it. The
// entry lives until ReleaseGlyphCache.
CachedFont* FontFor(cairo_font_face_t* Face, double PixelSize, bool AntiAliased);

// Frees every cached font (their scaled fonts go back to cairo); called before the faces go.
void ReleaseGlyphCache();

} // namespace zel::detail
