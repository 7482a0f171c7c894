#pragma once

#include "Core/IO/Buffer.h"
#include "Core/IO/StreamWriter.h"

namespace Core::IO {

/// Appends to a buffer that its caller keeps alive.
class MemoryStreamWriter final : public StreamWriter {
public:
    explicit MemoryStreamWriter(Buffer& target) : m_target(target) {}

private:
    bool WriteBytes(ByteSpan bytes) override { return m_target.Append(bytes); }

    Buffer& m_target;
};

} // namespace Core::IO
