#include <zel/zelmath_library.h>
#include <zel/version.h>

namespace zel {

const char* MathLibraryVersion() {
    return ZEL_VERSION_STRING;
}

} // namespace zel
