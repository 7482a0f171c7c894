#pragma once

#include "Gx/Device/CommandBuffer.h"

#include <epoxy/gl.h>

namespace UI::Gx {

class OpenGLRenderer;

/// Turns a command buffer into OpenGL calls, and makes only those that change something.
class OpenGLExecutor {
public:
    /// The two buffers of every vertex array.
    static constexpr GLuint VertexBinding = 0;
    static constexpr GLuint InstanceBinding = 1;

    explicit OpenGLExecutor(OpenGLRenderer& renderer);

    void Execute(const CommandBuffer::Contents& contents);

private:
    void Run(const DrawListCommand& list);
    void Run(const ClearCommand& clear);
    void Run(const BufferUploadCommand& upload);
    void Run(const MipmapCommand& mipmaps);
    void Run(const CopyCommand& copy);
    void Run(const TexelCopyCommand& copy);

    bool BindTargets(const PassTargets& targets);
    void ApplyState(const PipelineState& state);
    void ApplyBindings(const PipelineState& state);
    void BindRange(GLenum target, GLuint slot, const BufferRange& range) const;
    void BindGeometry(const DrawKey& key);
    void Draw(const DrawCommand& draw);

    /// Whether a member of the state differs from what the context has.
    bool Changes(const PipelineState& state, auto member) const {
        return !m_state || state.*member != m_state->*member;
    }

    OpenGLRenderer& m_renderer;
    GLuint m_dataBuffer = 0;
    GLuint m_framebuffer = 0;
    std::array<GLuint, 2> m_mipmapFramebuffers{};
    GLuint m_emptyLayout = 0;
    std::array<GLuint, 6> m_samplers{};

    // What the context has now. It is forgotten between command buffers, since objects come and go there.
    const CommandBuffer::Contents* m_contents = nullptr;
    const PipelineState* m_state = nullptr;
    const DrawKey* m_draw = nullptr;
    std::optional<PassTargets> m_targets;
    bool m_targetsAreComplete = false;
};

} // namespace UI::Gx
