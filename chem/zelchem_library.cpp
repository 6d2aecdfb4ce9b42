/*
 * Reports the library version taken from the build's version header.
 */
#include <zel/zelchem_library.h>
#include <zel/version.h>

namespace zel {

const char* ChemLibraryVersion() {
    return ZEL_VERSION_STRING;
}

} // namespace zel
