// The start-up registry: what each library sets when it loads, and how the test suite puts that
// state back.
//
// A library declares one StartupStep per module that keeps process-wide state (progress hooks,
// scrambling tables, colour tables, random seeds):
//
//     static const zel::StartupStep Step("ZEL_zelbase", &StartBase, &ResetBase);
//
// The start-up function runs when the step is constructed, that is while the library loads; the
// reset function is kept in the registry until the library unloads. ResetProcessState() runs
// every registered reset function in load order; the test suite calls it before each test.
//
// Process-wide state: the registry, filled while libraries load; ResetProcessState() runs on one
// thread while no other uses the library.
#pragma once

#include <string>
#include <vector>

namespace zel {

using StartupFunction = void (*)();

class StartupStep {
public:
    // Registers the step and runs Startup at once. Either function may be nullptr.
    StartupStep(const char* Name, StartupFunction Startup, StartupFunction Reset);
    // Removes the step from the registry (the library is unloading).
    ~StartupStep();
    StartupStep(const StartupStep&) = delete;
    StartupStep& operator=(const StartupStep&) = delete;

    const char* Name() const { return Name_; }

private:
    const char* Name_;
    StartupFunction Reset_;
    friend void ResetProcessState();
};

// Runs the reset function of every registered step, in the order the steps were registered.
void ResetProcessState();

// The names of the registered steps, in registration order.
std::vector<std::string> RegisteredStartupSteps();

} // namespace zel
