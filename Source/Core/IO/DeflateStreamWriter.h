#pragma once

#include "Core/IO/BufferedStreamWriter.h"

#include <memory>

struct z_stream_s;

namespace Core::IO {

/// Writes a zlib stream to another writer. Only `Finish` completes the stream; destruction does not.
class DeflateStreamWriter final : public BufferedStreamWriter {
public:
    /// The caller keeps `target` alive. `level` runs from 0 (stored) to 9 (smallest).
    DeflateStreamWriter(StreamWriter& target, int level);
    ~DeflateStreamWriter() override;

    /// Also true when the target has failed.
    bool HasError() const override;

    /// Writes the rest of the stream and flushes the target. A later write fails; a second call does nothing.
    void Finish();

private:
    bool WriteBytes(ByteSpan bytes) override;
    bool WriteSink(ByteSpan bytes) override;

    /// Runs zlib until it has nothing more to give.
    void Compress(int flush);

    StreamWriter& m_target;
    std::unique_ptr<z_stream_s> m_zlib;
    std::vector<std::uint8_t> m_output;
    bool m_finished = false;
};

} // namespace Core::IO
