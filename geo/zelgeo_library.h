// The zelgeo library as a whole: its version.
#pragma once

namespace zel {

// The version of the loaded zelgeo library, as "major.minor.patch".
const char* GeoLibraryVersion();

} // namespace zel
