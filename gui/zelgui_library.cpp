/*
 * Reports the zelgui library's version string, taken from the version header.
 */
#include <zel/zelgui_library.h>
#include <zel/version.h>

namespace zel {

const char* GuiLibraryVersion() {
    return ZEL_VERSION_STRING;
}

} // namespace zel
