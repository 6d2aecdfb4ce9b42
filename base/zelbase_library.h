// The zelbase library as a whole: its version.
#pragma once

namespace zel {

// The version of the loaded zelbase library, as "major.minor.patch".
const char* BaseLibraryVersion();

} // namespace zel
