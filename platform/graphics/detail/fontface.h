// Private to the canvas: the cairo font face of a font (cached for the process).
#pragma once

#include <cairo.h>

#include <string>

namespace zel::detail {

// The face of family FontFamilyFor(Name) with the given weight and slant (fontconfig picks the
// nearest DejaVu face when one file is missing). Throws EIOError (ENOENT) naming the folder when
// no font file can be opened. The pointer is owned by the cache; it stays valid until
// ReleaseGraphicsCaches.
cairo_font_face_t* FontFace(const std::string& Name, bool Bold, bool Italic);

} // namespace zel::detail
