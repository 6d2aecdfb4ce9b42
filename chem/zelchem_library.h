// The zelchem library as a whole: its version.
#pragma once

namespace zel {

// The version of the loaded zelchem library, as "major.minor.patch".
const char* ChemLibraryVersion();

} // namespace zel
