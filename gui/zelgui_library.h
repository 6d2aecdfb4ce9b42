// The zelgui library as a whole: its version.
#pragma once

namespace zel {

// The version of the loaded zelgui library, as "major.minor.patch".
const char* GuiLibraryVersion();

} // namespace zel
