/*
 * Converts the column widths, sort column and selected rows of a table to and from a block of
 * bytes in the project's settings. The block holds the version, the column count and then the
 * three lists, each preceded by its length in bytes; Store and Load have to keep to the same
 * order. Load writes over an existing state, whose number of columns decides whether the block
 * fits.
 */
#include "UI/Windows/Universes/PropertyTableState.h"

#include "Core/IO/MemoryStreamReader.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Core/Windows/Controls/PropertyTable.h"
#include "Model/Base/Project/UISettings.h"

#include <cstdlib>

namespace UI::Windows {
namespace {

constexpr std::uint32_t TableStateVersion = 1;

// The lists are stored as they lie in memory, so the identifiers here, unlike all others, are little-endian.
static_assert(sizeof(Uuid) == 16);

template <typename Element>
void WriteStateList(StreamWriter& writer, const std::vector<Element>& list) {
    writer.WriteCount(list.size() * sizeof(Element));
    writer.Write(list.data(), list.size() * sizeof(Element));
}

/// False when the list is damaged. That, and an empty one, leaves `list` as it is.
template <typename Element>
bool ReadStateList(StreamReader& reader, std::vector<Element>& list, std::optional<std::size_t> requiredCount = {}) {
    const std::size_t length = reader.ReadUInt32();
    const std::size_t count = length / sizeof(Element);
    // An empty list passes even when a count is required. With 4-byte elements, 12 bytes are three
    // of them, and 10 count as damage.
    if (length % sizeof(Element) != 0 || (count != 0 && count != requiredCount.value_or(count)))
        return false;

    std::vector<Element> stored = reader.ReadArray<Element>(count);
    if (!stored.empty())
        list = std::move(stored);
    return !reader.HasError();
}

} // namespace

PropertyTableState PropertyTableState::FromDefaults(std::vector<std::uint32_t> columnWidths, int sortColumn) {
    // A sortColumn of -1 is stored as 0, which GetSortColumn reads as none.
    return {std::move(columnWidths), {sortColumn + 1}, {}};
}

PropertyTableState PropertyTableState::FromTable(const Core::Windows::Controls::PropertyTable& table) {
    PropertyTableState state;
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        const auto pixels = static_cast<float>(table.GetColumnWidth(column));
        // Rounded to the nearest unit: 150 pixels at a scale of 1.5 are stored as 100.
        state.ColumnWidths.push_back(static_cast<std::uint32_t>(pixels / table.GetScale() + 0.5f));
    }
    if (table.GetSortColumn() >= 0)
        state.SortColumns.push_back(table.GetSortColumn() + 1);
    for (const auto* row : table.GetSelectedRows()) {
        if (!row->GetIdentifier().IsNil())
            state.SelectedRows.push_back(row->GetIdentifier());
    }
    return state;
}

std::optional<int> PropertyTableState::GetSortColumn() const {
    if (SortColumns.empty() || SortColumns.front() == 0)
        return std::nullopt;
    // Widened first, because the lowest 32-bit value has no positive counterpart. A stored -3
    // gives column 2.
    return static_cast<int>(std::abs(std::int64_t{SortColumns.front()}) - 1);
}

void PropertyTableState::Store(Model::Base::UISettings& settings, const String& key) const {
    Core::IO::Buffer buffer;
    Core::IO::MemoryStreamWriter writer(buffer);
    writer.WriteUInt32(TableStateVersion);
    writer.WriteCount(ColumnWidths.size());
    WriteStateList(writer, ColumnWidths);
    WriteStateList(writer, SortColumns);
    WriteStateList(writer, SelectedRows);
    settings.SetValue(key, buffer.Bytes());
}

void PropertyTableState::Load(const Model::Base::UISettings& settings, const String& key) {
    const auto bytes = settings.GetValue(key);
    if (!bytes)
        return;
    Core::IO::MemoryStreamReader reader(*bytes);
    // The two reads consume the version and then the count, so they cannot be swapped.
    if (reader.ReadUInt32() > TableStateVersion || reader.ReadUInt32() != ColumnWidths.size())
        return;
    // Stops at the first damaged list, since the start of the next is then unknown. Lists read
    // before it are kept.
    if (ReadStateList(reader, ColumnWidths, ColumnWidths.size()) && ReadStateList(reader, SortColumns))
        ReadStateList(reader, SelectedRows);
}

} // namespace UI::Windows
