#pragma once

#include "Core/Vocabulary.h"

#include <optional>

namespace Model::Base {
class Selectable;
}

namespace Model::Operations {

/// Where the objects of one selectable lie on average. It takes no lock: the caller holds the read lock.
struct GetCenterOperation {
    /// The mean of the objects' positions, in world space; none when the selectable holds no object.
    static std::optional<Vector3f> GetCenter(Base::Selectable& selectable);
};

} // namespace Model::Operations
