/*
 * Gathers the triangles of a built-in model, with or without normals, in one mesh that is handed
 * out only after a successful load.
 */
#include "Interoperability/LightWave/MeshImporter.h"

#include "Interoperability/LightWave/ImportConveyor.h"

namespace Interoperability::LightWave {
namespace {

using Core::Types::Composite::Mesh;

struct MeshImportConveyor final : ImportConveyor {
    void AddTriangle(const Material*, const Vectors<3>& positions, const TextureCoordinates<3>&) override {
        Target->Polygons.Add({positions, {}});
    }

    void AddTriangleWithNormals(const Material*, const Vectors<3>& positions, const Vectors<3>& normals,
                                const TextureCoordinates<3>&) override {
        Target->Polygons.Add({positions, normals});
    }

    // Held by reference, so the mesh outlives the conveyor; after a failed load it is dropped with
    // whatever was already added.
    Ref<Mesh> Target = MakeRef<Mesh>();
};

} // namespace

Ref<Mesh> MeshImporter::ImportResource(const String& name) {
    MeshImportConveyor conveyor;
    return Importer().Load(Importer::Source::Resource, name, conveyor) ? conveyor.Target : nullptr;
}

} // namespace Interoperability::LightWave
