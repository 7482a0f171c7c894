#pragma once

#include "Core/Types/Color.h"
#include "Core/Types/Composite/Matrix4f.h"
#include "Core/Types/Composite/Vector2f.h"
#include "Core/Vocabulary.h"
#include "Primitives/PixelRectangle.h"

#include <optional>
#include <span>
#include <vector>

namespace UI::Support {

class GlyphAtlas;

/// The triangles, lines and texts that overlays, plots and widgets queue for a `Gx::PrimitiveRenderer`. Lower layers
/// are drawn first, and within a layer the order of adding holds. One thread at a time may use a buffer.
class PrimitiveBuffer final : public Core::ReferenceCounted {
public:
    enum class BlendModes { Opaque = 0, Blended = 1 };

    /// How one primitive is drawn. A point passes through `Transform`, `Projection` and then the recorder's view.
    struct DrawState {
        Matrix4f Transform;  ///< Applied as the primitive is added, so changing it costs no draw call.
        Matrix4f Projection; ///< See `Gx::PixelProjection`.
        std::optional<PixelRectangle> Clip;
        bool DepthTest = false;
        bool DepthWrite = false;
        float LineWidth = 1; ///< Pixels; never drawn thinner than 1.
        Core::Types::Color Color{255, 255, 255};
        Ref<const Image> Texture; ///< Tinted with the colour. Lines ignore it.
        Matrix4f TextureTransform;
        BlendModes Blend = BlendModes::Blended; ///< The edges of text are always blended.
        std::int32_t Layer = 0;
        std::uint32_t ObjectId = 0; ///< What the picking modes write.
        bool Translucent = false;   ///< Fills at a third of the colour's alpha.
        bool Dashed = false;        ///< For lines.
    };

    /// The bits of `Vertex::Style`, as in "Primitives/PrimitiveStyle.glsl".
    enum Styles : std::uint32_t { Textured = 1, IgnoresTextureAlpha = 2, Line = 4, Dashes = 8, FarSide = 16, End = 32 };

    /// Lines are triangles too, which the vertex shader widens, so that all kinds can share a draw call.
    struct Vertex {
        Vector3f Position;
        Vector3f OtherEnd;          ///< Of a line.
        Vector2f TextureCoordinate; ///< In texels for a glyph. A line has its width in x.
        Core::Types::Color Color;
        std::uint32_t ObjectId = 0;
        std::uint32_t Style = 0;
    };

    /// What the primitives of one draw call have in common.
    struct BatchState {
        Matrix4f Projection;
        std::optional<PixelRectangle> Clip;
        bool DepthTest = false;
        bool DepthWrite = false;
        Ref<const Image> Texture;
        Ref<const GlyphAtlas> Glyphs; ///< In place of a texture.

        /// Takes on the other's picture if the two can share a draw call, and says whether they can.
        bool Absorb(const BatchState& other);
    };

    struct Batch {
        BatchState State;
        std::int32_t Layer = 0;
        std::uint32_t FirstVertex = 0;
        std::uint32_t VertexCount = 0;
    };

    /// A rectangle with the part of a picture that it shows.
    struct Quad {
        Vector2f From;
        Vector2f To;
        Vector2f TextureFrom{0, 0};
        Vector2f TextureTo{1, 1};
    };

    /// Negative sizes reach to the left or top.
    void AddRectangle(const DrawState& state, float x, float y, float width, float height);
    void AddCenteredSquare(const DrawState& state, const Vector3f& center, float size);

    /// A rectangle that shows a region, in pixels, of the state's texture.
    void AddImageRegion(const DrawState& state, float x, float y, float width, float height, float sourceX,
                        float sourceY, float sourceWidth, float sourceHeight);

    /// `coordinates` is empty or holds one for each point.
    void AddTriangles(const DrawState& state, std::span<const Vector3f> points,
                      std::span<const Vector2f> coordinates = {});
    void AddTexturedFan(const DrawState& state, std::span<const Vector3f> points,
                        std::span<const Vector2f> coordinates);
    void AddTriangleFan(const DrawState& state, std::span<const Vector3f> points) { AddTexturedFan(state, points, {}); }

    void AddLine(const DrawState& state, const Vector3f& from, const Vector3f& to);

    /// One line for each pair of points.
    void AddLines(const DrawState& state, std::span<const Vector3f> points);
    void AddLineStrip(const DrawState& state, std::span<const Vector3f> points);
    void AddRectangleOutline(const DrawState& state, float x, float y, float width, float height);

    /// For `PrimitiveFont`.
    void AddGlyph(const DrawState& state, const GlyphAtlas& atlas, const Quad& glyph);

    bool IsEmpty() const { return m_vertices.empty(); }
    void Clear();

    std::span<const Vertex> Vertices() const { return m_vertices; }
    std::span<const Batch> Batches() const { return m_batches; }

private:
    Vertex BeginFill(const DrawState& state);
    void BeginBatch(const DrawState& state, const Image* texture, const GlyphAtlas* glyphs);
    void AddVertex(const Vertex& vertex);
    void AddCorner(const DrawState& state, Vertex vertex, const Vector3f& point, const Vector2f& coordinate);
    void AddQuad(const DrawState& state, const Vertex& pattern, const Quad& quad, float z);

    std::vector<Vertex> m_vertices;
    std::vector<Batch> m_batches;
};

} // namespace UI::Support
