#pragma once

#include "Model/Operations/Walks.h"

#include <unordered_set>

namespace Model::Operations {

/// The selected trusses, and all that are joined to one of them end to end, directly or through others.
std::unordered_set<const Base::Truss*> FindJoinedTrusses(const Base::Project& project);

} // namespace Model::Operations
