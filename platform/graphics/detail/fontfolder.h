// Private to the font set: where the font files are read from (for tests of missing files).
#pragma once

#include <string>

namespace zel::detail {

// Empties the font caches and reads the faces from Folder from now on ("" = the DejaVu folder of
// the system).
void UseFontFolder(const std::string& Folder);

} // namespace zel::detail
