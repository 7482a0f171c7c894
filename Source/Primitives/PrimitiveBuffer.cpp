/*
 * Collects shapes as one list of triangle vertices, cut into batches that share their drawing
 * state. Each `Add` method first calls `BeginBatch`, directly or through `BeginFill`, which
 * continues the last batch or starts another; `AddVertex` then counts its vertices into that
 * batch. Points are transformed on the way in, so a batch need not be split for a new transform,
 * colour or object id.
 */
#include "Primitives/PrimitiveBuffer.h"

#include "Core/Imaging/Image.h"
#include "Primitives/GlyphAtlas.h"

#include <array>
#include <cassert>

namespace UI::Support {
namespace {

Color BlendedColor(const PrimitiveBuffer::DrawState& state) {
    // Opaque drawing ignores the alpha of the colour.
    return state.Blend == PrimitiveBuffer::BlendModes::Opaque ? state.Color.WithAlpha(255) : state.Color;
}

} // namespace

// Tells whether shapes with the state `other` can join this batch. A batch without a picture takes
// on that of the newcomer, and shapes without one fit any batch, since their vertices lack the
// `Textured` style. So a plain fill, a glyph and another fill can share one batch, while a second
// atlas starts a new one. On a refusal nothing has changed.
bool PrimitiveBuffer::BatchState::Absorb(const BatchState& other) {
    if (Clip != other.Clip || DepthTest != other.DepthTest || DepthWrite != other.DepthWrite ||
        Projection != other.Projection)
        return false;
    if (!Texture && !Glyphs) {
        Texture = other.Texture;
        Glyphs = other.Glyphs;
    }
    return (!other.Texture && !other.Glyphs) || (Texture == other.Texture && Glyphs == other.Glyphs);
}

void PrimitiveBuffer::AddRectangle(const DrawState& state, float x, float y, float width, float height) {
    AddQuad(state, BeginFill(state), {{x, y}, {x + width, y + height}}, 0);
}

void PrimitiveBuffer::AddCenteredSquare(const DrawState& state, const Vector3f& center, float size) {
    const float half = size / 2;
    AddQuad(state, BeginFill(state), {{center.x - half, center.y - half}, {center.x + half, center.y + half}},
            center.z);
}

void PrimitiveBuffer::AddImageRegion(const DrawState& state, float x, float y, float width, float height, float sourceX,
                                     float sourceY, float sourceWidth, float sourceHeight) {
    if (!state.Texture || state.Texture->Pixels().empty())
        return;
    // Turns pixels into fractions of the image: 16 of a width of 64 becomes 0.25.
    const auto coordinate = [&image = *state.Texture](float left, float top) {
        return Vector2f{left / image.Width(), top / image.Height()};
    };
    const Quad quad{{x, y},
                    {x + width, y + height},
                    coordinate(sourceX, sourceY),
                    coordinate(sourceX + sourceWidth, sourceY + sourceHeight)};
    AddQuad(state, BeginFill(state), quad, 0);
}

void PrimitiveBuffer::AddTriangles(const DrawState& state, std::span<const Vector3f> points,
                                   std::span<const Vector2f> coordinates) {
    assert(coordinates.empty() || coordinates.size() == points.size());
    const Vertex pattern = BeginFill(state);
    // Leaves out an unfinished triangle at the end: of 7 points, 6 are used.
    for (std::size_t index = 0; index < points.size() / 3 * 3; ++index)
        AddCorner(state, pattern, points[index], coordinates.empty() ? Vector2f{} : coordinates[index]);
}

void PrimitiveBuffer::AddTexturedFan(const DrawState& state, std::span<const Vector3f> points,
                                     std::span<const Vector2f> coordinates) {
    assert(coordinates.empty() || coordinates.size() == points.size());
    const Vertex pattern = BeginFill(state);
    // Each triangle joins the first point to two neighbours: 5 points give 0 1 2, 0 2 3 and 0 3 4.
    // Fewer than 3 give nothing.
    for (std::size_t last = 2; last < points.size(); ++last)
        for (const std::size_t index : {std::size_t{0}, last - 1, last})
            AddCorner(state, pattern, points[index], coordinates.empty() ? Vector2f{} : coordinates[index]);
}

// A line is two triangles whose corners lie on its ends and so have no width yet. Each vertex
// carries what widening needs: the other end, the side in `FarSide`, and the line width in place
// of a texture coordinate. The line asks for no picture, so it can join a textured batch.
void PrimitiveBuffer::AddLine(const DrawState& state, const Vector3f& from, const Vector3f& to) {
    BeginBatch(state, nullptr, nullptr);
    const Vector3f start = from * state.Transform;
    const Vector3f end = to * state.Transform;
    const std::uint32_t style = state.Dashed ? Line | Dashes : Line;
    constexpr std::array<std::uint32_t, 6> Corners{0, End, End | FarSide, End | FarSide, FarSide, 0};
    for (const std::uint32_t corner : Corners)
        AddVertex({.Position = corner & End ? end : start,
                   .OtherEnd = corner & End ? start : end,
                   .TextureCoordinate = {state.LineWidth, 0},
                   .Color = BlendedColor(state),
                   .ObjectId = state.ObjectId,
                   .Style = style | corner});
}

void PrimitiveBuffer::AddLines(const DrawState& state, std::span<const Vector3f> points) {
    // Each pair of points is a line of its own, and an odd last point is left out: 5 points give 2
    // lines.
    for (std::size_t end = 1; end < points.size(); end += 2)
        AddLine(state, points[end - 1], points[end]);
}

void PrimitiveBuffer::AddLineStrip(const DrawState& state, std::span<const Vector3f> points) {
    // Neighbouring points are joined, so 5 points give 4 lines, and a single point none.
    for (std::size_t end = 1; end < points.size(); ++end)
        AddLine(state, points[end - 1], points[end]);
}

void PrimitiveBuffer::AddRectangleOutline(const DrawState& state, float x, float y, float width, float height) {
    // The first corner comes again at the end to close the outline.
    const Vector3f corners[] = {
        {x, y, 0}, {x + width, y, 0}, {x + width, y + height, 0}, {x, y + height, 0}, {x, y, 0}};
    AddLineStrip(state, corners);
}

// Goes around `BeginFill`, because the picture is the atlas and not the texture of the state. The
// quad's coordinates stay in texels, which remain right when the atlas grows; fractions of its
// height would not.
void PrimitiveBuffer::AddGlyph(const DrawState& state, const GlyphAtlas& atlas, const Quad& glyph) {
    BeginBatch(state, nullptr, &atlas);
    AddQuad(state, {.Color = BlendedColor(state), .ObjectId = state.ObjectId, .Style = Textured}, glyph, 0);
}

void PrimitiveBuffer::Clear() {
    // Both go together, as batches refer to vertices by their position in the list.
    m_vertices.clear();
    m_batches.clear();
}

// Starts or continues the batch for a filled shape, and returns a vertex with all that its corners
// have in common. It must run before the corners are added, since they count towards the last
// batch.
PrimitiveBuffer::Vertex PrimitiveBuffer::BeginFill(const DrawState& state) {
    BeginBatch(state, state.Texture.Get(), nullptr);
    Vertex pattern{.Color = BlendedColor(state), .ObjectId = state.ObjectId};
    if (state.Translucent)
        pattern.Color.Alpha /= 3;
    if (state.Texture) {
        // The image's alpha counts only when blending is on and the image has any.
        const bool hasAlpha = state.Blend == BlendModes::Blended && state.Texture->HasAlpha();
        pattern.Style = hasAlpha ? Textured : Textured | IgnoresTextureAlpha;
    }
    return pattern;
}

void PrimitiveBuffer::BeginBatch(const DrawState& state, const Image* texture, const GlyphAtlas* glyphs) {
    BatchState wanted{state.Projection, state.Clip, state.DepthTest, state.DepthWrite, texture, glyphs};
    // Only the last batch can be continued; joining an earlier one would change the order of
    // drawing. A change of layer always starts a new batch, which begins at the next vertex to be
    // added.
    if (m_batches.empty() || m_batches.back().Layer != state.Layer || !m_batches.back().State.Absorb(wanted))
        m_batches.push_back({std::move(wanted), state.Layer, static_cast<std::uint32_t>(m_vertices.size())});
}

void PrimitiveBuffer::AddVertex(const Vertex& vertex) {
    m_vertices.push_back(vertex);
    ++m_batches.back().VertexCount;
}

void PrimitiveBuffer::AddCorner(const DrawState& state, Vertex vertex, const Vector3f& point,
                                const Vector2f& coordinate) {
    vertex.Position = point * state.Transform;
    vertex.TextureCoordinate = coordinate;
    // Texture coordinates go through the state's transform, but those of a glyph are texels of the
    // atlas and must stay as they are, even if the state has a texture.
    if (state.Texture && !m_batches.back().State.Glyphs) {
        const Vector3f moved = Vector3f{coordinate.x, coordinate.y, 0} * state.TextureTransform;
        vertex.TextureCoordinate = {moved.x, moved.y};
    }
    AddVertex(vertex);
}

void PrimitiveBuffer::AddQuad(const DrawState& state, const Vertex& pattern, const Quad& quad, float z) {
    // Two triangles that share the diagonal from the top right to the bottom left corner.
    constexpr std::pair<bool, bool> Corners[] = {{false, false}, {true, false}, {false, true},
                                                 {true, false},  {true, true},  {false, true}};
    for (const auto& [right, bottom] : Corners)
        AddCorner(state, pattern, {right ? quad.To.x : quad.From.x, bottom ? quad.To.y : quad.From.y, z},
                  {right ? quad.TextureTo.x : quad.TextureFrom.x, bottom ? quad.TextureTo.y : quad.TextureFrom.y});
}

} // namespace UI::Support
