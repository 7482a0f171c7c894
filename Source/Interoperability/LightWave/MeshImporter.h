#pragma once

#include "Core/Types/Composite/Mesh.h"
#include "Core/Vocabulary.h"

namespace Interoperability::LightWave {

/// Imports the triangles of a model; its quads and lines are left out.
class MeshImporter {
public:
    /// Null when there is no such built-in file. Triangles without normals get zero ones.
    static Ref<Core::Types::Composite::Mesh> ImportResource(const String& name);
};

} // namespace Interoperability::LightWave
