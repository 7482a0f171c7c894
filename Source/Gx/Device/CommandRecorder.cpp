/*
 * Translates the calls of a pass into commands, states, draws and instances in the command buffer.
 * Setters change only the recorder's own state, and data they are given is copied into the buffer.
 * Draw calls meet in `Record`, which commits a changed view and state, finds the open draw list or
 * starts one, and adds a draw or extends an equal one. Clears, uploads and copies are commands of
 * their own, so they end the open list. `Begin` must come before any recording, and again after
 * the buffer is cleared.
 */
#include "Gx/Device/CommandRecorder.h"

#include "Gx/Device/RenderMaterial.h"
#include "Gx/Device/Renderer.h"

#include <algorithm>
#include <cassert>

namespace UI::Gx {
namespace {

/// The block of "Common/View.glsl".
struct ViewConstants {
    // The order of the members is the layout of the shader's block, and the two pairs at the end
    // share one 16-byte row.
    Matrix4f View;
    Matrix4f Projection;
    Matrix4f ViewProjection;
    Matrix4f InverseView;
    Matrix4f InverseProjection;
    std::array<float, 2> ViewportOrigin;
    std::array<float, 2> ViewportSize;
};

// Integer texels cannot be filtered, so `SetTexture` samples such textures with `Nearest`, and
// `TargetsOf` marks them in the attachment.
bool IsInteger(const Texture& texture) {
    const TextureFormats format = texture.Description().Format;
    return format == TextureFormats::R32Unsigned || format == TextureFormats::R8Unsigned;
}

BufferRange WholeOf(const DeviceBuffer* buffer) {
    return buffer ? BufferRange{buffer->Handle(), 0, static_cast<std::uint32_t>(buffer->Size())} : BufferRange{};
}

PassTargets TargetsOf(const OutputDescription& output) {
    PassTargets targets;
    // This size lasts only if no texture is attached. It reaches to the far edges: a viewport that
    // starts at 10 and is 100 wide needs a width of 110.
    if (output.Viewport) {
        targets.Width = output.Viewport->Right();
        targets.Height = output.Viewport->Bottom();
    }
    const auto attach = [&](const Texture* texture) -> PassTargets::Attachment {
        if (!texture)
            return {};
        targets.Width = texture->Width();
        targets.Height = texture->Height();
        const bool hasLayers = texture->Description().Kind != TextureKinds::Single;
        assert(!hasLayers || (output.Layer >= 0 && output.Layer < texture->Description().Slices()));
        // A layer of -1 tells that the texture has none to choose from.
        return {texture->Handle(), hasLayers ? output.Layer : -1, IsInteger(*texture)};
    };
    targets.Depth = attach(output.Depth);
    std::ranges::transform(output.Colors, targets.Colors.begin(), attach);
    return targets;
}

} // namespace

void CommandRecorder::Begin(CommandBuffer& buffer, const OutputDescription& output) {
    m_buffer = &buffer;
    m_generation = buffer.m_generation;
    m_targets = TargetsOf(output);
    m_passViewport = output.Viewport.value_or(PixelRectangle{0, 0, m_targets.Width, m_targets.Height});
    // The clear is a command of its own, so it takes place even if the pass draws nothing.
    if (output.ClearColor || output.ClearDepth)
        Contents().Commands.emplace_back(
            ClearCommand{m_targets, output.ClearColor, output.ClearDepth,
                         output.ClearsViewportOnly ? std::optional(m_passViewport) : std::nullopt});

    // `ResetState` carries the viewport and the view constants over. They are dropped here first,
    // because a range from an earlier pass may point into data that is gone.
    m_state = {};
    NewDrawList();
    SetView(Matrix4f::Identity(), Matrix4f::Identity());
    ResetState();
}

CommandRecorder CommandRecorder::Branch() const {
    CommandRecorder branch = *this;
    // Without this the copy would share the open list with its source. Now the first draw of
    // either one after the other has drawn opens a new list, which keeps their order.
    branch.NewDrawList();
    return branch;
}

// No command is added yet. `CurrentList` opens the list at the next draw, so a list without draws
// is never recorded. The returned options let a caller restore them afterwards.
DrawListOptions CommandRecorder::NewDrawList(DrawListOptions options) {
    m_list.reset();
    return std::exchange(m_options, options);
}

void CommandRecorder::ResetState() {
    constexpr auto ViewSlot = static_cast<std::size_t>(ConstantSlots::View);
    // The old viewport is kept so that `SetViewport` below can compare with it, and has the view
    // constants written again only if the viewport really changes.
    PipelineState state{.Viewport = m_state.Viewport};
    state.Constants[ViewSlot] = m_state.Constants[ViewSlot];
    m_state = state;
    m_stateChanged = true;
    m_draw = {};
    m_objectMatrix = Matrix4f::Identity();
    SetViewport(m_passViewport);
}

void CommandRecorder::SetView(const Matrix4f& view, const Matrix4f& projection) {
    m_view = view;
    m_projection = projection;
    // The constants are written by the next draw, so several calls between two draws cost one
    // block.
    m_viewChanged = true;
}

void CommandRecorder::SetViewport(const PixelRectangle& viewport) {
    // The view constants contain the viewport too. The comparison must come before `Change`, which
    // overwrites the old value.
    m_viewChanged |= viewport != m_state.Viewport;
    Change(m_state.Viewport, viewport);
}

// The material belongs to the draw's key and not to the pipeline state, so a change of material
// stores no new state.
void CommandRecorder::SetMaterial(const RenderMaterial* material) {
    m_draw.MaterialConstants = material ? material->Constants().Handle() : 0;
    m_draw.MaterialPicture = material && material->Picture() ? material->Picture()->Handle() : 0;
    m_draw.MaterialSampler = material ? material->PictureSampler() : Samplers::Anisotropic;
}

void CommandRecorder::SetDepthMode(DepthModes mode, bool write) {
    Change(m_state.Depth.Mode, mode);
    Change(m_state.Depth.Write, write);
}

void CommandRecorder::SetDepthBias(float bias, float slopeBias) {
    Change(m_state.Depth.Bias, bias);
    Change(m_state.Depth.SlopeBias, slopeBias);
}

void CommandRecorder::SetTexture(int slot, const Texture* texture, Samplers sampler) {
    assert(slot >= 0 && slot < PipelineState::TextureSlotCount);
    PipelineState::TextureSlot binding;
    if (texture)
        binding = {texture->Handle(), IsInteger(*texture) ? Samplers::Nearest : sampler};
    Change(m_state.Textures[slot], binding);
}

void CommandRecorder::SetImage(const Texture* texture) {
    PipelineState::ImageSlot binding;
    if (texture)
        binding = {texture->Handle(), texture->Description().Format};
    Change(m_state.Image, binding);
}

void CommandRecorder::SetConstants(ConstantSlots slot, Bytes bytes) {
    // Material constants come in through `SetMaterial` instead.
    assert(slot != ConstantSlots::Material);
    SetData(m_state.Constants[static_cast<std::size_t>(slot)], bytes);
}

void CommandRecorder::SetConstantBuffer(ConstantSlots slot, const DeviceBuffer* buffer) {
    assert(slot != ConstantSlots::Material);
    Change(m_state.Constants[static_cast<std::size_t>(slot)], WholeOf(buffer));
}

void CommandRecorder::SetStorage(int slot, Bytes bytes) {
    assert(slot >= 0 && slot < PipelineState::StorageSlotCount);
    SetData(m_state.Storage[slot], bytes);
}

void CommandRecorder::SetStorageBuffer(int slot, const DeviceBuffer* buffer) {
    assert(slot >= 0 && slot < PipelineState::StorageSlotCount);
    Change(m_state.Storage[slot], WholeOf(buffer));
}

void CommandRecorder::SetObjectIdTexel(std::uint32_t idTextureWidth, std::uint32_t id) {
    // The id comes first, then the width. These 8 bytes fill a block of 16 once stored.
    SetConstants(ConstantSlots::Fragment, std::array{id, idTextureWidth});
}

void CommandRecorder::SetVertexBuffer(const VertexBuffer* buffer) {
    m_draw.Vertices = buffer ? VertexSource{WholeOf(buffer), buffer->Layout(), buffer->Stride()} : VertexSource{};
}

void CommandRecorder::SetVertices(const VertexLayout& layout, Bytes vertices) {
    // Every call stores another copy, even of the same vertices.
    m_draw.Vertices = {m_buffer->AddData(vertices), m_buffer->GetRenderer().GetLayout(layout), layout.Stride()};
}

void CommandRecorder::SetBufferData(const DeviceBuffer& buffer, Bytes bytes, std::size_t offset) {
    assert(offset + bytes.size() <= buffer.Size());
    // An empty upload adds no command, and so does not end the open draw list.
    if (bytes.empty())
        return;
    const BufferRange destination{buffer.Handle(), static_cast<std::uint32_t>(offset),
                                  static_cast<std::uint32_t>(bytes.size())};
    Contents().Commands.emplace_back(BufferUploadCommand{destination, m_buffer->AddData(bytes).Offset});
}

void CommandRecorder::Draw(Topologies topology, std::uint32_t vertexCount, std::uint32_t firstVertex) {
    // The sum is made in `std::size_t`, so that large values do not wrap around in 32 bits.
    assert((std::size_t{firstVertex} + vertexCount) * m_draw.Vertices.Stride <= m_draw.Vertices.Data.Size);
    Record(topology, 0, vertexCount, firstVertex, 1);
}

void CommandRecorder::DrawIndexed(Topologies topology, const IndexBuffer& indices, std::uint32_t count,
                                  std::uint32_t first) {
    assert(first + count <= indices.IndexCount());
    Record(topology, indices.Handle(), count, first, 1);
}

void CommandRecorder::DrawInstanced(Topologies topology, std::uint32_t vertexCount, std::uint32_t instanceCount) {
    // Merging would shift `gl_InstanceID`: after a draw of 3 copies, the next draw's copies would
    // count from 3 and not from 0.
    assert(!m_options.MergeInstances);
    Record(topology, 0, vertexCount, 0, instanceCount);
}

void CommandRecorder::DrawFullScreen() {
    // The vertex buffer stays unset afterwards, so a later draw that needs one must set it again.
    SetVertexBuffer(nullptr);
    Draw(Topologies::TriangleList, 3);
}

void CommandRecorder::GenerateMipmaps(const Texture& texture, int layer, const std::optional<PixelRectangle>& area) {
    assert(texture.Description().Kind != TextureKinds::Volume && layer < texture.Description().Slices());
    assert(!area || (area->Right() <= texture.Width() && area->Bottom() <= texture.Height()));
    Contents().Commands.emplace_back(MipmapCommand{texture.Handle(), texture.Description(), layer, area});
}

void CommandRecorder::CopyArea(const Texture& source, const PixelRectangle& area, const Texture& destination, int layer,
                               int level, const Vector2i& at) {
    const auto levelSize = [level](const Texture& texture) {
        // A width of 256 is 32 at level 3. A width of 4 would shift to 0, but no level is smaller
        // than 1.
        return std::pair(std::max(texture.Width() >> level, 1), std::max(texture.Height() >> level, 1));
    };
    [[maybe_unused]] const auto [sourceWidth, sourceHeight] = levelSize(source);
    [[maybe_unused]] const auto [destinationWidth, destinationHeight] = levelSize(destination);
    assert(source.Description().Kind == TextureKinds::Single &&
           source.Description().Format == destination.Description().Format);
    assert(level >= 0 && level < source.Description().WithMipLevelsResolved().MipLevels &&
           level < destination.Description().WithMipLevelsResolved().MipLevels);
    assert(area.Right() <= sourceWidth && area.Bottom() <= sourceHeight && at.x >= 0 && at.y >= 0 &&
           at.x + area.Width <= destinationWidth && at.y + area.Height <= destinationHeight && layer >= 0 &&
           layer < destination.Description().Slices());
    Contents().Commands.emplace_back(CopyCommand{source.Handle(), TextureKinds::Single, area, destination.Handle(),
                                                 destination.Description().Kind, layer, level, at});
}

void CommandRecorder::CopyTexels(const Texture& source, const DeviceBuffer& destination) {
    // The check counts the whole texture, so it must have a single mip level.
    assert(source.Description().MipLevels == 1 && source.Description().ByteSize() <= destination.Size());
    Contents().Commands.emplace_back(
        TexelCopyCommand{source.Handle(),
                         source.Description().Format,
                         {destination.Handle(), 0, static_cast<std::uint32_t>(destination.Size())}});
}

// Only part of the key is hashed. Keys that differ elsewhere may collide, and the map's comparison
// tells them apart.
std::size_t CommandRecorder::DrawKeyHash::operator()(const DrawKey& key) const {
    std::size_t hash = reinterpret_cast<std::uintptr_t>(key.Shaders);
    for (const std::uint32_t word : {key.State, key.MaterialConstants, key.Vertices.Data.Buffer, key.First})
        hash = hash * 1000003 + word;
    return hash;
}

CommandBuffer::Contents& CommandRecorder::Contents() const {
    // Fails when no pass is open, or when the buffer was cleared or submitted since `Begin`.
    assert(m_buffer && m_buffer->m_generation == m_generation);
    return *m_buffer->m_contents;
}

// Setting the same bytes again changes no state, so that the draws on both sides can still be merged.
void CommandRecorder::SetData(BufferRange& range, Bytes bytes) {
    constexpr std::size_t MostPadding = 15;
    // Only data in the command buffer, which has no buffer handle, can be compared. Stored sizes
    // are rounded up to 16: a record of 20 bytes has a range of 32, which lies within 20 + 15.
    const bool couldBeEqual = !range.Buffer && range.Size >= bytes.size() && range.Size <= bytes.size() + MostPadding;
    if (couldBeEqual && std::ranges::equal(bytes, std::span(Contents().Data).subspan(range.Offset, bytes.size())))
        return;
    range = m_buffer->AddData(bytes);
    m_stateChanged = true;
}

void CommandRecorder::CommitState() {
    // The view must come first, because writing its constants can set `m_stateChanged`, which the
    // second step then picks up.
    if (std::exchange(m_viewChanged, false)) {
        const PixelRectangle& viewport = m_state.Viewport;
        SetConstants(ConstantSlots::View,
                     ViewConstants{m_view,
                                   m_projection,
                                   m_view * m_projection,
                                   m_view.Inverted(),
                                   m_projection.Inverted(),
                                   {static_cast<float>(viewport.Left), static_cast<float>(viewport.Top)},
                                   {static_cast<float>(viewport.Width), static_cast<float>(viewport.Height)}});
    }
    if (std::exchange(m_stateChanged, false)) {
        // Later draws share this index until something changes. Going back to an earlier state
        // stores it again under a new index.
        m_draw.State = static_cast<std::uint32_t>(Contents().States.size());
        Contents().States.push_back(m_state);
    }
}

// Any other command closes a list, which keeps uploads, mipmaps and other recorders' passes in their order.
DrawListCommand& CommandRecorder::CurrentList() {
    std::vector<Command>& commands = Contents().Commands;
    // An empty `m_list` differs from every number, so this also holds for the first draw after
    // `NewDrawList`, and when there are no commands at all.
    if (m_list != commands.size() - 1) {
        m_list = commands.size();
        // The map's entries are draws of the former list, which must gain no more instances.
        m_drawsByKey.clear();
        commands.emplace_back(DrawListCommand{.Targets = m_targets,
                                              .FirstDraw = static_cast<std::uint32_t>(Contents().Draws.size()),
                                              .SortByState = m_options.SortByState});
    }
    return std::get<DrawListCommand>(commands.back());
}

std::uint32_t CommandRecorder::FindOrAddDraw(DrawListCommand& list) {
    std::vector<DrawCommand>& draws = Contents().Draws;
    const auto next = static_cast<std::uint32_t>(draws.size());
    if (m_options.MergeInstances) {
        // `draws.back()` belongs to this list only if the list has draws already.
        if (list.DrawCount > 0 && draws.back().Key == m_draw)
            return next - 1;
        if (m_options.SortByState) {
            // Where order does not matter, a match may lie anywhere in the list. Keys A, B, A give
            // two draws here, but three in a list that merges without sorting.
            const auto [entry, isNew] = m_drawsByKey.try_emplace(m_draw, next);
            if (!isNew)
                return entry->second;
        }
    }
    draws.push_back({.Key = m_draw});
    ++list.DrawCount;
    return next;
}

void CommandRecorder::Record(Topologies topology, DeviceHandle indices, std::uint32_t count, std::uint32_t first,
                             std::uint32_t instanceCount) {
    // Returning this early means that a draw without effect neither stores a state nor opens a
    // list.
    if (!m_draw.Shaders || count == 0 || instanceCount == 0 || m_state.Viewport.IsEmpty())
        return;
    // This sets `m_draw.State`, which is part of the key, so it must run before the search for an
    // equal draw.
    CommitState();
    m_draw.Topology = topology;
    m_draw.Indices = indices;
    m_draw.First = first;
    m_draw.Count = count;

    const std::uint32_t draw = FindOrAddDraw(CurrentList());
    CommandBuffer::Contents& contents = Contents();
    contents.Draws[draw].InstanceCount += instanceCount;
    // Each instance gets its own entry, even when all share one matrix. `GatherObjectMatrices`
    // sizes its block by the instance counts, so the entries of a draw must match its count
    // exactly.
    for (std::uint32_t instance = 0; instance < instanceCount; ++instance)
        contents.Instances.push_back({draw, m_objectMatrix});
}

} // namespace UI::Gx
