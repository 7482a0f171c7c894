/*
 * Turns quads with a view or with smooth normals, and boxes away from the origin, into calls on
 * the body builder.
 */
#include "Model/Wizards/WizardFaces.h"

namespace Model::Wizards {
namespace {

void AddSmoothTriangle(Base::BodyModelBuilder& builder, const SmoothCorner& a, const SmoothCorner& b,
                       const SmoothCorner& c, std::uint8_t edgeBits) {
    builder.AddTriangle({.Polygon = {{a.Position, b.Position, c.Position}, {a.Normal, b.Normal, c.Normal}},
                         .TextureCoordinates = {a.TextureCoordinate, b.TextureCoordinate, c.TextureCoordinate},
                         .EdgeBits = edgeBits});
}

} // namespace

void AddViewedQuad(Base::BodyModelBuilder& builder, const std::array<Vector3f, 4>& corners, FaceView view,
                   std::uint8_t edgeBits) {
    builder.AddQuad(corners, {view(corners[0]), view(corners[1]), view(corners[2]), view(corners[3])}, edgeBits);
}

void AddSmoothQuad(Base::BodyModelBuilder& builder, const std::array<SmoothCorner, 4>& corners,
                   std::uint8_t firstEdgeBits, std::uint8_t secondEdgeBits) {
    AddSmoothTriangle(builder, corners[0], corners[1], corners[2], firstEdgeBits);
    // Starting at corner 2 makes the shared diagonal the third edge of both triangles, so
    // HalfQuadEdges hides it in each.
    AddSmoothTriangle(builder, corners[2], corners[3], corners[0], secondEdgeBits);
}

void AddBoxAt(Base::BodyModelBuilder& builder, const Vector3f& center, const Vector3f& size) {
    // Replaces a transformation set earlier instead of combining with it. The reset keeps later
    // faces from being moved along with the box.
    builder.Transformation = Matrix4f::Translation(center);
    builder.AddBox(size);
    builder.Transformation = Matrix4f::Identity();
}

} // namespace Model::Wizards
