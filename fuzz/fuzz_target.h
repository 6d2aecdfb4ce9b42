// Declares a fuzz target. One source file per target:
//
//     #include "fuzz_target.h"
//     ZEL_FUZZ_TARGET(utf8) { ... use Data[0..Size) ...; return 0; }
//
// In the libFuzzer build (ZEL_LIBFUZZER) the target becomes LLVMFuzzerTestOneInput of its own
// executable; in the normal build every target is registered under its name, and the replay
// program feeds it each file of fuzz/corpus/<name>/, so a fault found once stays fixed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zel::fuzz {

using TargetFunction = int (*)(const std::uint8_t* Data, std::size_t Size);

struct TargetRegistration {
    TargetRegistration(const char* Name, TargetFunction Function);
};

} // namespace zel::fuzz

#ifdef ZEL_LIBFUZZER
#define ZEL_FUZZ_REGISTER(name)                                                          \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) { \
        return ZelFuzzTarget_##name(Data, Size);                                         \
    }
#else
#define ZEL_FUZZ_REGISTER(name) \
    static const ::zel::fuzz::TargetRegistration ZelFuzzRegistration_##name(#name, &ZelFuzzTarget_##name);
#endif

#define ZEL_FUZZ_TARGET(name)                                                       \
    static int ZelFuzzTarget_##name(const std::uint8_t* Data, std::size_t Size);    \
    ZEL_FUZZ_REGISTER(name)                                                         \
    static int ZelFuzzTarget_##name(const std::uint8_t* Data, std::size_t Size)
