#pragma once

#include "Model/Base/Project/Project.h"

#include <cstddef>
#include <memory>

namespace Tests {

/// The big show that the benchmarks measure: 2,000 moving heads of 16 channels on 64 universes, among 20,000 objects.
inline constexpr std::size_t BigShowHeads = 2000;
/// The small show has a tenth of the big one's heads, objects and universes, in a tenth of its area.
inline constexpr std::size_t SmallShowHeads = BigShowHeads / 10;

/// Moving heads hung eight to a truss, in rows of trusses that cover an area in proportion to their number, among
/// plain objects, ten objects in all for each head. The heads are patched in turn on 64 universes for each 2,000.
/// Every fourth truss is named by a unit; a fixture elsewhere tells its location itself.
std::unique_ptr<Model::Base::Project> CreateRiggedShow(std::size_t headCount);

} // namespace Tests
