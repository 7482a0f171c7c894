#pragma once

#include "Core/Concurrency/WindowThread.h"
#include "Core/IO/Buffer.h"

#include <condition_variable>
#include <mutex>
#include <span>

namespace Platform {
class ChildProcess;
}

namespace Core {

/// A child program with which bytes are exchanged over its standard input and output, by a thread of this object.
class AsyncProcess final {
public:
    static constexpr std::size_t MaximumCommandLineLength = 259;

    /// `program` is taken whole; `arguments` are split at blanks outside double quotes. No shell is involved. A null
    /// `workingDirectory` keeps ours. Null when the program does not start or the command line is too long.
    static std::unique_ptr<AsyncProcess> Start(const String& workingDirectory, const String& program,
                                               const String& arguments);

    explicit AsyncProcess(std::unique_ptr<Platform::ChildProcess> child);

    /// Closes both pipes, and waits for the child to end however long that takes.
    ~AsyncProcess();

    /// Queues input and never blocks. What the child no longer takes is dropped.
    void Write(std::span<const std::uint8_t> data);

    /// Waits until it can fill `buffer`. False when the output has ended with fewer bytes, which then stay.
    bool Read(std::span<std::uint8_t> buffer);

private:
    bool StartTransfer();
    void FeedInput(Platform::MessageQueue::Readiness ready);
    void CollectOutput();

    std::unique_ptr<Platform::ChildProcess> m_child;

    std::mutex m_lock;
    std::condition_variable m_outputChanged;
    Buffer m_input;
    Buffer m_output;
    Platform::MessageQueue::SourceId m_inputWatch{};
    Platform::MessageQueue::SourceId m_outputWatch{};
    bool m_hasInputEnded = false;
    bool m_hasOutputEnded = false;

    WindowThread m_thread{"Child process", WindowThread::NoFrames};
};

} // namespace Core
