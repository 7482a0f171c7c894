/*
 * Finds the truss whose tube lies nearest to a fixture. The constructor takes a snapshot of the
 * tubes in world space and files the trusses in a uniform grid. Each search then collects
 * candidates from the cells around the fixture and measures the exact distance to their tubes. The
 * snapshot is not refreshed when a truss moves, and it holds plain pointers, so the trusses must
 * outlive the searches.
 */
#include "Model/Operations/Selecting/LightingFixtureLocator.h"

#include "Model/Base/Trusses/Truss.h"

#include <algorithm>
#include <cmath>

namespace Model::Operations {
namespace {

constexpr float ShortestReach = 0.5f;
constexpr float RoundingAllowance = 0.001f;
/// The grid has at most about this many cells for each truss.
constexpr double CellsPerTruss = 4;

bool IsFinite(const Base::Box3f& bounds) {
    return bounds.Min.IsFinite() && bounds.Max.IsFinite();
}

} // namespace

LightingFixtureLocator::LightingFixtureLocator(const Base::Project& project) {
    ForEach<Base::Truss>(project, FilterModes::All, [&](Base::Truss& truss) {
        const Base::BodyModel* model = truss.Body->GetModel();
        if (!model)
            return;
        // The lines are copied because the loop below moves them from the model's space into the
        // world, and the model must keep its own.
        PlacedTruss placed{&truss, model->AssemblyLines, {}};
        for (auto& [start, end] : placed.Lines) {
            for (Vector3f* point : {&start, &end}) {
                point->Transform(truss.Transformation.Get());
                placed.Bounds.Add(*point);
            }
        }
        m_trusses.push_back(std::move(placed));
    });
    FileInCells();
}

// Builds the grid as two flat arrays: `m_cellTrusses` holds the truss indices cell after cell, and
// `m_cellStarts` says where each cell begins. A truss is filed in every cell that its bounds
// touch.
void LightingFixtureLocator::FileInCells() {
    Base::Box3f all;
    double sizes = 0;
    std::size_t filed = 0;
    for (std::uint32_t index = 0; index < m_trusses.size(); ++index) {
        const PlacedTruss& placed = m_trusses[index];
        if (placed.Lines.empty())
            continue; // Nothing hangs on a truss without tubes.
        // A bound that is infinite or not a number would spoil the merged extent, so such a truss
        // stays out of the grid and is a candidate in every search.
        if (!IsFinite(placed.Bounds)) {
            m_unfiled.push_back(index);
            continue;
        }
        all.Merge(placed.Bounds);
        const Vector3f size = placed.Bounds.GetSize();
        sizes += std::max({size.x, size.y, size.z});
        ++filed;
    }
    const Vector3f extent = all.GetSize();
    if (filed == 0 || !extent.IsFinite()) {
        // Too far apart for a grid: every fixture looks at every truss.
        for (std::uint32_t index = 0; index < m_trusses.size(); ++index)
            if (!m_trusses[index].Lines.empty() && IsFinite(m_trusses[index].Bounds))
                m_unfiled.push_back(index);
        // `m_cellStarts` stays empty, which tells `FindCandidates` that there is no grid.
        return;
    }

    // Cells about as large as a truss, unless that makes too many of them.
    double cellSize = std::max(sizes / static_cast<double>(filed), static_cast<double>(ShortestReach));
    const auto countCells = [&](double size) {
        double cells = 1;
        for (std::size_t axis = 0; axis < 3; ++axis)
            cells *= std::floor(extent[axis] / size) + 1;
        return cells;
    };
    // Ten trusses of 3 m spread over 90 by 60 by 6 m may have 104 cells. Cells of 3 m give 31 * 21
    // * 3 = 1953 and cells of 6 m give 352, so the size ends at 12 m with 8 * 6 * 1 = 48. The loop
    // ends because a single cell is within the limit.
    while (countCells(cellSize) > CellsPerTruss * static_cast<double>(filed) + 64)
        cellSize *= 2;
    m_gridOrigin = all.Min;
    m_cellSize = static_cast<float>(cellSize);
    for (std::size_t axis = 0; axis < 3; ++axis)
        m_cellCounts[axis] = static_cast<std::size_t>(std::floor(extent[axis] / m_cellSize)) + 1;

    const auto forEachCell = [&](const Base::Box3f& bounds, auto&& action) {
        const CellCoordinates first = GetCell(bounds.Min);
        const CellCoordinates last = GetCell(bounds.Max);
        for (std::size_t z = first[2]; z <= last[2]; ++z)
            for (std::size_t y = first[1]; y <= last[1]; ++y)
                for (std::size_t x = first[0]; x <= last[0]; ++x)
                    action((z * m_cellCounts[1] + y) * m_cellCounts[0] + x);
    };
    const auto isFiled = [&](const PlacedTruss& placed) { return !placed.Lines.empty() && IsFinite(placed.Bounds); };
    m_cellStarts.assign(m_cellCounts[0] * m_cellCounts[1] * m_cellCounts[2] + 1, 0);
    // Counts go one place to the right, so that the running sum turns them into starts: cells with
    // 2, 0 and 1 trusses give 0, 2, 0, 1 and then 0, 2, 2, 3.
    for (const PlacedTruss& placed : m_trusses)
        if (isFiled(placed))
            forEachCell(placed.Bounds, [&](std::size_t cell) { ++m_cellStarts[cell + 1]; });
    for (std::size_t cell = 1; cell < m_cellStarts.size(); ++cell)
        m_cellStarts[cell] += m_cellStarts[cell - 1];
    m_cellTrusses.resize(m_cellStarts.back());
    // The next free place of each cell. Filling advances these copies and leaves `m_cellStarts`
    // intact.
    std::vector<std::uint32_t> ends(m_cellStarts.begin(), m_cellStarts.end() - 1);
    for (std::uint32_t index = 0; index < m_trusses.size(); ++index)
        if (isFiled(m_trusses[index]))
            forEachCell(m_trusses[index].Bounds, [&](std::size_t cell) { m_cellTrusses[ends[cell]++] = index; });
}

// A point outside the grid gets the nearest edge cell, so a search box that lies partly or wholly
// outside still yields valid cells.
LightingFixtureLocator::CellCoordinates LightingFixtureLocator::GetCell(const Vector3f& point) const {
    CellCoordinates cell{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const double place = (static_cast<double>(point[axis]) - m_gridOrigin[axis]) / m_cellSize;
        const auto last = static_cast<double>(m_cellCounts[axis] - 1);
        // A negative place must not reach the cast to an unsigned type; the comparison also sends
        // a place that is not a number to cell 0.
        cell[axis] = place > 0 ? static_cast<std::size_t>(std::min(place, last)) : 0;
    }
    return cell;
}

std::vector<std::uint32_t> LightingFixtureLocator::FindCandidates(const Vector3f& position, float reach) const {
    std::vector<std::uint32_t> candidates;
    // No cell can be worked out from such values, so every truss is a candidate.
    if (!position.IsFinite() || !std::isfinite(reach)) {
        candidates.resize(m_trusses.size());
        for (std::uint32_t index = 0; index < candidates.size(); ++index)
            candidates[index] = index;
        return candidates;
    }
    candidates = m_unfiled;
    if (!m_cellStarts.empty()) {
        // Wider than the reach by more than a distance's rounding, so that no truss that the exact test would take
        // is missed here.
        const float largest = std::max({std::abs(position.x), std::abs(position.y), std::abs(position.z), reach});
        // With a coordinate of 1000 m and a reach of 0.5 m the margin is 0.5 + 0.001 + 0.1001 =
        // 0.6011 m.
        const float margin = reach + RoundingAllowance + 1e-4f * (1 + largest);
        const Vector3f corner(margin, margin, margin);
        const CellCoordinates first = GetCell(position - corner);
        const CellCoordinates last = GetCell(position + corner);
        for (std::size_t z = first[2]; z <= last[2]; ++z) {
            for (std::size_t y = first[1]; y <= last[1]; ++y) {
                const std::size_t row = (z * m_cellCounts[1] + y) * m_cellCounts[0];
                // Cells that differ only in x are neighbours in `m_cellTrusses`, so one copy takes
                // the whole row. The extra last entry of `m_cellStarts` keeps the index after the
                // last cell valid.
                candidates.insert(candidates.end(), m_cellTrusses.begin() + m_cellStarts[row + first[0]],
                                  m_cellTrusses.begin() + m_cellStarts[row + last[0] + 1]);
            }
        }
    }
    // A truss that spans several cells turns up several times. Sorting also restores the order of
    // `m_trusses`, on which the choice between equally near trusses depends.
    std::ranges::sort(candidates);
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    return candidates;
}

Base::Truss* LightingFixtureLocator::FindTruss(const Base::Object& fixture) const {
    const Vector3f position = fixture.GetPosition();
    // Starts as the greatest distance allowed and shrinks with each nearer tube, so the candidates
    // gathered for the first value cover the later ones.
    float nearest = std::max(ShortestReach, fixture.GetExtent({.LabelOption = 1}).GetSize().Length());
    Base::Truss* found = nullptr;
    for (const std::uint32_t index : FindCandidates(position, nearest)) {
        const auto& [truss, lines, bounds] = m_trusses[index];
        // No tube is nearer than the box around its truss, so a box out of reach saves the test of
        // its tubes.
        if (Distance(position, Max(bounds.Min, Min(position, bounds.Max))) > nearest + RoundingAllowance)
            continue;
        for (const auto& [start, end] : lines) {
            if (const float distance = Distance(position, position.ClosestPointOnSegment(start, end));
                distance <= nearest) {
                nearest = distance;
                found = truss;
            }
        }
    }
    return found;
}

} // namespace Model::Operations
