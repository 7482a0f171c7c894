#pragma once

#include "Core/IO/StreamWriter.h"

#include <vector>

namespace Core::IO {

/// Gathers small writes, so that its sink sees only full blocks until `Flush`. Bytes that were not flushed are lost
/// with the writer.
class BufferedStreamWriter : public StreamWriter {
public:
    static constexpr std::size_t BufferSize = 16384;

    void Flush() override { FlushBuffer(); }

protected:
    BufferedStreamWriter();

    /// True when the sink took all of the bytes.
    virtual bool WriteSink(ByteSpan bytes) = 0;

    /// Hands the held bytes to the sink. False sets the error flag.
    bool FlushBuffer();

    bool WriteBytes(ByteSpan bytes) override;

private:
    std::vector<std::uint8_t> m_held;
};

} // namespace Core::IO
