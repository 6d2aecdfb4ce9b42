/*
 * Reports the library version: the ZEL_VERSION_STRING text from the version header.
 */
#include <zel/zelgeo_library.h>
#include <zel/version.h>

namespace zel {

const char* GeoLibraryVersion() {
    return ZEL_VERSION_STRING;
}

} // namespace zel
