/*
 * Makes flat-shaded triangles and moves them, keeping the corner normals in step with the corners.
 */
#include "Core/Types/Composite/Polygon3f.h"

#include "Core/Types/Composite/Matrix4f.h"

namespace Core::Types::Composite {

Polygon3f Polygon3f::Flat(const Vector3f& first, const Vector3f& second, const Vector3f& third) {
    Polygon3f polygon{.Vertices = {first, second, third}};
    polygon.ComputeFlatNormal();
    return polygon;
}

void Polygon3f::Transform(const Matrix4f& matrix, bool recomputeNormal) {
    // The corners move first because ComputeFlatNormal reads them.
    for (Vector3f& vertex : Vertices)
        vertex = vertex * matrix;

    if (recomputeNormal) {
        ComputeFlatNormal();
        return;
    }
    // Directions ignore the translation, and normalizing again takes out the length that a scaling
    // matrix adds.
    for (Vector3f& normal : Normals)
        normal = matrix.TransformDirection(normal).Normalized();
}

void Polygon3f::ComputeFlatNormal() {
    Normals.fill(Cross(Vertices[1] - Vertices[0], Vertices[2] - Vertices[0]).Normalized());
}

} // namespace Core::Types::Composite
