#pragma once

#include "Model/Operations/Walks.h"

#include <span>

namespace Model::Operations {

/// Copies selectables into another project, as one edit, with the layers, materials, texture generators, gobos and
/// frame lists that the source's selection uses and the target lacks. The copies end selected and marked.
class CrossProjectCloneSelectionOperation {
public:
    enum class LayerModes { All = 0, Used = 1, None = 2 };

    /// `source` may be null; otherwise the caller holds its lock.
    static void Run(std::span<Base::Selectable* const> selectables, const Base::Project* source, Base::Project& target,
                    LayerModes layerMode, const Vector3f& offset);
};

} // namespace Model::Operations
