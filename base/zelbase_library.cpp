/*
 * Returns the version text compiled in as ZEL_VERSION_STRING.
 */
#include <zel/zelbase_library.h>
#include <zel/version.h>

namespace zel {

const char* BaseLibraryVersion() {
    return ZEL_VERSION_STRING;
}

} // namespace zel
