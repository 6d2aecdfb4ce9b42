// The demo's sections: each source file of examples/demo registers one or more sections that
// print (and may write files into the output folder) what a part of the library does.
#pragma once

#include <string>
#include <vector>

namespace demo {

struct Section {
    const char* Title;
    void (*Run)(const std::string& OutputFolder);
    int Order;  // sections run in ascending order
};

// All registered sections, sorted by Order.
const std::vector<Section>& Sections();

// Registers a section; use as a namespace-scope static in the section's source file.
struct Register {
    Register(const char* Title, void (*Run)(const std::string&), int Order);
};

// Prints a line of cp1252 library text on the UTF-8 console.
void Say(const std::string& Cp1252Text);

} // namespace demo
