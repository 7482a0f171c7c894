/*
 * Turns boxes, quads, grids and meshes into triangles and collects them in one body model. The
 * shapes all end in `AddTriangle`, which alone applies the transformation and corrects the
 * winding, so a change of `Transformation` affects only what is added later. Refinement and the
 * assembly data work directly on the model and must come before `Finish`, which gives the model
 * away and leaves the builder without one.
 */
#include "Model/Base/Bodies/BodyModelBuilder.h"

namespace Model::Base {
namespace {

/// About a tenth of a degree.
constexpr float CoplanarAngle = 0.0017f;

/// The two sides that half a quad draws; its third edge is the diagonal.
constexpr std::uint8_t HalfQuadEdges = 0b011;

/// Bit 0 of a corner's number picks +x, bit 1 +z and bit 2 -y. Texture coordinates are 0 or a size of the box.
struct BoxFace {
    // The values index `extents` in `AddBox`, so both must keep the same order.
    enum Extent { None, X, Y, Z };

    std::array<int, 4> Corners;
    Extent TextureCoordinates[4][2];
};

// `FacesOfBox` picks faces by position, so 0, 2 and 4 must remain the top, left and front. The
// corners go round each face, as `AddQuad` needs.
constexpr auto BoxFaces = [] {
    using enum BoxFace::Extent;
    return std::array<BoxFace, 6>{{{{0, 1, 3, 2}, {{None, Z}, {X, Z}, {X, None}, {None, None}}},
                                   {{5, 1, 0, 4}, {{None, None}, {None, Y}, {X, Y}, {X, None}}},
                                   {{0, 2, 6, 4}, {{None, Y}, {Z, Y}, {Z, None}, {None, None}}},
                                   {{1, 5, 7, 3}, {{Z, Y}, {Z, None}, {None, None}, {None, Y}}},
                                   {{2, 3, 7, 6}, {{None, Y}, {X, Y}, {X, None}, {None, None}}},
                                   {{7, 5, 4, 6}, {{X, Z}, {X, None}, {None, None}, {None, Z}}}}};
}();

// A flat box would otherwise get two coinciding faces and four without area. A size of {2, 0, 3}
// gives the top face alone, which then lies at y = 0. The first zero in the order x, y, z decides.
std::span<const BoxFace> FacesOfBox(const Vector3f& size) {
    enum { Top = 0, Left = 2, Front = 4 };
    const std::span<const BoxFace> all = BoxFaces;
    if (size.x == 0)
        return all.subspan(Left, 1);
    if (size.y == 0)
        return all.subspan(Top, 1);
    if (size.z == 0)
        return all.subspan(Front, 1);
    return all;
}

void ReverseWinding(BodyModel::Triangle& triangle) {
    std::swap(triangle.Polygon.Vertices[1], triangle.Polygon.Vertices[2]);
    std::swap(triangle.Polygon.Normals[1], triangle.Polygon.Normals[2]);
    std::swap(triangle.TextureCoordinates[1], triangle.TextureCoordinates[2]);
    const std::uint8_t bits = triangle.EdgeBits;
    // With corners 1 and 2 exchanged, the edge from 0 to 1 becomes the one from 2 to 0 and the
    // reverse, while the middle edge stays: 0b011 turns into 0b110.
    triangle.EdgeBits = static_cast<std::uint8_t>((bits & 0b001) << 2 | (bits & 0b010) | (bits & 0b100) >> 2);
}

} // namespace

void BodyModelBuilder::AddTriangle(BodyModel::Triangle triangle) {
    if (!m_model)
        return;
    triangle.Polygon.Transform(Transformation, false);
    // Not the true determinant: the corners' order enters the hashes that files hold.
    if (Transformation.SarrusDeterminant() < 0)
        ReverseWinding(triangle);
    // No texture is passed, so the triangle joins the last block if that is untextured, taking its
    // colour too, and otherwise opens a block in the default material.
    m_model->AddTriangle(triangle);
}

void BodyModelBuilder::AddFlatTriangle(const std::array<Vector3f, 3>& corners,
                                       const std::array<Vector2f, 3>& textureCoordinates, std::uint8_t edgeBits) {
    AddTriangle(
        {Core::Types::Composite::Polygon3f::Flat(corners[0], corners[1], corners[2]), textureCoordinates, edgeBits});
}

void BodyModelBuilder::AddQuad(const std::array<Vector3f, 4>& corners,
                               const std::array<Vector2f, 4>& textureCoordinates, std::uint8_t edgeBits) {
    const auto& texture = textureCoordinates;
    // The diagonal joins corners 2 and 0 and is the third edge of both halves, which the mask
    // keeps hidden. Bits 0b1001 become 0b01 here and 0b10 for the second half, whose sides start
    // at corners 2 and 3.
    AddFlatTriangle({corners[0], corners[1], corners[2]}, {texture[0], texture[1], texture[2]},
                    edgeBits & HalfQuadEdges);
    AddFlatTriangle({corners[2], corners[3], corners[0]}, {texture[2], texture[3], texture[0]},
                    edgeBits >> 2 & HalfQuadEdges);
}

void BodyModelBuilder::AddGrid(const Vector3f& origin, const Vector3f& sideA, const Vector3f& sideB,
                               std::uint32_t cellsAlongB, std::uint32_t cellsAlongA) {
    const auto point = [&](std::uint32_t a, std::uint32_t b) {
        return origin + sideA * static_cast<float>(a) / static_cast<float>(cellsAlongA) +
               sideB * static_cast<float>(b) / static_cast<float>(cellsAlongB);
    };
    for (std::uint32_t a = 0; a < cellsAlongA; ++a) {
        for (std::uint32_t b = 0; b < cellsAlongB; ++b) {
            // A cell draws its two near sides, and a far one only at the grid's border.
            const int edges = 0b1001 | (b + 1 == cellsAlongB ? 0b0010 : 0) | (a + 1 == cellsAlongA ? 0b0100 : 0);
            // Each line is thus drawn once: the cells of a 2 by 2 grid draw 2, 3, 3 and 4 sides,
            // which makes the 12 of the whole grid.
            AddQuad({point(a, b), point(a, b + 1), point(a + 1, b + 1), point(a + 1, b)}, {},
                    static_cast<std::uint8_t>(edges));
        }
    }
}

void BodyModelBuilder::AddBox(const Vector3f& size) {
    const Vector3f half = size * 0.5f;
    const float extents[] = {0, size.x, size.y, size.z};
    for (const BoxFace& face : FacesOfBox(size)) {
        std::array<Vector3f, 4> corners;
        std::array<Vector2f, 4> textureCoordinates;
        for (std::size_t index = 0; index < corners.size(); ++index) {
            const int corner = face.Corners[index];
            const auto [u, v] = face.TextureCoordinates[index];
            // Corner 6 is 0b110: -x, +z and -y, or {-1, -1, 1} for a size of 2 on each axis.
            corners[index] = {corner & 1 ? half.x : -half.x, corner & 4 ? -half.y : half.y,
                              corner & 2 ? half.z : -half.z};
            textureCoordinates[index] = {extents[u], extents[v]};
        }
        AddQuad(corners, textureCoordinates);
    }
}

void BodyModelBuilder::AddBodyModel(const BodyModel& source) {
    // The count is read anew on each pass, so the source must not be the model under construction.
    for (std::size_t index = 0; index < source.GetTriangleCount(); ++index)
        AddTriangle(source.GetTriangle(index));
}

void BodyModelBuilder::AddMesh(const Core::Types::Composite::Mesh& mesh) {
    for (const auto& polygon : mesh.Polygons)
        AddTriangle({polygon, {}, BodyModel::AllEdges});
}

void BodyModelBuilder::EdgeRefine() {
    // Covers only the triangles added so far.
    EdgeRefine(*m_model, CoplanarAngle);
}

void BodyModelBuilder::SetAssemblyCenter(const Vector3f& center) {
    m_model->AssemblyCenter = center;
}

void BodyModelBuilder::AddAssemblyPoint(const Vector3f& position, const Vector3f& direction) {
    m_model->AssemblyPoints.push_back({position, direction});
}

void BodyModelBuilder::AddAssemblyLine(const Vector3f& start, const Vector3f& end) {
    m_model->AssemblyLines.push_back({start, end});
}

Ref<BodyModel> BodyModelBuilder::Finish() {
    m_model->Finish();
    return std::exchange(m_model, nullptr);
}

} // namespace Model::Base
