#pragma once

#include "Core/Types/Composite/Matrix4f.h"
#include "Gx/Device/Commands.h"
#include "Gx/Device/DeviceBuffer.h"

namespace Platform::Graphics {
class SwapChain;
}

namespace UI::Gx {

class Renderer;

/// Recorded work for the device, from `Renderer::AcquireCommandBuffer`. A `CommandRecorder` fills it. All of its life
/// passes under one hold of the render lock.
class CommandBuffer {
public:
    /// The storage, which goes back to the renderer's pool so that a steady frame allocates nothing.
    struct Contents {
        struct Instance {
            std::uint32_t Draw;
            Matrix4f ObjectMatrix;
        };

        std::vector<Command> Commands;
        std::vector<PipelineState> States;
        std::vector<DrawCommand> Draws;
        std::vector<Instance> Instances;  ///< In the order of recording.
        std::vector<std::byte> Data;      ///< Constants, vertices and uploads.
        std::uint32_t ObjectMatrices = 0; ///< Where submitting has put the instances' matrices in `Data`.

        void Clear();
    };

    CommandBuffer(Renderer& renderer, std::unique_ptr<Contents> contents);
    CommandBuffer(CommandBuffer&&) = default;

    /// Drops what was not submitted.
    ~CommandBuffer();

    /// Executes the commands, presents the window if one is set, and leaves the buffer empty for further passes.
    void Submit();

    /// Drops the recorded commands.
    void Clear();

    /// Sets the window that the next `Submit` presents.
    void SetWindow(Platform::Graphics::SwapChain* window) { m_window = window; }

    /// Keeps a copy of the bytes until the buffer is submitted, placed so that any binding can use it.
    BufferRange AddData(Bytes bytes);

    Renderer& GetRenderer() const { return m_renderer; }

private:
    friend class CommandRecorder;

    BufferRange AcquireDataBlock(std::size_t size);
    void GatherObjectMatrices();
    void SortDrawLists();

    Renderer& m_renderer;
    std::unique_ptr<Contents> m_contents;
    Platform::Graphics::SwapChain* m_window = nullptr;
    std::size_t m_alignment;
    std::uint32_t m_generation = 0; ///< Counts the clearings, each of which ends all passes.
};

} // namespace UI::Gx
