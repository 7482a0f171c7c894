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

/// The six vertices of `WideLineLayout` for a line.
constexpr std::size_t WideLineSize = 6 * WideLineLayout.Stride();

/// Wide lines are built a buffer at a time, and one buffer holds no more than this, so that a model of millions of
/// edges needs little memory beside what the device keeps.
constexpr std::size_t WideLinePartSize = std::size_t{256} << 20;

Ref<VertexBuffer> CreateUnlessEmpty(Renderer& renderer, const VertexLayout& layout, Bytes vertices,
                                    std::string_view name) {
    return vertices.empty() ? nullptr : renderer.CreateVertexBuffer(layout, vertices, name);
}

/// The wide lines between `end(0)` and `end(1)`, `end(2)` and `end(3)`, and so on below `endCount`, in that order, in
/// buffers that each keep within the device's limit. None when one of them cannot be made.
template <typename EndAt>
std::vector<Ref<VertexBuffer>> CreateWideLines(Renderer& renderer, std::size_t endCount, const EndAt& end,
                                               std::string_view name) {
    const std::size_t lineCount = endCount / 2;
    const std::size_t linesPerPart =
        std::max<std::size_t>(1, std::min(renderer.GetLimits().BufferSize, WideLinePartSize) / WideLineSize);
    std::vector<Ref<VertexBuffer>> parts;
    std::vector<Vector3f> vertices;
    for (std::size_t first = 0; first < lineCount; first += linesPerPart) {
        const std::size_t last = std::min(lineCount, first + linesPerPart);
        vertices.clear();
        vertices.reserve((last - first) * WideLineSize / sizeof(Vector3f));
        for (std::size_t line = first; line < last; ++line) {
            const Vector3f a = end(2 * line);
            const Vector3f b = end(2 * line + 1);
            vertices.insert(vertices.end(), {a, b, b, a, b, a, b, a, a, b, a, b});
        }
        Ref<VertexBuffer> part = renderer.CreateVertexBuffer(WideLineLayout, vertices, name);
        if (!part)
            return {};
        parts.push_back(std::move(part));
    }
    return parts;
}

} // namespace

BodyMesh BuildMesh(Renderer& renderer, const Model::Base::BodyModel& model) {
    BodyMesh mesh{.Center = model.Center, .Radius = model.Radius};
    {
        std::vector<MeshVertex> vertices;
        vertices.reserve(model.Positions.size());
        for (std::size_t index = 0; index < model.Positions.size(); ++index) {
            vertices.push_back({model.Positions[index], model.Normals[index], model.TextureCoordinates[index]});
            mesh.Bounds.Add(model.Positions[index]);
        }
        mesh.Triangles = CreateUnlessEmpty(renderer, MeshLayout, vertices, "Body");
        mesh.VertexCount = static_cast<std::uint32_t>(vertices.size());
    }

    const std::vector<std::uint32_t>& edges = model.EdgeIndices;
    if (!edges.empty())
        mesh.Edges = renderer.CreateIndexBuffer(edges, "Body Edge Index Buffer");
    mesh.WideEdges = CreateWideLines(
        renderer, edges.size(), [&](std::size_t index) { return model.Positions[edges[index]]; },
        "Body Polygon Line Width");

    const std::vector<Model::Base::Line>& lines = model.Lines;
    std::vector<Vector3f> lineEnds;
    lineEnds.reserve(2 * lines.size());
    for (const Model::Base::Line& line : lines)
        lineEnds.insert(lineEnds.end(), {line.Start, line.End});
    mesh.Lines = CreateUnlessEmpty(renderer, PositionLayout, lineEnds, "Body Lines");
    mesh.WideLines = CreateWideLines(
        renderer, lineEnds.size(), [&](std::size_t index) { return lineEnds[index]; }, "Body Line Width Line");
    return mesh;
}

} // namespace UI::Gx
