/*
 * Splits a filter text at `#` into pairs of a name and its patterns, and the patterns at `;`.
 */
#include "Core/Windows/FileFilters.h"

#include <ranges>

namespace Core::Windows {
namespace {

std::vector<std::u16string> SplitFilterText(std::u16string_view text, char16_t separator) {
    std::vector<std::u16string> pieces;
    for (const auto piece : std::views::split(text, separator))
        pieces.emplace_back(piece.begin(), piece.end());
    return pieces;
}

} // namespace

std::vector<Platform::Desktop::FileFilter> ParseFileFilters(const String& filter) {
    const std::vector<std::u16string> fields = SplitFilterText(filter.View(), u'#');
    std::vector<Platform::Desktop::FileFilter> filters;
    // The final `#` leaves an empty last field, which has no partner and is ignored. An empty
    // pattern field ends the list, even with entries after it.
    for (std::size_t field = 0; field + 1 < fields.size() && !fields[field + 1].empty(); field += 2)
        filters.push_back({fields[field], SplitFilterText(fields[field + 1], u';')});
    return filters;
}

} // namespace Core::Windows
