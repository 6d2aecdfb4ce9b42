// Uses the installed base library: prints its version and a component's error text.
#include <zel/base.h>

#include <cstdio>
#include <string>

int main() {
    zel::Component owner;
    auto* child = new zel::Component(&owner);
    child->SetName("Probe");
    const std::string message = child->ComponentMessage("installed and working");
    std::printf("zel %s: %s\n", zel::BaseLibraryVersion(), message.c_str());
    return message == "Component \"Probe\": installed and working" ? 0 : 1;
}
