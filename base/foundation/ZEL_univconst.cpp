#include <zel/ZEL_univconst.h>

#include <limits>

namespace zel {

// The extended type must be the x86 80-bit format the constants were written for.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be 80-bit extended");
static_assert(uc_MinExtended > 0.0L &&
                  uc_MinExtended == std::numeric_limits<long double>::denorm_min(),
              "uc_MinExtended must be the smallest extended denormal");
static_assert(uc_MaxInt64 == std::numeric_limits<std::int64_t>::max());

} // namespace zel
