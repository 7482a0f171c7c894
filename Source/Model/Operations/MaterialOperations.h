#pragma once

#include "Model/Operations/Walks.h"

#include <vector>

namespace Model::Operations {

/// Gives the highlighted statics, trusses and wizards each a copy of a material, and the project one if it has none.
struct SetMaterialOperation {
    static constexpr std::uint32_t AllParts = 0;

    /// The ids of the highlighted wizards' parts that take a material, each once.
    static std::vector<std::uint32_t> GetPartIds(const Base::Project& project);

    /// `partId` chooses among the parts of a wizard.
    static void Run(Base::Project& project, const Base::Material& material, std::uint32_t partId = AllParts);
};

// Where the textures of the selected objects lie. The matrices and the bounds are in world space.

/// One step of a drag.
struct TransformMaterialMappingOperation {
    static void Run(Base::Project& project, const Matrix4f& matrix, bool undoable);
};

/// Lays the textures' unit square by the matrix.
struct SetMaterialMappingTransformationOperation {
    static void Run(Base::Project& project, const Matrix4f& matrix);
};

/// Back to each material's own size.
struct ResetMaterialMappingTransformationOperation {
    static void Run(Base::Project& project);
};

/// The bounds of the textures' unit squares.
struct GetMaterialMappingExtentOperation {
    static Base::Box3f Run(const Base::Project& project);
};

} // namespace Model::Operations
