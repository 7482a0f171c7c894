#pragma once

#include "Model/Reports/ReportPage.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace Model::Reports {

/// Kilograms and watts.
struct Load {
    float Weight = 0;
    float Rating = 0;

    Load& operator+=(const Load& other) {
        Weight += other.Weight;
        Rating += other.Rating;
        return *this;
    }

    // Empty when the figure is not above 0.
    Cell GetWeightCell() const;
    Cell GetRatingCell() const;
};

/// Counts equal pieces of equipment, one row for each kind.
class Tally {
public:
    struct Row {
        String Name;
        String Detail;
        Load Each{};
        std::uint32_t Count = 1;

        Load GetLoad() const { return {Count * Each.Weight, Count * Each.Rating}; }
        Cell GetCountCell() const { return {String::FromUInt(Count), CellAlignment::Center}; }
    };

    /// What must be equal for a piece to join a row, which otherwise keeps what its first piece had. A null text is
    /// equal to none.
    enum class Matches { Name, Texts, TextsAndLoad };

    Tally() = default;
    explicit Tally(Matches matches) : m_matches(matches) {}

    void Add(const Row& row);
    void Clear() { *this = Tally(m_matches); }

    /// Nothing may be added afterwards.
    template <typename Less, typename Projection = std::identity>
    void Sort(Less less, Projection projection = {}) {
        std::ranges::stable_sort(m_rows, less, projection);
        m_places.clear();
    }

    const std::vector<Row>& GetRows() const { return m_rows; }
    Load GetTotal() const;

private:
    /// With the load's bits, which have an order even when it is no number.
    using Key = std::tuple<String, String, std::uint64_t>;

    Matches m_matches = Matches::TextsAndLoad;
    std::vector<Row> m_rows;
    std::map<Key, std::size_t> m_places;
};

} // namespace Model::Reports
