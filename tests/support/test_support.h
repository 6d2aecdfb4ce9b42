// Helpers shared by the tests: committed fixtures (their paths, their lines, their bytes) and
// scratch folders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <unistd.h>
#include <string>
#include <vector>

namespace zel::test {

// Absolute path of a file below the tests/ folder ("base/foundation/data/x.txt").
inline std::string FixturePath(const std::string& Relative) {
    return std::string(ZEL_SOURCE_DIR) + "/tests/" + Relative;
}

// One content line of a text fixture.
struct FixtureLine {
    int Number = 0;    // 1-based line number in the file, for messages
    std::string Text;  // the line without its end

    // The words of the line: the runs of characters between white space (blanks, tabs).
    std::vector<std::string> Words() const {
        std::istringstream in(Text);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        return words;
    }

    // The fields of the line between Separator characters, empty fields kept: "a\t\tb" split at
    // tabs is {"a", "", "b"}; a line without the separator is one field.
    std::vector<std::string> Fields(char Separator) const {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = Text.find(Separator, start);
            fields.push_back(Text.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos) return fields;
            start = end + 1;
        }
    }
};

// The one rule for a fixture that cannot be read: the test that asked for it fails with the file
// named. It is an exception, so that it also works where a loader fills a static table (each test
// that needs the table fails the same way) and no test ever runs on an empty table.
[[noreturn]] inline void FixtureMissing(const std::string& Path) {
    throw std::runtime_error("fixture missing or unreadable: " + Path);
}

// The content lines of a text fixture below tests/ (a path as for FixturePath), in file order:
// empty lines and comment lines (first character '#') are left out. Throws (FixtureMissing) when
// the file cannot be opened.
inline std::vector<FixtureLine> ReadFixtureLines(const std::string& Relative) {
    const std::string path = FixturePath(Relative);
    std::ifstream in(path, std::ios::binary);
    if (!in) FixtureMissing(path);
    std::vector<FixtureLine> lines;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty() || text[0] == '#') continue;
        lines.push_back({number, text});
    }
    if (in.bad()) FixtureMissing(path);
    return lines;
}

// The bytes of a binary fixture below tests/. Throws (FixtureMissing) when the file cannot be
// opened.
inline std::vector<std::uint8_t> ReadFixtureBytes(const std::string& Relative) {
    const std::string path = FixturePath(Relative);
    std::ifstream in(path, std::ios::binary);
    if (!in) FixtureMissing(path);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) FixtureMissing(path);
    return bytes;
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
