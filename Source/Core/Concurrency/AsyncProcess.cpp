/*
 * Runs a child program and exchanges bytes with it through two buffers in memory. Write queues
 * input, which FeedInput sends when the pipe has room; CollectOutput stores what the child prints
 * and wakes Read. Both callbacks run on the object's own thread, and m_lock guards the buffers,
 * watches and end flags they share with the callers.
 */
#include "Core/Concurrency/AsyncProcess.h"

#include "Platform/System/ChildProcess.h"

#include <array>

namespace Core {
namespace {

// Quotes only switch the splitting off and on and are dropped: a "b c"d "" gives a, then b cd,
// then an empty argument. A quote cannot be escaped.
void AppendChildArguments(std::vector<std::string>& arguments, std::string_view text) {
    bool isQuoted = false;
    bool isInArgument = false;
    for (const char character : text) {
        if (!isQuoted && (character == ' ' || character == '\t')) {
            isInArgument = false;
            continue;
        }
        if (!std::exchange(isInArgument, true))
            arguments.emplace_back();
        if (character == '"')
            isQuoted = !isQuoted;
        else
            arguments.back() += character;
    }
}

} // namespace

std::unique_ptr<AsyncProcess> AsyncProcess::Start(const String& workingDirectory, const String& program,
                                                  const String& arguments) {
    if ((program + " " + arguments).Length() > MaximumCommandLineLength)
        return nullptr;

    std::vector<std::string> commandLine{program.ToUtf8()};
    AppendChildArguments(commandLine, arguments.ToUtf8());
    auto child = Platform::ChildProcess::Start(workingDirectory.ToUtf8(), std::move(commandLine));
    if (!child)
        return nullptr;

    auto process = std::make_unique<AsyncProcess>(std::move(child));
    return process->StartTransfer() ? std::move(process) : nullptr;
}

AsyncProcess::AsyncProcess(std::unique_ptr<Platform::ChildProcess> child) : m_child(std::move(child)) {}

AsyncProcess::~AsyncProcess() {
    m_thread.Stop();
}

bool AsyncProcess::StartTransfer() {
    if (!m_thread.Start())
        return false;
    // A callback may come before Watch has returned, and the lock keeps it from using the watches
    // until both are stored.
    const std::scoped_lock lock(m_lock);
    m_inputWatch = m_thread.Queue()->Watch(m_child->InputDescriptor(), [this](auto ready) { FeedInput(ready); });
    m_outputWatch = m_thread.Queue()->Watch(m_child->OutputDescriptor(), [this](auto) { CollectOutput(); });
    return m_inputWatch != Platform::MessageQueue::SourceId::None &&
           m_outputWatch != Platform::MessageQueue::SourceId::None;
}

void AsyncProcess::Write(std::span<const std::uint8_t> data) {
    const std::scoped_lock lock(m_lock);
    if (!m_hasInputEnded && m_input.Append(data))
        m_thread.Queue()->WatchWritable(m_inputWatch, true);
}

bool AsyncProcess::Read(std::span<std::uint8_t> buffer) {
    std::unique_lock lock(m_lock);
    // An empty buffer is satisfied at once. If the output ends with 60 of 100 wanted bytes, the
    // wait ends and the read fails.
    m_outputChanged.wait(lock, [&] { return m_output.Length() >= buffer.size() || m_hasOutputEnded; });
    return buffer.empty() || m_output.Read(buffer.data(), buffer.size());
}

void AsyncProcess::FeedInput(Platform::MessageQueue::Readiness ready) {
    const std::scoped_lock lock(m_lock);
    // The writing end of a pipe counts as readable only when it has broken.
    if (const auto written = ready.Readable ? std::nullopt : m_child->Write(m_input.Bytes())) {
        m_input.Consume(*written);
        // If the pipe takes 400 of 1000 bytes, the watch stays on for the other 600. With nothing
        // queued it goes off, or a pipe with room would cause call after call.
        m_thread.Queue()->WatchWritable(m_inputWatch, !m_input.IsEmpty());
    } else {
        m_hasInputEnded = true;
        m_input.Clear();
        m_thread.Queue()->Remove(m_inputWatch);
    }
}

void AsyncProcess::CollectOutput() {
    std::array<std::uint8_t, 16384> chunk;
    const auto count = m_child->Read(chunk);

    const std::scoped_lock lock(m_lock);
    // No count means that the output has ended, while a count of 0 leaves the watch on. A chunk
    // that cannot be stored ends the output too.
    if (!count || (*count > 0 && !m_output.Append(chunk.data(), *count))) {
        m_hasOutputEnded = true;
        m_thread.Queue()->Remove(m_outputWatch);
    }
    m_outputChanged.notify_all();
}

} // namespace Core
