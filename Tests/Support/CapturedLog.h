#pragma once

#include "Core/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace Tests {

/// Takes the log's lines for as long as it lives. Make it before any thread that writes.
class CapturedLog final : private Core::Log::Sink {
public:
    CapturedLog() { Core::Log::SetSink(this); }
    ~CapturedLog() { Core::Log::Close(); }

    /// The lines since the last call, each as "source : message".
    std::vector<std::string> Take() {
        const std::scoped_lock lock(m_lock);
        return std::exchange(m_lines, {});
    }

private:
    void Write(Core::Log::Level, const String& source, const String& message) override {
        const std::scoped_lock lock(m_lock);
        m_lines.push_back(source.ToUtf8() + " : " + message.ToUtf8());
    }

    std::mutex m_lock;
    std::vector<std::string> m_lines;
};

} // namespace Tests
