// zel demo: shows what the libraries can do so far, one section per capability.
// Usage: zel_demo [output folder]   (default: ./zel-demo-output)
#include "demo.h"

#include <zel/version.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    const std::string output = argc > 1 ? argv[1] : "zel-demo-output";
    std::error_code ec;
    std::filesystem::create_directories(output, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create the output folder %s: %s\n", output.c_str(), ec.message().c_str());
        return 1;
    }
    std::printf("zel %s demo; files go to %s\n", ZEL_VERSION_STRING,
                std::filesystem::absolute(output).string().c_str());
    try {
        for (const demo::Section& section : demo::Sections()) {
            std::printf("\n== %s\n", section.Title);
            section.Run(output);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demo failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
