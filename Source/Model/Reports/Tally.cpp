/*
 * Merges equal pieces into counted rows and sums their loads. `m_places` maps a key to an index in
 * `m_rows`, so rows must not move while pieces are still being added.
 */
#include "Model/Reports/Tally.h"

#include "Core/Types/UnitKind.h"

#include <bit>

namespace Model::Reports {
namespace {

Cell QuantityCell(float value, Core::Types::UnitKind kind) {
    // A figure that is no number fails the comparison too, and gives an empty cell.
    return {value > 0 ? String::FromQuantity(value, kind, false, true) : String::Empty, CellAlignment::Right};
}

} // namespace

Cell Load::GetWeightCell() const {
    return QuantityCell(Weight, Core::Types::UnitKind::Weight);
}

Cell Load::GetRatingCell() const {
    return QuantityCell(Rating, Core::Types::UnitKind::Power);
}

void Tally::Add(const Row& row) {
    const String detail = m_matches == Matches::Name ? String::Empty : row.Detail;
    // A null text that takes part in the match skips the lookup, so its piece gets a row of its
    // own.
    if (row.Name.IsNotNull() && detail.IsNotNull()) {
        const auto load = std::bit_cast<std::uint64_t>(m_matches == Matches::TextsAndLoad ? row.Each : Load());
        // The size before the `push_back` below is the index that the new row will have.
        const auto [place, isNew] = m_places.try_emplace({row.Name, detail, load}, m_rows.size());
        if (!isNew) {
            m_rows[place->second].Count += row.Count;
            return;
        }
    }
    m_rows.push_back(row);
}

Load Tally::GetTotal() const {
    Load total;
    for (const Row& row : m_rows)
        total += row.GetLoad();
    return total;
}

} // namespace Model::Reports
