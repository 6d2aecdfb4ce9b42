// The library's own font set: the DejaVu faces in /usr/share/fonts/truetype/dejavu, found through a
// fontconfig configuration built in code (no user or system configuration is read), so text has
// the same metrics on every machine.
//
// Name substitutions (compared without regard to case):
//   "Arial", "MS Sans Serif", "Tahoma", "Verdana", "sans", "sans-serif", "DejaVu Sans" -> DejaVu Sans
//   "Times New Roman", "serif", "DejaVu Serif"                                          -> DejaVu Serif
//   "Courier New", "Courier", "monospace", "DejaVu Sans Mono"                           -> DejaVu Sans Mono
//   any other name                                                                      -> DejaVu Sans
// Bold and italic select the bold and oblique (italic for serif) faces. When the font files are
// missing, the first text drawn or measured throws EIOError "Fonts: no usable DejaVu font file in
// /usr/share/fonts/truetype/dejavu/ (...)" instead of drawing nothing.
//
// Process-wide state: the font faces and the glyph cache, guarded by mutexes: any thread may draw
// text on its own bitmaps.
#pragma once

#include <string>

namespace zel {

// The DejaVu family a font name draws with ("DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono").
std::string FontFamilyFor(const std::string& Name);

// Releases the process-wide caches of the drawing platform: the loaded faces, the font
// configuration, fontconfig's own state and cairo's static caches. Call it at the very end of a
// program (the test main does) when leak checkers must see a clean heap; drawing afterwards works
// again and rebuilds the caches.
void ReleaseGraphicsCaches();

} // namespace zel
