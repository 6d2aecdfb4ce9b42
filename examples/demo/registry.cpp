/*
 * Collects the demo sections that static Register objects add, returns them sorted by Order, and
 * prints CP1252 text as UTF-8.
 */
#include "demo.h"

#include <zel/platform/strutil.h>

#include <algorithm>
#include <cstdio>

namespace demo {

// The list is built on first call, so Register objects constructed during other files' static
// initialisation find it constructed whatever the file order.
static std::vector<Section>& Mutable() {
    static std::vector<Section> sections;
    return sections;
}

const std::vector<Section>& Sections() {
    auto& s = Mutable();
    std::stable_sort(s.begin(), s.end(), [](const Section& a, const Section& b) { return a.Order < b.Order; });
    return s;
}

Register::Register(const char* Title, void (*Run)(const std::string&), int Order) {
    Mutable().push_back({Title, Run, Order});
}

void Say(const std::string& Cp1252Text) {
    std::printf("%s\n", zel::Cp1252ToUtf8(Cp1252Text).c_str());
}

} // namespace demo
