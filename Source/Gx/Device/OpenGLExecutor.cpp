/*
 * Replays a recorded command buffer as OpenGL calls. Execute uploads the buffer's data in one
 * piece and then runs the commands in order, each through the Run overload for its type. Draws
 * pass through BindTargets, ApplyState and Draw, which compare with the targets, state and draw
 * applied last and issue only what differs. That memory is valid only while nothing else changes
 * the same OpenGL state, so a command that does so behind its back must reset m_state. Buffer
 * ranges without a buffer of their own refer to the uploaded data.
 */
#include "Gx/Device/OpenGLExecutor.h"

#include "Gx/Device/OpenGLFormats.h"
#include "Gx/Device/OpenGLRenderer.h"

#include <algorithm>

namespace UI::Gx {
namespace {

// The first unit after those of the pipeline state, so that binding the state's textures never
// disturbs the material's picture.
constexpr GLuint MaterialPictureUnit = PipelineState::TextureSlotCount;
constexpr float Anisotropy = 8;

struct SamplerSettings {
    GLint Minification;
    GLint Magnification;
    GLint Wrapping;
};

// In the order of their enumerations.
constexpr SamplerSettings SamplerTable[] = {
    {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE},    // Linear
    {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT},           // LinearRepeat
    {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_CLAMP_TO_BORDER},  // LinearBorder
    {GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE}, // Nearest
    {GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT},           // Anisotropic
    {GL_LINEAR_MIPMAP_LINEAR, GL_NEAREST, GL_REPEAT},          // Cells
};
constexpr GLenum BlendFactorTable[] = {GL_ZERO,
                                       GL_ONE,
                                       GL_SRC_COLOR,
                                       GL_ONE_MINUS_SRC_COLOR,
                                       GL_SRC_ALPHA,
                                       GL_ONE_MINUS_SRC_ALPHA,
                                       GL_DST_ALPHA,
                                       GL_ONE_MINUS_DST_ALPHA,
                                       GL_DST_COLOR,
                                       GL_ONE_MINUS_DST_COLOR,
                                       GL_SRC_ALPHA_SATURATE};
constexpr GLenum DepthFunctionTable[] = {GL_ALWAYS, GL_ALWAYS, GL_LESS, GL_LEQUAL};
constexpr GLenum TopologyTable[] = {GL_POINTS, GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_LINES};

// The enumerator is the row, so a table must keep the order of its enumeration.
const auto& LookUp(const auto& table, auto enumerator) {
    return table[static_cast<std::size_t>(enumerator)];
}

void SetEnabled(GLenum capability, bool enabled) {
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

// An attachment without a texture detaches whatever was at the point, as its handle is 0.
void Attach(GLuint framebuffer, GLenum point, const PassTargets::Attachment& attachment, int level = 0) {
    if (attachment.Slice < 0)
        glNamedFramebufferTexture(framebuffer, point, attachment.Texture, level);
    else
        glNamedFramebufferTextureLayer(framebuffer, point, attachment.Texture, level, attachment.Slice);
}

// The test is off only for Always without writing. Always with writing keeps it on with a
// comparison that passes everything.
void ApplyDepth(const PipelineState::DepthState& depth) {
    // OpenGL writes no depth while the test is off.
    SetEnabled(GL_DEPTH_TEST, depth.Mode != DepthModes::Always || depth.Write);
    glDepthFunc(LookUp(DepthFunctionTable, depth.Mode));
    glDepthMask(depth.Write);
    SetEnabled(GL_POLYGON_OFFSET_FILL, depth.Bias != 0 || depth.SlopeBias != 0);
    glPolygonOffset(depth.SlopeBias, depth.Bias);
}

void ApplyBlend(const BlendState& blend) {
    SetEnabled(GL_BLEND, blend != Blends::Opaque);
    glBlendFuncSeparate(LookUp(BlendFactorTable, blend.SourceColor), LookUp(BlendFactorTable, blend.DestinationColor),
                        LookUp(BlendFactorTable, blend.SourceAlpha), LookUp(BlendFactorTable, blend.DestinationAlpha));
}

/// A software renderer takes many times longer over an anisotropic sample than over a plain one.
bool FiltersAnisotropically(const RenderLock& context) {
    // "llvmpipe" is Mesa's software rasterizer.
    return context.DeviceName().find("llvmpipe") == std::string::npos &&
           epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic");
}

} // namespace

// Creates the objects that all command buffers share, so the OpenGL context must be current.
// Storage for the data buffer comes later, with each Execute.
OpenGLExecutor::OpenGLExecutor(OpenGLRenderer& renderer) : m_renderer(renderer), m_emptyLayout(renderer.GetLayout({})) {
    glCreateBuffers(1, &m_dataBuffer);
    glCreateFramebuffers(1, &m_framebuffer);
    glCreateFramebuffers(m_mipmapFramebuffers.size(), m_mipmapFramebuffers.data());

    // A new sampler without a row in the table fails here instead of reading past its end.
    static_assert(std::size(SamplerTable) == std::tuple_size_v<decltype(m_samplers)>);
    glCreateSamplers(m_samplers.size(), m_samplers.data());
    for (std::size_t index = 0; index < m_samplers.size(); ++index) {
        glSamplerParameteri(m_samplers[index], GL_TEXTURE_MIN_FILTER, SamplerTable[index].Minification);
        glSamplerParameteri(m_samplers[index], GL_TEXTURE_MAG_FILTER, SamplerTable[index].Magnification);
        for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
            glSamplerParameteri(m_samplers[index], axis, SamplerTable[index].Wrapping);
    }
    if (FiltersAnisotropically(renderer.Lock()))
        glSamplerParameterf(LookUp(m_samplers, Samplers::Anisotropic), GL_TEXTURE_MAX_ANISOTROPY_EXT, Anisotropy);
}

void OpenGLExecutor::Execute(const CommandBuffer::Contents& contents) {
    // The remembered state and draw are pointers into the contents of the previous buffer. They
    // must go before the first command, as new contents could lie at the same addresses with other
    // values.
    m_contents = &contents;
    m_state = nullptr;
    m_draw = nullptr;
    m_targets.reset();

    // Giving the whole buffer anew lets the driver go on with the old contents instead of waiting for them.
    glNamedBufferData(m_dataBuffer, contents.Data.size(), contents.Data.data(), GL_STREAM_DRAW);
    // Colours written to an sRGB target are encoded from linear values; targets of other formats
    // take them unchanged.
    glEnable(GL_FRAMEBUFFER_SRGB);
    for (const Command& command : contents.Commands)
        std::visit([this](const auto& step) { Run(step); }, command);
}

void OpenGLExecutor::Run(const DrawListCommand& list) {
    if (!BindTargets(list.Targets))
        return;

    bool storedImage = false;
    for (const DrawCommand& draw : std::span(m_contents->Draws).subspan(list.FirstDraw, list.DrawCount)) {
        // Draw dereferences the handle, so a program without one is prepared first. If that fails,
        // the draw is left out before it touches any remembered state, and the rest of the list
        // goes on.
        if (!draw.Key.Shaders->Handle.value_or(0) && !m_renderer.Prepare(*draw.Key.Shaders))
            continue;
        ApplyState(m_contents->States[draw.Key.State]);
        Draw(draw);
        storedImage |= m_state->Image.Texture != 0;
    }
    // Image stores are not ordered with later reads by themselves. The barrier comes after the
    // whole list, so draws within one list get no such ordering from it.
    if (storedImage)
        glMemoryBarrier(GL_ALL_BARRIER_BITS);
}

void OpenGLExecutor::Run(const ClearCommand& clear) {
    if (!BindTargets(clear.Targets))
        return;
    // Clears obey the scissor, so one left by an earlier draw must go when the whole target is
    // meant.
    SetEnabled(GL_SCISSOR_TEST, clear.Area.has_value());
    // OpenGL rejects a negative size and would keep the old rectangle; as 0 it clears nothing.
    if (const auto& area = clear.Area)
        glScissor(area->Left, area->Top, std::max(area->Width, 0), std::max(area->Height, 0));
    // A depth clear obeys the depth mask, which the last draw may have turned off. Scissor and
    // mask now differ from the remembered state, hence the reset.
    glDepthMask(GL_TRUE);
    m_state = nullptr;

    for (int index = 0; clear.Color && index < PassTargets::MaxColors; ++index) {
        const PassTargets::Attachment& target = clear.Targets.Colors[index];
        // BindTargets puts colour target i into draw buffer i, so the index serves for both. An
        // integer target takes the first component as its value and zeros for the others: 7 gives
        // {7, 0, 0, 0}.
        if (target.IsInteger)
            glClearBufferuiv(GL_COLOR, index, std::array<GLuint, 4>{static_cast<GLuint>(clear.Color->front())}.data());
        else if (target.Texture)
            glClearBufferfv(GL_COLOR, index, clear.Color->data());
    }
    if (clear.Depth && clear.Targets.Depth.Texture)
        glClearBufferfv(GL_DEPTH, 0, &*clear.Depth);
}

void OpenGLExecutor::Run(const BufferUploadCommand& upload) {
    // The bytes are already on the device, since Execute uploaded them with the rest of the data.
    // The copy thus keeps its place between the draws before and after it.
    glCopyNamedBufferSubData(m_dataBuffer, upload.Destination.Buffer, upload.DataOffset, upload.Destination.Offset,
                             upload.Destination.Size);
}

// Downsampling a level by half with a linear blit is the box filter that a driver would use, and it leaves the other
// layers alone.
void OpenGLExecutor::Run(const MipmapCommand& mipmaps) {
    const TextureDescription& description = mipmaps.Description;
    const PassTargets::Attachment image{mipmaps.Texture, description.Kind == TextureKinds::Single ? -1 : mipmaps.Slice};
    const PixelRectangle whole = mipmaps.Area.value_or(PixelRectangle{0, 0, description.Width, description.Height});
    // An area at left 4 with width 5 becomes left 2, width 2 at level 1 and left 1, width 1 at
    // level 2. From level 3 on the width would be 0 and is held at 1.
    const auto shrink = [&whole](int level) {
        return PixelRectangle{whole.Left >> level, whole.Top >> level, std::max(whole.Width >> level, 1),
                              std::max(whole.Height >> level, 1)};
    };
    const auto [source, destination] = m_mipmapFramebuffers;

    // Blits obey the scissor too. The framebuffers are addressed by name, so the bound one stays
    // and m_targets remains valid.
    glDisable(GL_SCISSOR_TEST);
    m_state = nullptr;
    // Each level is made from the one before it, so the order matters and level 0 must be
    // complete.
    for (int level = 1; level < description.MipLevels; ++level) {
        Attach(source, GL_COLOR_ATTACHMENT0, image, level - 1);
        Attach(destination, GL_COLOR_ATTACHMENT0, image, level);
        const PixelRectangle from = shrink(level - 1);
        const PixelRectangle to = shrink(level);
        glBlitNamedFramebuffer(source, destination, from.Left, from.Top, from.Right(), from.Bottom(), to.Left, to.Top,
                               to.Right(), to.Bottom(), GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    // A texture that is still attached to an unbound framebuffer keeps its memory after it is
    // deleted.
    for (const GLuint framebuffer : m_mipmapFramebuffers)
        Attach(framebuffer, GL_COLOR_ATTACHMENT0, {});
}

void OpenGLExecutor::Run(const CopyCommand& copy) {
    const PixelRectangle& area = copy.Area;
    // Copies raw texels from layer 0 of the source, without drawing, so no remembered state is
    // affected.
    glCopyImageSubData(copy.Source, GetOpenGLTarget(copy.SourceKind), copy.Level, area.Left, area.Top, 0,
                       copy.Destination, GetOpenGLTarget(copy.DestinationKind), copy.Level, copy.At.x, copy.At.y,
                       copy.Slice, area.Width, area.Height, 1);
}

// Into a pixel buffer, so that the device does the copy in its own time.
void OpenGLExecutor::Run(const TexelCopyCommand& copy) {
    const OpenGLFormat& format = GetOpenGLFormat(copy.Format);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, copy.Destination.Buffer);
    // While a pack buffer is bound, the last argument is an offset into it and not an address.
    glGetTextureImage(copy.Source, 0, format.Channels, format.Type, static_cast<GLsizei>(copy.Destination.Size),
                      reinterpret_cast<void*>(static_cast<std::uintptr_t>(copy.Destination.Offset)));
    // Left bound, it would turn the address of any later read into client memory into an offset.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}

// Returns whether the targets can be drawn into. The answer is kept with them, so commands in a
// row with the same broken targets are skipped after a single report.
bool OpenGLExecutor::BindTargets(const PassTargets& targets) {
    if (m_targets == targets)
        return m_targetsAreComplete;
    m_targets = targets;

    std::array<GLenum, PassTargets::MaxColors> drawBuffers{};
    GLsizei drawBufferCount = 0;
    for (int index = 0; index < PassTargets::MaxColors; ++index) {
        Attach(m_framebuffer, GL_COLOR_ATTACHMENT0 + index, targets.Colors[index]);
        if (targets.Colors[index].Texture) {
            // Gaps stay 0, which is GL_NONE: colours 0 and 2 give {0th, none, 2nd} and a count of
            // 3, so shader outputs keep their numbers.
            drawBuffers[index] = GL_COLOR_ATTACHMENT0 + index;
            drawBufferCount = index + 1;
        }
    }
    Attach(m_framebuffer, GL_DEPTH_ATTACHMENT, targets.Depth);
    // At least one entry is passed, so a pass with depth alone gets a single GL_NONE.
    glNamedFramebufferDrawBuffers(m_framebuffer, std::max(drawBufferCount, 1), drawBuffers.data());
    // OpenGL uses this size when nothing is attached, which lets a pass without targets run, such
    // as one that only writes an image.
    glNamedFramebufferParameteri(m_framebuffer, GL_FRAMEBUFFER_DEFAULT_WIDTH, targets.Width);
    glNamedFramebufferParameteri(m_framebuffer, GL_FRAMEBUFFER_DEFAULT_HEIGHT, targets.Height);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);

    // A pass whose only target could not be made has no size; that failure has been reported already.
    const bool hasSize = targets.Width > 0 && targets.Height > 0;
    m_targetsAreComplete = hasSize && glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (hasSize && !m_targetsAreComplete)
        m_renderer.ReportFailure("pass", "Output", "The device cannot draw into these targets.");
    return m_targetsAreComplete;
}

void OpenGLExecutor::ApplyState(const PipelineState& state) {
    // Draws with the same state index share one object, so comparing addresses settles the common
    // case.
    if (&state == m_state)
        return;
    if (Changes(state, &PipelineState::Viewport))
        glViewport(state.Viewport.Left, state.Viewport.Top, state.Viewport.Width, state.Viewport.Height);
    if (Changes(state, &PipelineState::Scissor)) {
        SetEnabled(GL_SCISSOR_TEST, state.Scissor.has_value());
        if (const auto& area = state.Scissor)
            glScissor(area->Left, area->Top, std::max(area->Width, 0), std::max(area->Height, 0));
    }
    if (Changes(state, &PipelineState::Depth))
        ApplyDepth(state.Depth);
    if (Changes(state, &PipelineState::Blend))
        ApplyBlend(state.Blend);
    ApplyBindings(state);
    // Set last, because the comparisons above and in ApplyBindings need the previous state.
    m_state = &state;
}

void OpenGLExecutor::ApplyBindings(const PipelineState& state) {
    // Constants are compared slot by slot, so changing one block does not bind the others again.
    // Storage and textures below are bound as whole sets.
    for (GLuint slot = 0; slot < state.Constants.size(); ++slot)
        if (!m_state || state.Constants[slot] != m_state->Constants[slot])
            BindRange(GL_UNIFORM_BUFFER, slot, state.Constants[slot]);
    if (Changes(state, &PipelineState::Storage))
        for (GLuint slot = 0; slot < state.Storage.size(); ++slot)
            BindRange(GL_SHADER_STORAGE_BUFFER, slot, state.Storage[slot]);

    if (Changes(state, &PipelineState::Textures)) {
        std::array<GLuint, PipelineState::TextureSlotCount> textures;
        std::array<GLuint, PipelineState::TextureSlotCount> samplers;
        for (std::size_t slot = 0; slot < textures.size(); ++slot) {
            textures[slot] = state.Textures[slot].Texture;
            samplers[slot] = LookUp(m_samplers, state.Textures[slot].Sampler);
        }
        // Each texture goes to the target of its own kind, and a handle of 0 empties its unit. The
        // sampler objects override the filtering and wrapping stored in the textures.
        glBindTextures(0, textures.size(), textures.data());
        glBindSamplers(0, samplers.size(), samplers.data());
    }
    // Binds level 0 with all of its layers to image unit 0.
    if (Changes(state, &PipelineState::Image))
        glBindImageTexture(0, state.Image.Texture, 0, GL_TRUE, 0, GL_READ_WRITE,
                           GetOpenGLFormat(state.Image.Format).Internal);
}

void OpenGLExecutor::BindRange(GLenum target, GLuint slot, const BufferRange& range) const {
    // OpenGL rejects a range of size 0, so an empty one unbinds the slot.
    if (range.Size == 0)
        glBindBufferBase(target, slot, 0);
    else
        glBindBufferRange(target, slot, range.Buffer ? range.Buffer : m_dataBuffer, range.Offset, range.Size);
}

void OpenGLExecutor::BindGeometry(const DrawKey& key) {
    const VertexSource& vertices = key.Vertices;
    // True also when there is no previous draw, which is what guards the uses of m_draw further
    // down.
    const bool isNewLayout = !m_draw || vertices.Layout != m_draw->Vertices.Layout;
    if (isNewLayout) {
        // OpenGL's core profile draws nothing without a vertex array, so a draw without vertices,
        // which makes them up in its shader, binds an empty one.
        glBindVertexArray(vertices.Layout ? vertices.Layout : m_emptyLayout);
        // Buffer bindings belong to the vertex array, and this one may still hold the matrix
        // offset of an earlier command buffer.
        glBindVertexBuffer(InstanceBinding, m_dataBuffer, m_contents->ObjectMatrices, sizeof(Matrix4f));
    }
    if (vertices.Layout && (isNewLayout || vertices != m_draw->Vertices))
        glBindVertexBuffer(VertexBinding, vertices.Data.Buffer ? vertices.Data.Buffer : m_dataBuffer,
                           vertices.Data.Offset, vertices.Stride);
    // The index buffer is part of the vertex array as well, so a new layout needs it again even
    // when the buffer is the same.
    if (key.Indices && (isNewLayout || key.Indices != m_draw->Indices))
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, key.Indices);
}

void OpenGLExecutor::Draw(const DrawCommand& draw) {
    const DrawKey& key = draw.Key;
    if (!m_draw || key.Shaders != m_draw->Shaders)
        glUseProgram(*key.Shaders->Handle);
    if (!m_draw || key.MaterialConstants != m_draw->MaterialConstants)
        glBindBufferBase(GL_UNIFORM_BUFFER, static_cast<GLuint>(ConstantSlots::Material), key.MaterialConstants);
    if (!m_draw || key.MaterialPicture != m_draw->MaterialPicture)
        glBindTextureUnit(MaterialPictureUnit, key.MaterialPicture);
    if (!m_draw || key.MaterialSampler != m_draw->MaterialSampler)
        glBindSampler(MaterialPictureUnit, LookUp(m_samplers, key.MaterialSampler));
    BindGeometry(key);
    // Set after BindGeometry, which still compares with the previous draw. The key lies in the
    // contents' draws and outlasts the loop.
    m_draw = &key;

    const GLenum topology = LookUp(TopologyTable, key.Topology);
    // The index offset is in bytes: First = 6 starts at byte 24. FirstInstance shifts the object
    // matrices, so 5 with three instances reads matrices 5 to 7.
    if (key.Indices)
        glDrawElementsInstancedBaseInstance(topology, key.Count, GL_UNSIGNED_INT,
                                            reinterpret_cast<const void*>(key.First * sizeof(std::uint32_t)),
                                            draw.InstanceCount, draw.FirstInstance);
    else
        glDrawArraysInstancedBaseInstance(topology, key.First, key.Count, draw.InstanceCount, draw.FirstInstance);
    ++m_renderer.m_counters.DrawCalls;
}

} // namespace UI::Gx
