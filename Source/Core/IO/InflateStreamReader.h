#pragma once

#include "Core/IO/BufferedStreamReader.h"

#include <memory>

struct z_stream_s;

namespace Core::IO {

/// Reads the content of a zlib stream. Its size is unknown until the stream has ended; a damaged stream ends early.
class InflateStreamReader final : public BufferedStreamReader {
public:
    /// The caller keeps `source` alive. It is read in blocks, so bytes behind the zlib stream are consumed too.
    explicit InflateStreamReader(StreamReader& source);
    ~InflateStreamReader() override;

    /// Whether all of the content has been read, and the stream ended with the right checksum. Ask it last.
    bool IsAtSoundEnd();

private:
    std::size_t GetSourceRemaining() override;
    std::size_t ReadSource(std::span<std::uint8_t> destination) override;

    StreamReader& m_source;
    std::unique_ptr<z_stream_s> m_zlib;
    std::vector<std::uint8_t> m_input;
    bool m_done;
    bool m_isSound = false;
};

} // namespace Core::IO
