/*
 * Stores recorded work and prepares it for the renderer. `Submit` first gathers the object
 * matrices by draw, then sorts the lists that allow it, executes, presents and clears. The
 * gathering has to come first, because the recorded instances name their draw by its place before
 * sorting.
 */
#include "Gx/Device/CommandBuffer.h"

#include "Gx/Device/Renderer.h"

#include <algorithm>
#include <cstring>

namespace UI::Gx {

void CommandBuffer::Contents::Clear() {
    Commands.clear();
    States.clear();
    Draws.clear();
    Instances.clear();
    Data.clear();
}

CommandBuffer::CommandBuffer(Renderer& renderer, std::unique_ptr<Contents> contents)
    : m_renderer(renderer), m_contents(std::move(contents)), m_alignment(renderer.GetLimits().DataAlignment) {}

CommandBuffer::~CommandBuffer() {
    // A buffer that was moved from has no contents left to give back.
    if (m_contents)
        m_renderer.Recycle(std::move(m_contents));
}

void CommandBuffer::Submit() {
    if (!m_contents->Commands.empty()) {
        GatherObjectMatrices();
        SortDrawLists();
        const auto start = std::chrono::steady_clock::now();
        m_renderer.Execute(*m_contents);
        m_renderer.m_counters.ExecutionTime += std::chrono::steady_clock::now() - start;
    }
    if (m_window)
        m_renderer.Present(*m_window);
    Clear();
}

void CommandBuffer::Clear() {
    m_contents->Clear();
    m_window = nullptr;
    // Recorders compare this number with the one they saw at `Begin`, so a pass that goes on after
    // a clearing is noticed.
    ++m_generation;
}

// The result is an offset and not a pointer, because `Data` may move whenever it grows.
BufferRange CommandBuffer::AddData(Bytes bytes) {
    const BufferRange range = AcquireDataBlock(bytes.size());
    std::ranges::copy(bytes, m_contents->Data.begin() + range.Offset);
    return range;
}

BufferRange CommandBuffer::AcquireDataBlock(std::size_t size) {
    // A shader's block is a whole number of 16-byte rows, even where the record that fills it ends sooner.
    constexpr std::size_t RowSize = 16;
    // With a step of 16, a size of 20 becomes 32.
    const auto roundUp = [](std::size_t value, std::size_t step) { return (value + step - 1) / step * step; };

    const std::size_t offset = roundUp(m_contents->Data.size(), m_alignment);
    size = roundUp(size, RowSize);
    m_contents->Data.resize(offset + size);
    return {.Offset = static_cast<std::uint32_t>(offset), .Size = static_cast<std::uint32_t>(size)};
}

// Works as a counting sort: counts of 2, 1 and 3 give first instances of 0, 2 and 3. Each count is
// set to zero, then serves as the write position and ends at its old value.
void CommandBuffer::GatherObjectMatrices() {
    Contents& contents = *m_contents;
    std::uint32_t total = 0;
    for (DrawCommand& draw : contents.Draws) {
        draw.FirstInstance = total;
        total += std::exchange(draw.InstanceCount, 0);
    }

    contents.ObjectMatrices = AcquireDataBlock(total * sizeof(Matrix4f)).Offset;
    // Taken only after the block is acquired, since that resizes `Data`.
    std::byte* matrices = contents.Data.data() + contents.ObjectMatrices;
    for (const Contents::Instance& instance : contents.Instances) {
        DrawCommand& draw = contents.Draws[instance.Draw];
        const std::size_t place = draw.FirstInstance + draw.InstanceCount++;
        std::memcpy(matrices + place * sizeof(Matrix4f), &instance.ObjectMatrix, sizeof(Matrix4f));
    }
}

void CommandBuffer::SortDrawLists() {
    for (const Command& command : m_contents->Commands) {
        const auto* list = std::get_if<DrawListCommand>(&command);
        // Each draw carries its `FirstInstance` along, so its matrices stay where they are.
        if (list && list->SortByState)
            std::ranges::sort(std::span(m_contents->Draws).subspan(list->FirstDraw, list->DrawCount), {},
                              &DrawCommand::Key);
    }
}

} // namespace UI::Gx
