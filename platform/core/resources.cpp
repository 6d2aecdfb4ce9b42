/*
 * Keeps a process-wide list of resource tables, added by each ResourceTable constructor and
 * removed by its destructor; lookups and name listings scan that list by exact name.
 */
#include <zel/platform/resources.h>

#include <algorithm>

namespace zel {
namespace {

// Built on first use: libraries register their tables during static initialisation.
std::vector<const ResourceTable*>& Tables() {
    static std::vector<const ResourceTable*> tables;
    return tables;
}

} // namespace

ResourceTable::ResourceTable(const ResourceEntry* Entries, std::size_t Count)
    : Entries_(Entries), Count_(Count) {
    Tables().push_back(this);
}

ResourceTable::~ResourceTable() {
    auto& tables = Tables();
    // Erases every entry equal to this pointer, so the list keeps no pointer to a destroyed table.
    tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
}

ResourceData FindResource(const std::string& Name) {
    const auto& tables = Tables();
    // Newest table first, so a later registration hides an earlier one.
    for (auto t = tables.rbegin(); t != tables.rend(); ++t) {
        const ResourceEntry* entries = (*t)->Entries();
        // Within one table the first matching entry wins; the outer loop already prefers newer
        // tables.
        for (std::size_t i = 0; i < (*t)->Count(); ++i)
            if (Name == entries[i].Name) return {entries[i].Data, entries[i].Size};
    }
    return {};
}

std::vector<std::string> ResourceNames() {
    std::vector<std::string> names;
    for (const ResourceTable* t : Tables()) {
        for (std::size_t i = 0; i < t->Count(); ++i) names.emplace_back(t->Entries()[i].Name);
    }
    std::sort(names.begin(), names.end());
    // Sorting makes equal names adjacent, so a name registered by several tables appears once.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace zel
