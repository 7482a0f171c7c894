#pragma once

#include "Model/Base/Bodies/BodyModel.h"
#include "Model/Operations/Walks.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Model::Operations {

/// Finds the truss that a fixture hangs on, among the trusses as they stood when the locator was made.
class LightingFixtureLocator final : public Core::ReferenceCounted {
public:
    explicit LightingFixtureLocator(const Base::Project& project);

    static Ref<LightingFixtureLocator> Create(const Base::Project& project) {
        return MakeRef<LightingFixtureLocator>(project);
    }

    /// The truss with the nearest tube, and of two equally near the later. Null when none lies within the fixture's own
    /// size, or half a metre if that is more.
    Base::Truss* FindTruss(const Base::Object& fixture) const;

private:
    struct PlacedTruss {
        Base::Truss* Truss;
        std::vector<Base::BodyModel::AssemblyLine> Lines; ///< In the world.
        Base::Box3f Bounds;
    };

    using CellCoordinates = std::array<std::size_t, 3>;

    /// Files every truss under the cells of a grid that its bounds reach into, so that a fixture looks only at the
    /// trusses near it.
    void FileInCells();
    CellCoordinates GetCell(const Vector3f& point) const;
    /// The trusses whose bounds may lie within `reach` metres of `position`, in the order of `m_trusses`.
    std::vector<std::uint32_t> FindCandidates(const Vector3f& position, float reach) const;

    std::vector<PlacedTruss> m_trusses;
    Vector3f m_gridOrigin;
    float m_cellSize = 0; ///< In metres.
    CellCoordinates m_cellCounts{};
    std::vector<std::uint32_t> m_cellStarts;  ///< Where each cell's trusses begin in `m_cellTrusses`, and then the end.
    std::vector<std::uint32_t> m_cellTrusses; ///< Indices into `m_trusses`.
    std::vector<std::uint32_t> m_unfiled;     ///< Trusses that no cell holds, which every fixture looks at.
};

} // namespace Model::Operations
