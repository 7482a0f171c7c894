/*
 * Finds the trusses that are connected to the selected ones through a chain of joints. The ends of
 * the unselected trusses go into a hashed grid, and a search then spreads from the selected
 * trusses, looking up each end's cell for ends that meet it. The grid has to be complete before
 * the search starts.
 */
#include "Model/Operations/Selecting/TrussJoints.h"

#include "Core/Types/Angles.h"
#include "Core/Types/Hash.h"
#include "Model/Base/Bodies/BodyModel.h"
#include "Model/Base/Trusses/Truss.h"

#include <cmath>
#include <unordered_map>

namespace Model::Operations {
namespace {

constexpr float JointGap = 0.001f;
constexpr float JointAngleTolerance = 0.01f;

struct TrussEnd {
    const Base::Truss* Truss;
    Vector3f Position;
    Vector3f Direction;

    // Two ends join when they nearly coincide and point against each other. Directions 3.14
    // radians apart pass, being 0.0016 from a half turn; at 3.13 the difference of 0.0116 is too
    // much.
    bool Meets(const TrussEnd& other) const {
        return Distance(Position, other.Position) < JointGap &&
               std::abs(Direction.AngleTo(other.Direction) - Core::Types::Pi) < JointAngleTolerance;
    }
};

std::vector<TrussEnd> GetEnds(const Base::Truss& truss) {
    std::vector<TrussEnd> ends;
    // A truss without a model has no ends and so joins nothing.
    if (const Base::BodyModel* model = truss.Body->GetModel()) {
        const Matrix4f& placement = truss.Transformation.Get();
        for (const auto& [position, direction] : model->AssemblyPoints)
            ends.push_back({&truss, position * placement, placement.TransformDirection(direction)});
    }
    return ends;
}

/// The ends of trusses by where they lie. An end is in every cell that has a point within a joint's gap of it.
class TrussEndGrid {
public:
    // Files the end under the cells of all corners of a box that reaches one gap to each side. The
    // box is far smaller than a cell, so its corners miss no cell it touches, and the set keeps an
    // end from being filed twice in one.
    void Add(const TrussEnd& end) {
        const Vector3f reach(JointGap, JointGap, JointGap);
        std::unordered_set<std::uint32_t> cells;
        for (const Vector3f& corner : Base::Box3f(end.Position - reach, end.Position + reach).GetCorners())
            cells.insert(CellOf(corner));
        for (const std::uint32_t cell : cells)
            m_cells[cell].push_back(end);
    }

    // One cell is enough, because `Add` has already spread the ends over the borders. An end at x
    // = 0.0499 is in cells 0 and 1, so a point at 0.0505, in cell 1, finds it. The span holds only
    // until the next `Add`.
    std::span<const TrussEnd> Near(const Vector3f& point) const {
        const auto cell = m_cells.find(CellOf(point));
        return cell != m_cells.end() ? cell->second : std::span<const TrussEnd>();
    }

private:
    /// Cells that share a hash only give more ends to test.
    static std::uint32_t CellOf(const Vector3f& point) {
        constexpr float CellSize = 0.1f;
        // Adding a half centres the cells on the round numbers that trusses stand at, and turns -0 into 0.
        const auto index = [](float coordinate) { return std::floor(coordinate / CellSize + 0.5f); };
        std::uint32_t hash = 0;
        Core::Types::HashVector3f(hash, {index(point.x), index(point.y), index(point.z)});
        return hash;
    }

    std::unordered_map<std::uint32_t, std::vector<TrussEnd>> m_cells;
};

} // namespace

std::unordered_set<const Base::Truss*> FindJoinedTrusses(const Base::Project& project) {
    TrussEndGrid grid;
    std::vector<const Base::Truss*> frontier;
    ForEach<Base::Truss>(project, FilterModes::All, [&](const Base::Truss& truss) {
        // Selected trusses are where the search starts, so their ends need not be found.
        if (truss.Selected.Get())
            return frontier.push_back(&truss);
        for (const TrussEnd& end : GetEnds(truss))
            grid.Add(end);
    });

    std::unordered_set<const Base::Truss*> reached(frontier.begin(), frontier.end());
    while (!frontier.empty()) {
        const Base::Truss& truss = *frontier.back();
        frontier.pop_back();
        for (const TrussEnd& end : GetEnds(truss)) {
            for (const TrussEnd& other : grid.Near(end.Position)) {
                // Only a truss that is new to `reached` joins the frontier, which lets the search
                // end even when trusses form a ring.
                if (end.Meets(other) && reached.insert(other.Truss).second)
                    frontier.push_back(other.Truss);
            }
        }
    }
    return reached;
}

} // namespace Model::Operations
