/*
 * Searches the entries one by one in the order in which they were added. Each search also checks
 * the kind, so a fixture and a symbol with the same name are not confused.
 */
#include "Library/Table.h"

namespace Library {

const TableEntry* Table::FindPlotSymbol(std::int32_t symbolType) const {
    for (const TableEntry& entry : m_entries) {
        if (entry.Kind == TableEntry::Kinds::PlotSymbol && entry.SymbolType == symbolType)
            return &entry;
    }
    return nullptr;
}

const TableEntry* Table::FindFixtureType(const String& make, const String& name) const {
    for (const TableEntry& entry : m_entries) {
        if (entry.Kind == TableEntry::Kinds::Selectable && !entry.Make.NotEquals(make) && !entry.Name.NotEquals(name))
            return &entry;
    }
    return nullptr;
}

const TableEntry* Table::FindLatestRevision(const Uuid& libraryIdentifier) const {
    const TableEntry* latest = nullptr;
    // Runs through the whole table, as a later entry may have a larger revision. The strict
    // comparison keeps the earlier entry on a tie: of revisions 1, 3 and 3, the second entry wins.
    for (const TableEntry& entry : m_entries) {
        if (entry.Kind == TableEntry::Kinds::Selectable && entry.LibraryIdentifier == libraryIdentifier &&
            (!latest || entry.Revision > latest->Revision))
            latest = &entry;
    }
    return latest;
}

} // namespace Library
