// What the mathematics library sets when it loads.
#include <zel/ZEL_zelbase.h>
#include <zel/zelmath_library.h>
#include <zel/platform/startup.h>
#include <zel/version.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {
void Feedback(double) {}
} // namespace

TEST(ZelmathLibrary, LoadClearsTheFeedbackAndAbortHooks) {
    const auto steps = zel::RegisteredStartupSteps();
    // If the base library's step were missing, base would be end(), which is never before math
    // once math is asserted to exist, so the order check also fails.
    const auto base = std::find(steps.begin(), steps.end(), "ZEL_zelbase");
    const auto math = std::find(steps.begin(), steps.end(), "zelmath");
    ASSERT_NE(math, steps.end());
    EXPECT_LT(base, math);  // the base library starts first

    // Feedback does nothing; only its address matters here. Both hooks get non-default values
    // first, so the expectations after ResetProcessState can pass only if the reset clears them.
    zel::MathFeedBackProc = &Feedback;
    zel::AbortMathProc = true;
    zel::ResetProcessState();
    EXPECT_EQ(zel::MathFeedBackProc, nullptr);
    EXPECT_FALSE(zel::AbortMathProc);
    EXPECT_STREQ(zel::MathLibraryVersion(), ZEL_VERSION_STRING);
}
