// The start-up registry: steps run when registered, resets run in order, unloading unregisters.
#include <zel/platform/startup.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {
int Counter = 0;
std::string Trace;
void StartA() { Counter = 10; }
void ResetA() { Counter = 10; Trace += "a"; }
void ResetB() { Trace += "b"; }
} // namespace

// Constructing a StartupStep runs its start function at once, and a null start is accepted.
// ResetProcessState runs the resets in registration order, which gives "ab". When the block ends,
// the steps unregister, so a later reset adds nothing.
TEST(Startup, StepsStartAtOnceAndResetInOrderUntilUnloaded) {
    Trace.clear();
    {
        zel::StartupStep a("test step a", &StartA, &ResetA);
        EXPECT_EQ(Counter, 10);
        zel::StartupStep b("test step b", nullptr, &ResetB);
        Counter = 3;
        zel::ResetProcessState();
        EXPECT_EQ(Counter, 10);
        EXPECT_EQ(Trace, "ab");
        const auto names = zel::RegisteredStartupSteps();
        EXPECT_NE(std::find(names.begin(), names.end(), "test step a"), names.end());
    }
    Trace.clear();
    zel::ResetProcessState();
    EXPECT_EQ(Trace, "");
}
