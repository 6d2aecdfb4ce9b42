#include <zel/platform/startup.h>

#include <algorithm>

namespace zel {
namespace {

// Built on first use, so that steps of any library may register during static initialisation.
std::vector<const StartupStep*>& Registry() {
    static std::vector<const StartupStep*> steps;
    return steps;
}

} // namespace

StartupStep::StartupStep(const char* Name, StartupFunction Startup, StartupFunction Reset)
    : Name_(Name), Reset_(Reset) {
    Registry().push_back(this);
    if (Startup) Startup();
}

StartupStep::~StartupStep() {
    auto& steps = Registry();
    steps.erase(std::remove(steps.begin(), steps.end(), this), steps.end());
}

void ResetProcessState() {
    // Copy first: a reset step must not change the registry, but stay safe if one does.
    const std::vector<const StartupStep*> steps = Registry();
    for (const StartupStep* step : steps)
        if (step->Reset_) step->Reset_();
}

std::vector<std::string> RegisteredStartupSteps() {
    std::vector<std::string> names;
    for (const StartupStep* step : Registry()) names.emplace_back(step->Name());
    return names;
}

} // namespace zel
