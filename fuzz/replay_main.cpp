// Replays the committed corpus of every registered fuzz target through the same entry function
// the libFuzzer build uses. Usage: zel_fuzz_replay <corpus root> [target name].
// Fails when a target has no corpus folder or a corpus file cannot be read; a fault in a target
// shows up as a sanitizer report.
#include "fuzz_target.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace zel::fuzz {

static std::map<std::string, TargetFunction>& Targets() {
    static std::map<std::string, TargetFunction> targets;
    return targets;
}

TargetRegistration::TargetRegistration(const char* Name, TargetFunction Function) {
    Targets()[Name] = Function;
}

} // namespace zel::fuzz

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <corpus root> [target]\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    int failures = 0;
    for (const auto& [name, function] : zel::fuzz::Targets()) {
        if (argc > 2 && name != argv[2]) continue;
        const fs::path dir = root / name;
        if (!fs::is_directory(dir)) {
            std::fprintf(stderr, "%s: no corpus folder %s\n", name.c_str(), dir.c_str());
            ++failures;
            continue;
        }
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "%s: cannot read %s\n", name.c_str(), file.c_str());
                ++failures;
                continue;
            }
            const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            function(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        }
        std::printf("%s: %zu inputs replayed\n", name.c_str(), files.size());
    }
    return failures == 0 ? 0 : 1;
}
