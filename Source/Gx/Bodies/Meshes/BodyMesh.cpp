#include "Gx/Bodies/Meshes/BodyMesh.h"

#include "Gx/Device/Renderer.h"
#include "Model/Base/Bodies/BodyModel.h"

namespace UI::Gx {

namespace {

struct MeshVertex {
    Vector3f Position;
    Vector3f Normal;
    Vector2f TextureCoordinate;
};

constexpr VertexLayout MeshLayout{sizeof(MeshVertex),
                                  {{VertexLayout::Semantics::Position, VertexLayout::Formats::Float3, 0},
                                   {VertexLayout::Semantics::Normal, VertexLayout::Formats::Float3, 12},
                                   {VertexLayout::Semantics::TextureCoordinate, VertexLayout::Formats::Float2, 24}}};

Ref<VertexBuffer> CreateUnlessEmpty(Renderer& renderer, const VertexLayout& layout, Bytes vertices,
                                    std::string_view name) {
    return vertices.empty() ? nullptr : renderer.CreateVertexBuffer(layout, vertices, name);
}

/// The vertices of `WideLineLayout` for the lines between pairs of points.
std::vector<Vector3f> Widen(const std::vector<Vector3f>& ends) {
    std::vector<Vector3f> vertices;
    vertices.reserve(ends.size() * 6);
    for (std::size_t index = 0; index + 1 < ends.size(); index += 2) {
        const Vector3f a = ends[index];
        const Vector3f b = ends[index + 1];
        vertices.insert(vertices.end(), {a, b, b, a, b, a, b, a, a, b, a, b});
    }
    return vertices;
}

} // namespace

BodyMesh BuildMesh(Renderer& renderer, const Model::Base::BodyModel& model) {
    std::vector<MeshVertex> vertices;
    vertices.reserve(model.Positions.size());
    Core::Types::Composite::Box3f bounds;
    for (std::size_t index = 0; index < model.Positions.size(); ++index) {
        vertices.push_back({model.Positions[index], model.Normals[index], model.TextureCoordinates[index]});
        bounds.Add(model.Positions[index]);
    }

    std::vector<Vector3f> edgeEnds;
    for (const std::uint32_t index : model.EdgeIndices)
        edgeEnds.push_back(model.Positions[index]);

    std::vector<Vector3f> lineEnds;
    for (const Model::Base::Line& line : model.Lines)
        lineEnds.insert(lineEnds.end(), {line.Start, line.End});

    return {
        .Triangles = CreateUnlessEmpty(renderer, MeshLayout, vertices, "Body"),
        .VertexCount = static_cast<std::uint32_t>(vertices.size()),
        .Edges = edgeEnds.empty() ? nullptr : renderer.CreateIndexBuffer(model.EdgeIndices, "Body Edge Index Buffer"),
        .WideEdges = CreateUnlessEmpty(renderer, WideLineLayout, Widen(edgeEnds), "Body Polygon Line Width"),
        .Lines = CreateUnlessEmpty(renderer, PositionLayout, lineEnds, "Body Lines"),
        .WideLines = CreateUnlessEmpty(renderer, WideLineLayout, Widen(lineEnds), "Body Line Width Line"),
        .Center = model.Center,
        .Radius = model.Radius,
        .Bounds = bounds,
    };
}

} // namespace UI::Gx
