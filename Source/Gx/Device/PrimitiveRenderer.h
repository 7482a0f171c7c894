#pragma once

#include "Gx/Device/TextureCache.h"
#include "Primitives/PrimitiveBuffer.h"

namespace UI::Gx {

class CommandRecorder;
class RenderResources;
struct Program;
struct RenderingContext;

/// Draws primitive buffers, in as few calls as their order allows. Needs the render lock.
class PrimitiveRenderer {
public:
    enum class Outputs {
        Colors,
        ObjectIds,    ///< Into an unsigned target.
        ObjectTexels, ///< Marks each id's texel of the recorder's image.
    };

    struct Options {
        Outputs Output = Outputs::Colors;
        std::uint32_t IdTextureWidth = 0;
    };

    /// The options that suit a context's render mode.
    static Options OptionsFor(const RenderingContext& context);

    explicit PrimitiveRenderer(RenderResources& resources);

    /// Records the primitives through the recorder's view and empties the buffer. The recorder's state is kept.
    void Render(CommandRecorder& recorder, Support::PrimitiveBuffer& buffer) { Render(recorder, buffer, {}); }
    void Render(CommandRecorder& recorder, Support::PrimitiveBuffer& buffer, const Options& options);

private:
    using Batch = Support::PrimitiveBuffer::Batch;

    void SortAndMerge(const Support::PrimitiveBuffer& buffer);
    void BindProgram(CommandRecorder& recorder, const Batch& batch, Outputs output);

    TextureCache m_textures;
    const Program* m_colorProgram;
    const Program* m_imageProgram;
    const Program* m_glyphProgram;
    const Program* m_idProgram;
    const Program* m_texelProgram;

    // Kept between frames for their storage.
    std::vector<const Batch*> m_order;
    std::vector<Batch> m_batches;
    std::vector<Support::PrimitiveBuffer::Vertex> m_vertices;
};

} // namespace UI::Gx
