#pragma once

#include "Core/Vocabulary.h"

#include <optional>
#include <vector>

namespace Core::Windows::Controls {
class PropertyTable;
}

namespace Model::Base {
class UISettings;
}

namespace UI::Windows {

/// How the user left a property table, as it is kept with the project.
struct PropertyTableState {
    std::vector<std::uint32_t> ColumnWidths; ///< In 96-dpi units.
    std::vector<std::int32_t> SortColumns;   ///< Each is a column plus one. Only the first counts, and not its sign.
    std::vector<Uuid> SelectedRows;

    static PropertyTableState FromDefaults(std::vector<std::uint32_t> columnWidths, int sortColumn);
    static PropertyTableState FromTable(const Core::Windows::Controls::PropertyTable& table);

    /// A stored state may name a column that the table lacks.
    std::optional<int> GetSortColumn() const;

    void Store(Model::Base::UISettings& settings, const String& key) const;

    /// Reads over the present state, which stays wherever the stored one is missing, empty or damaged, and as a whole
    /// when that is newer or for another number of columns.
    void Load(const Model::Base::UISettings& settings, const String& key);
};

} // namespace UI::Windows
