// The main of every test executable: each test starts from the process state the libraries set
// when they load (progress hooks, random seeds, tables), whatever the previous test changed.
#include <gtest/gtest.h>

#include <zel/platform/fonts.h>
#include <zel/platform/startup.h>

namespace {

class ResetProcessStateListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { zel::ResetProcessState(); }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetProcessStateListener);
    const int Result = RUN_ALL_TESTS();
    // Releases fontconfig's and cairo's process-wide caches so that LeakSanitizer sees a clean heap.
    zel::ReleaseGraphicsCaches();
    return Result;
}
