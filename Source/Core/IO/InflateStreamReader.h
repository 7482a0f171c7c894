#pragma once

#include "Core/IO/BufferedStreamReader.h"

#include <cstdint>
#include <memory>

struct z_stream_s;

namespace Core::IO {

/// Reads the content of a zlib stream. Its size is unknown until the stream has ended; a damaged stream ends early.
class InflateStreamReader final : public BufferedStreamReader {
public:
    /// The most bytes that one stream may unpack to: four times the longest field, and fifty times the content of a
    /// show of two thousand heads. A stream that holds more is damaged, and the read fails where its content passes
    /// the limit, so that fields which each stay within `MaximumFieldSize` cannot together take all of the memory.
    static constexpr std::uint64_t MaximumContentSize = std::uint64_t{1} << 30;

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
