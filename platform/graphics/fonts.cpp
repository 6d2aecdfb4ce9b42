// The font set: a fontconfig configuration of our own over the DejaVu folder, FreeType faces
// opened by us and wrapped as cairo font faces, cached per (family, bold, italic).
#include "fonts.h"
#include "detail/fontface.h"
#include "detail/fontfolder.h"
#include "detail/glyphcache.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <zel/platform/exception.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <map>
#include <mutex>
#include <tuple>

namespace zel {

namespace {

// The only files the font set reads: the three DejaVu families with their bold and slanted faces.
// Added file by file (not as a folder) so that fontconfig neither scans nor caches anything else.
constexpr const char* DefaultFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* FontFiles[] = {
    "DejaVuSans.ttf",          "DejaVuSans-Bold.ttf",          "DejaVuSans-Oblique.ttf",
    "DejaVuSans-BoldOblique.ttf", "DejaVuSerif.ttf",           "DejaVuSerif-Bold.ttf",
    "DejaVuSerif-Italic.ttf",  "DejaVuSerif-BoldItalic.ttf",   "DejaVuSansMono.ttf",
    "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf",   "DejaVuSansMono-BoldOblique.ttf",
};

struct FontCache {
    std::mutex Lock;
    std::string Folder = DefaultFontFolder;
    FcConfig* Config = nullptr;
    FT_Library Library = nullptr;
    std::map<std::tuple<std::string, bool, bool>, cairo_font_face_t*> Faces;
};

FontCache& Cache() {
    static FontCache* C = new FontCache;  // never destroyed: ReleaseGraphicsCaches empties it
    return *C;
}

const cairo_user_data_key_t FaceKey{};

void DoneFace(void* Face) { FT_Done_Face(static_cast<FT_Face>(Face)); }

std::string Lower(std::string S) {
    std::transform(S.begin(), S.end(), S.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return S;
}

// Opens the face of Family/Bold/Italic through the configuration; nullptr when none fits.
cairo_font_face_t* OpenFace(FontCache& C, const std::string& Family, bool Bold, bool Italic) {
    if (!C.Config) {
        C.Config = FcConfigCreate();
        if (!C.Config) return nullptr;
        for (const char* File : FontFiles) {
            const std::string Path = C.Folder + File;
            FcConfigAppFontAddFile(C.Config, reinterpret_cast<const FcChar8*>(Path.c_str()));
        }
    }
    if (!C.Library && FT_Init_FreeType(&C.Library) != 0) {
        C.Library = nullptr;
        return nullptr;
    }
    FcPattern* Pattern = FcPatternCreate();
    FcPatternAddString(Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family.c_str()));
    FcPatternAddInteger(Pattern, FC_WEIGHT, Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(Pattern, FC_SLANT, Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddInteger(Pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    FcConfigSubstitute(C.Config, Pattern, FcMatchPattern);
    FcDefaultSubstitute(Pattern);
    FcResult Result = FcResultNoMatch;
    FcPattern* Match = FcFontMatch(C.Config, Pattern, &Result);
    FcPatternDestroy(Pattern);
    if (!Match) return nullptr;
    FcChar8* File = nullptr;
    int Index = 0;
    FT_Face Face = nullptr;
    if (FcPatternGetString(Match, FC_FILE, 0, &File) == FcResultMatch) {
        FcPatternGetInteger(Match, FC_INDEX, 0, &Index);
        if (FT_New_Face(C.Library, reinterpret_cast<const char*>(File), Index, &Face) != 0) Face = nullptr;
    }
    FcPatternDestroy(Match);
    if (!Face) return nullptr;
    cairo_font_face_t* CairoFace = cairo_ft_font_face_create_for_ft_face(Face, 0);
    if (cairo_font_face_set_user_data(CairoFace, &FaceKey, Face, DoneFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(CairoFace);
        FT_Done_Face(Face);
        return nullptr;
    }
    return CairoFace;
}

} // namespace

std::string FontFamilyFor(const std::string& Name) {
    const std::string N = Lower(Name);
    if (N == "times new roman" || N == "serif" || N == "dejavu serif") return "DejaVu Serif";
    if (N == "courier new" || N == "courier" || N == "monospace" || N == "dejavu sans mono") return "DejaVu Sans Mono";
    return "DejaVu Sans";
}

void ReleaseGraphicsCaches() {
    // The cached scaled fonts hold the faces.
    detail::ReleaseGlyphCache();
    FontCache& C = Cache();
    std::lock_guard<std::mutex> G(C.Lock);
    for (auto& [Key, Face] : C.Faces) cairo_font_face_destroy(Face);
    C.Faces.clear();
    // cairo's caches hold the last scaled fonts and with them the faces; emptied before the
    // FreeType library that owns the faces goes.
    cairo_debug_reset_static_data();
    if (C.Library) FT_Done_FreeType(C.Library);
    C.Library = nullptr;
    if (C.Config) FcConfigDestroy(C.Config);
    C.Config = nullptr;
    FcFini();
}

namespace detail {

cairo_font_face_t* FontFace(const std::string& Name, bool Bold, bool Italic) {
    FontCache& C = Cache();
    std::lock_guard<std::mutex> G(C.Lock);
    auto Key = std::make_tuple(FontFamilyFor(Name), Bold, Italic);
    auto It = C.Faces.find(Key);
    if (It != C.Faces.end()) return It->second;
    cairo_font_face_t* Face = OpenFace(C, std::get<0>(Key), Bold, Italic);
    // Blank text would hide the fault; say which files are missing instead.
    if (!Face)
        throw EIOError("Fonts: no usable DejaVu font file in " + C.Folder +
                           " (Debian packages fonts-dejavu-core and fonts-dejavu-extra)",
                       ENOENT);
    C.Faces.emplace(Key, Face);
    return Face;
}

void UseFontFolder(const std::string& Folder) {
    ReleaseGraphicsCaches();
    FontCache& C = Cache();
    std::lock_guard<std::mutex> G(C.Lock);
    C.Folder = Folder.empty() ? std::string(DefaultFontFolder) : Folder;
    if (C.Folder.back() != '/') C.Folder += '/';
}

} // namespace detail

} // namespace zel
