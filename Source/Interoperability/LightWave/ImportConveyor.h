#pragma once

#include "Interoperability/LightWave/Importer.h"

#include <array>

namespace Interoperability::LightWave {

/// Receives a model's geometry, statement by statement. A conveyor overrides what it has a use for; unless it says
/// otherwise, a face with normals counts as one without. A material may be null, and lasts as long as the importer.
class ImportConveyor {
public:
    using Material = Importer::Material;

    template <std::size_t Count>
    using Vectors = std::array<Vector3f, Count>;

    /// Zero where the file gives none.
    template <std::size_t Count>
    using TextureCoordinates = std::array<Vector2f, Count>;

    virtual void BeginGroup(const String& /*name*/) {}
    virtual void AddLine(const Material*, const Vector3f& /*start*/, const Vector3f& /*end*/) {}

    virtual void AddTriangle(const Material*, const Vectors<3>& /*positions*/, const TextureCoordinates<3>&) {}
    virtual void AddTriangleWithNormals(const Material* material, const Vectors<3>& positions,
                                        const Vectors<3>& /*normals*/, const TextureCoordinates<3>& texture) {
        AddTriangle(material, positions, texture);
    }

    virtual void AddQuad(const Material*, const Vectors<4>& /*positions*/, const TextureCoordinates<4>&) {}
    virtual void AddQuadWithNormals(const Material* material, const Vectors<4>& positions,
                                    const Vectors<4>& /*normals*/, const TextureCoordinates<4>& texture) {
        AddQuad(material, positions, texture);
    }

    /// Called once when the model ends, even by a cancel.
    virtual void Finish() {}

protected:
    ~ImportConveyor() = default;
};

} // namespace Interoperability::LightWave
