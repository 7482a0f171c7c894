#pragma once

#include "Library/TableEntry.h"

#include <deque>

namespace Library {

/// The fixtures and plot symbols that come with the program, in a stable order. Once it has been filled, any thread may
/// search it. A search gives the first entry that fits, or null.
class Table {
public:
    /// The entry stays where it is for as long as the table lives.
    const TableEntry& Add(const EntryDescription& description) { return m_entries.emplace_back(description); }

    const std::deque<TableEntry>& GetEntries() const { return m_entries; }

    const TableEntry* FindPlotSymbol(std::int32_t symbolType) const;

    /// A null text matches nothing.
    const TableEntry* FindFixtureType(const String& make, const String& name) const;

    /// Of the selectables with the identifier, the one with the largest revision.
    const TableEntry* FindLatestRevision(const Uuid& libraryIdentifier) const;

private:
    std::deque<TableEntry> m_entries;
};

} // namespace Library
