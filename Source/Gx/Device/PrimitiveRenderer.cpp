/*
 * Draws the triangles gathered in a `PrimitiveBuffer`, either as colours or as object ids for
 * picking. `Render` has the batches sorted by layer and merged where their states allow it, which
 * copies them into `m_batches` and `m_vertices`, and then records one draw for each merged batch.
 * These members are reused from call to call, so the batches have to be empty again when `Render`
 * ends.
 */
#include "Gx/Device/PrimitiveRenderer.h"

#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/RenderResources.h"
#include "Primitives/RenderingContext.h"

#include <algorithm>
#include <cstddef>

namespace UI::Gx {
namespace {

using PrimitiveVertex = Support::PrimitiveBuffer::Vertex;

constexpr VertexLayout PrimitiveLayout = [] {
    using enum VertexLayout::Semantics;
    using enum VertexLayout::Formats;
    // Offsets follow the vertex struct by themselves, but a field that changes its type needs
    // another format here. The identifier is read as two integers, so that ids arrive exactly.
    return VertexLayout{sizeof(PrimitiveVertex),
                        {{Position, Float3, offsetof(PrimitiveVertex, Position)},
                         {SecondPoint, Float3, offsetof(PrimitiveVertex, OtherEnd)},
                         {TextureCoordinate, Float2, offsetof(PrimitiveVertex, TextureCoordinate)},
                         {Color, Color8, offsetof(PrimitiveVertex, Color)},
                         {Identifier, Unsigned2, offsetof(PrimitiveVertex, ObjectId)}}};
}();

} // namespace

PrimitiveRenderer::Options PrimitiveRenderer::OptionsFor(const RenderingContext& context) {
    switch (context.Mode) {
    case RenderModes::PickPoint:
    case RenderModes::PickDepth: return {Outputs::ObjectIds};
    // Only this mode hands over the width of the id texture.
    case RenderModes::PickRectangle: return {Outputs::ObjectTexels, context.IdTextureWidth};
    default: return {};
    }
}

// All five programs use the same vertex shader, which is why one layout serves every batch.
PrimitiveRenderer::PrimitiveRenderer(RenderResources& resources)
    : m_textures(resources.GetRenderer(), "Primitive Texture"),
      m_colorProgram(resources.Shaders().Get("PrimitiveVS", "UIColorFS")),
      m_imageProgram(resources.Shaders().Get("PrimitiveVS", "UITextureFS")),
      m_glyphProgram(resources.Shaders().Get("PrimitiveVS", "UIGlyphFS")),
      m_idProgram(resources.Shaders().Get("PrimitiveVS", "UISelectionFS")),
      m_texelProgram(resources.Shaders().Get("PrimitiveVS", "UISelectionFS", {"MULTI_SELECTION"})) {}

void PrimitiveRenderer::Render(CommandRecorder& recorder, Support::PrimitiveBuffer& buffer, const Options& options) {
    // Runs before the early return, so expired textures are released even when there is nothing to
    // draw.
    m_textures.ReleaseExpired();
    if (buffer.IsEmpty())
        return;
    SortAndMerge(buffer);
    // The vertices and states have been copied by now, so the buffer can be emptied before the
    // draws are recorded.
    buffer.Clear();

    CommandRecorder pass = recorder.Branch();
    pass.SetVertices(PrimitiveLayout, m_vertices);
    pass.SetDepthBias(0, 0);
    // Object ids have to replace what is in the target, as blending two ids would yield a third
    // that belongs to neither.
    pass.SetBlendState(options.Output == Outputs::Colors ? Blends::Over : Blends::Opaque);
    pass.SetObjectIdTexel(options.IdTextureWidth, 0);
    const std::optional<PixelRectangle> outerClip = recorder.Scissor();
    for (const Batch& batch : m_batches) {
        const auto& state = batch.State;
        BindProgram(pass, batch, options.Output);
        pass.SetObjectMatrix(state.Projection);
        pass.SetDepthMode(state.DepthTest ? DepthModes::LessOrEqual : DepthModes::Always, state.DepthWrite);
        // A batch's clip can narrow the outer one but not widen it. Without an outer clip it is
        // intersected with itself and so stays as it is.
        pass.SetScissor(state.Clip ? state.Clip->Intersection(outerClip.value_or(*state.Clip)) : outerClip);
        pass.Draw(Topologies::TriangleList, batch.VertexCount, batch.FirstVertex);
    }
    // `SortAndMerge` appends to this list, and a leftover entry could absorb the first batch of
    // the next call.
    m_batches.clear();
}

void PrimitiveRenderer::SortAndMerge(const Support::PrimitiveBuffer& buffer) {
    m_order.clear();
    for (const Batch& batch : buffer.Batches())
        m_order.push_back(&batch);
    // Within a layer the address decides, which keeps batches of one array in the order they were
    // recorded: A, B and C on layers 1, 0 and 1 become B, A, C.
    std::ranges::sort(m_order, {}, [](const Batch* batch) { return std::pair(batch->Layer, batch); });

    m_vertices.clear();
    for (const Batch* batch : m_order) {
        // Only neighbours in the sorted order can merge, so the drawing order stays the same.
        // Batches of 6 and 3 vertices that merge become one draw of 9, as their vertices are
        // appended one after the other.
        if (m_batches.empty() || !m_batches.back().State.Absorb(batch->State))
            m_batches.push_back({batch->State, batch->Layer, static_cast<std::uint32_t>(m_vertices.size())});
        const auto vertices = buffer.Vertices().subspan(batch->FirstVertex, batch->VertexCount);
        m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
        m_batches.back().VertexCount += batch->VertexCount;
    }
}

void PrimitiveRenderer::BindProgram(CommandRecorder& recorder, const Batch& batch, Outputs output) {
    // Picking comes first and binds no texture. For colours, glyphs take precedence over an image
    // if a state has both.
    if (output != Outputs::Colors) {
        recorder.SetProgram(output == Outputs::ObjectIds ? m_idProgram : m_texelProgram);
    } else if (batch.State.Glyphs) {
        recorder.SetProgram(m_glyphProgram);
        recorder.SetTexture(0, m_textures.GetGlyphTexture(*batch.State.Glyphs).Get());
    } else if (batch.State.Texture) {
        recorder.SetProgram(m_imageProgram);
        recorder.SetTexture(0, m_textures.GetImageTexture(*batch.State.Texture).Get());
    } else {
        recorder.SetProgram(m_colorProgram);
    }
}

} // namespace UI::Gx
