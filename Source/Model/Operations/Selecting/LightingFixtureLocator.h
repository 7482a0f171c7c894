#pragma once

#include "Model/Base/Bodies/BodyModel.h"
#include "Model/Operations/Walks.h"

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

    std::vector<PlacedTruss> m_trusses;
};

} // namespace Model::Operations
