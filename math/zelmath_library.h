// The zelmath library as a whole: its version.
#pragma once

namespace zel {

// The version of the loaded zelmath library, as "major.minor.patch".
const char* MathLibraryVersion();

} // namespace zel
