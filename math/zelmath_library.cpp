#include <zel/zelmath_library.h>

#include <zel/ZEL_zelbase.h>
#include <zel/platform/startup.h>
#include <zel/version.h>

namespace zel {
namespace {

// When the mathematics library loads it clears the feedback procedure and any abort request left
// in the shared hooks (a feedback procedure set before a late load of this library is dropped).
void StartMath() {
    MathFeedBackProc = nullptr;
    AbortMathProc = false;
}

const StartupStep MathStep("zelmath", &StartMath, &StartMath);

} // namespace

const char* MathLibraryVersion() {
    return ZEL_VERSION_STRING;
}

} // namespace zel
