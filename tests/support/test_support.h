// Helpers shared by the tests: paths of committed fixtures and scratch folders.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <unistd.h>
#include <string>

namespace zel::test {

// Absolute path of a file below the tests/ folder ("base/foundation/data/x.txt").
inline std::string FixturePath(const std::string& Relative) {
    return std::string(ZEL_SOURCE_DIR) + "/tests/" + Relative;
}

// A fresh folder for files a test writes; removed with everything in it when the object goes.
class ScratchDir {
public:
    ScratchDir() {
        const auto base = std::filesystem::temp_directory_path();
        for (unsigned i = 0; i < 10000; ++i) {
            Path_ = base / ("zel-test-" + std::to_string(::getpid()) + "-" + std::to_string(Counter()++));
            if (std::filesystem::create_directory(Path_)) return;
        }
        throw std::runtime_error("cannot create a scratch folder");
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(Path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Path of a file name inside the folder.
    std::string File(const std::string& Name) const { return (Path_ / Name).string(); }
    const std::filesystem::path& Path() const { return Path_; }

private:
    static unsigned& Counter() {
        static unsigned n = 0;
        return n;
    }
    std::filesystem::path Path_;
};

} // namespace zel::test
