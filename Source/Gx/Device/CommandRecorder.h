#pragma once

#include "Gx/Device/CommandBuffer.h"
#include "Gx/Device/VertexLayout.h"

#include <unordered_map>

namespace UI::Gx {

class RenderMaterial;

/// Where a pass draws. The targets have one size; with none at all, `Viewport` gives the size.
struct OutputDescription {
    std::array<const Texture*, PassTargets::MaxColors> Colors{};
    int Layer = 0; ///< Of the targets that have layers. In a cube array it is 6 × cube + face.
    const Texture* Depth = nullptr;
    std::optional<std::array<float, 4>> ClearColor; ///< Linear, for all colour targets. Without it they are kept.
    std::optional<float> ClearDepth;                ///< 1 is the far plane.
    std::optional<PixelRectangle> Viewport;         ///< The whole target when not given.
    bool ClearsViewportOnly = false;                ///< Keeps the rest of the targets as they are.
};

struct DrawListOptions {
    bool SortByState = false;    ///< Draws may change places, so the list should be opaque and depth-tested.
    bool MergeInstances = false; ///< Draws that differ only in their object matrix become one call.
};

/// Records passes into a command buffer. It holds a draw state, which every draw takes as it is at that moment.
/// Needs the render lock. `Docs/Rendering.md` shows a whole pass.
class CommandRecorder {
public:
    CommandRecorder() = default;
    CommandRecorder(CommandBuffer& buffer, const OutputDescription& output) { Begin(buffer, output); }

    /// Starts a pass with the default state and identity for the view. The pass ends with `End`, the next `Begin` or
    /// the recorder, and before the buffer is submitted.
    void Begin(CommandBuffer& buffer, const OutputDescription& output);
    void End() { m_buffer = nullptr; }

    /// A second recorder for this pass that starts from the present state, with a plain list. What it changes is not
    /// seen here, and the draws of both keep the order in which they were made.
    CommandRecorder Branch() const;

    /// Starts a list of draws that are sorted and merged only among themselves. Returns the previous list's options.
    DrawListOptions NewDrawList(DrawListOptions options = {});

    /// Back to no program, buffers, textures, material or constants, no depth test, no blending, no scissor, the
    /// identity as object matrix, and the viewport of `Begin`. The view stays.
    void ResetState();

    /// The matrices of "Common/View.glsl".
    void SetView(const Matrix4f& view, const Matrix4f& projection);
    const Matrix4f& View() const { return m_view; }
    const Matrix4f& Projection() const { return m_projection; }

    void SetViewport(const PixelRectangle& viewport);
    const PixelRectangle& Viewport() const { return m_state.Viewport; }
    void SetScissor(const std::optional<PixelRectangle>& scissor) { Change(m_state.Scissor, scissor); }
    const std::optional<PixelRectangle>& Scissor() const { return m_state.Scissor; }

    /// With a null program, draws are left out.
    void SetProgram(const Program* program) { m_draw.Shaders = program; }
    void SetObjectMatrix(const Matrix4f& matrix) { m_objectMatrix = matrix; }
    void SetMaterial(const RenderMaterial* material);

    void SetDepthMode(DepthModes mode, bool write);
    void SetDepthBias(float bias, float slopeBias);
    void SetBlendState(const BlendState& blend) { Change(m_state.Blend, blend); }

    /// Slots count from 0 and are the `binding` of the shader's sampler. A null texture reads as opaque black.
    void SetTexture(int slot, const Texture* texture, Samplers sampler = Samplers::Linear);
    void ClearTextures() { Change(m_state.Textures, {}); }

    /// The texture that fragment shaders write with `imageStore`, at binding 0.
    void SetImage(const Texture* texture);

    /// Fills a uniform block with a copy of a record that is laid out as `std140`, or with a buffer.
    void SetConstants(ConstantSlots slot, Bytes bytes);
    void SetConstantBuffer(ConstantSlots slot, const DeviceBuffer* buffer);

    /// Fills a `readonly buffer` block with a copy of records that are laid out as `std430`, or with a buffer.
    void SetStorage(int slot, Bytes bytes);
    void SetStorageBuffer(int slot, const DeviceBuffer* buffer);

    /// The fragment constants of "Common/Picking.glsl": the id that the following draws write, or whose texel they
    /// mark.
    void SetObjectId(std::uint32_t id) { SetObjectIdTexel(0, id); }
    void SetObjectIdTexel(std::uint32_t idTextureWidth, std::uint32_t id);

    /// Draws from a buffer. With null, the vertex shader has only `gl_VertexID`.
    void SetVertexBuffer(const VertexBuffer* buffer);

    /// Draws from a copy of vertices that are made anew each time.
    void SetVertices(const VertexLayout& layout, Bytes vertices);

    /// Writes a copy of the bytes into a dynamic buffer, between the draws before and after this call.
    void SetBufferData(const DeviceBuffer& buffer, Bytes bytes, std::size_t offset = 0);
    void SetVertexBufferData(const VertexBuffer& buffer, Bytes vertices) { SetBufferData(buffer, vertices); }

    void Draw(Topologies topology, std::uint32_t vertexCount, std::uint32_t firstVertex = 0);
    void DrawIndexed(Topologies topology, const IndexBuffer& indices, std::uint32_t count, std::uint32_t first = 0);

    /// One call whose copies tell themselves apart by `gl_InstanceID`. Not for a list that merges instances.
    void DrawInstanced(Topologies topology, std::uint32_t vertexCount, std::uint32_t instanceCount);

    /// The triangle of "ScreenspaceVS" that covers the viewport.
    void DrawFullScreen();

    /// Fills the smaller mip levels of one layer from its level 0. With an area, only the part of each level that
    /// shrinks from it; it must start and end on multiples of the size that the smallest level halves it by.
    void GenerateMipmaps(const Texture& texture, int layer = 0, const std::optional<PixelRectangle>& area = {});

    /// Copies an area of a single texture into one layer of a texture of the same format, where `at` is its top left
    /// corner, after the draws before this call. The area is in texels of the mip level, which both textures have.
    void CopyArea(const Texture& source, const PixelRectangle& area, const Texture& destination, int layer,
                  int level = 0, const Vector2i& at = {});

    /// Copies the texels of level 0, layer after layer, into the start of a buffer that can hold them, after the draws
    /// before this call. A shader may then read them as constants.
    void CopyTexels(const Texture& source, const DeviceBuffer& destination);

    CommandBuffer& GetCommandBuffer() const { return *m_buffer; }

private:
    struct DrawKeyHash {
        std::size_t operator()(const DrawKey& key) const;
    };

    template <typename Value>
    void Change(Value& field, const std::type_identity_t<Value>& value) {
        if (field == value)
            return;
        field = value;
        m_stateChanged = true;
    }

    CommandBuffer::Contents& Contents() const;
    void SetData(BufferRange& range, Bytes bytes);
    void CommitState();
    DrawListCommand& CurrentList();
    std::uint32_t FindOrAddDraw(DrawListCommand& list);
    void Record(Topologies topology, DeviceHandle indices, std::uint32_t count, std::uint32_t first,
                std::uint32_t instanceCount);

    CommandBuffer* m_buffer = nullptr;
    std::uint32_t m_generation = 0;
    PassTargets m_targets;
    PixelRectangle m_passViewport;

    DrawListOptions m_options;
    std::optional<std::size_t> m_list; ///< The open list's place among the commands.
    std::unordered_map<DrawKey, std::uint32_t, DrawKeyHash> m_drawsByKey;

    PipelineState m_state;
    DrawKey m_draw;
    Matrix4f m_objectMatrix;
    Matrix4f m_view;
    Matrix4f m_projection;
    bool m_stateChanged = true;
    bool m_viewChanged = true;
};

} // namespace UI::Gx
