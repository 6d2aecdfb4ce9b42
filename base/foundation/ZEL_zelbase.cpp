#include <zel/ZEL_zelbase.h>

#include <zel/platform/startup.h>

namespace zel {

// The hooks exist once per process; every library links them from here.
double ProcStat = 0.0;
double LastProcStat = 0.0;
TMathFeedBackProc MathFeedBackProc = nullptr;
std::atomic<bool> AbortMathProc{false};

namespace {

// Load-time state of the hooks; also what ResetProcessState() puts back.
void ResetHooks() {
    ProcStat = 0.0;
    LastProcStat = 0.0;
    MathFeedBackProc = nullptr;
    AbortMathProc = false;
}

const StartupStep ZelbaseStep("ZEL_zelbase", &ResetHooks, &ResetHooks);

} // namespace

void AddProcStat(double Amount) {
    ProcStat += Amount;
    if (MathFeedBackProc) MathFeedBackProc(ProcStat);
}

TCSVDelimiters ResolveCSVDelimiter(char Delim) {
    // csvUnknown is skipped: its NUL placeholder must not match a NUL argument.
    for (int k = csvBlank; k <= csvTab; ++k)
        if (CSVDELIMITERS[k] == Delim) return static_cast<TCSVDelimiters>(k);
    return csvUnknown;
}

} // namespace zel
