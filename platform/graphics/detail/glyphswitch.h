// Private to the canvas: the switch between composing unrotated text from cached glyph masks and
// letting cairo write it.
#pragma once

#include <atomic>

namespace zel::detail {

// Whether the canvas composes unrotated text from the cached glyph masks (default true). Tests
// switch it off to compare with cairo writing the same text.
std::atomic<bool>& GlyphMasksEnabled();

} // namespace zel::detail
