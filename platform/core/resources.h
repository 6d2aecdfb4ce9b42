// Embedded resources: the bitmaps and other data files a library carries inside itself.
//
// Each library embeds the files of its folder resources/<lib>/ at build time (the generator
// tools/embed_resources.cmake turns them into byte arrays) and registers them while it loads.
// Code finds them by name, "<lib>/<path below resources/<lib>>":
//
//     const zel::ResourceData Digits = zel::FindResource("gui/sevenseg_digits.bmp");
//     if (!Digits) ...  // not embedded
//
// The bytes stay valid while the library that embeds them is loaded.
//
// Process-wide state: the resource table, read-only once the library is loaded: safe from any
// thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zel {

// The bytes of one resource; Data is nullptr for a resource that does not exist.
struct ResourceData {
    const std::uint8_t* Data = nullptr;
    std::size_t Size = 0;
    explicit operator bool() const { return Data != nullptr; }
};

// The resource with the given name (compared exactly, '/' as separator), or an empty ResourceData.
ResourceData FindResource(const std::string& Name);

// The names of all registered resources, sorted.
std::vector<std::string> ResourceNames();

// One entry of a library's resource table (written by the generator).
struct ResourceEntry {
    const char* Name;
    const std::uint8_t* Data;
    std::size_t Size;
};

// Registers a table of resources for the lifetime of the object; the generated source of each
// library holds one as a static object. A later registration of a name hides an earlier one.
class ResourceTable {
public:
    ResourceTable(const ResourceEntry* Entries, std::size_t Count);
    ~ResourceTable();
    ResourceTable(const ResourceTable&) = delete;
    ResourceTable& operator=(const ResourceTable&) = delete;

    const ResourceEntry* Entries() const { return Entries_; }
    std::size_t Count() const { return Count_; }

private:
    const ResourceEntry* Entries_;
    std::size_t Count_;
};

} // namespace zel
