#pragma once

#include "Core/IO/BufferedStreamReader.h"

#include <cstdint>
#include <memory>

struct z_stream_s;

namespace Core::IO {

/// Reads the content of a zlib stream. Its size is unknown until the stream has ended; a damaged stream ends early.
class InflateStreamReader final : public BufferedStreamReader {
public:
    // A stream whose content passes `MaximumContentSize`, or unpacks to more than `MaximumRatio` bytes for each packed
    // byte once it holds more than `RatioGrace`, is damaged: the read fails where it passes the limit, and the limit
    // is logged. So every field may be as large as the content, and a field that asks for more than its packed bytes
    // could hold takes no more than `RatioGrace` before its read fails.

    /// The arrays of a real model pack 2 to 10 times and pictures not at all. The most regular real content, a
    /// recording of a look that does not change, copies each frame from the one before across the length of a frame,
    /// which takes more bits than a short copy: it packs 110 to 130 times at the level of the project files' writer and
    /// at most about 320 at any level, even with blank channels and nil identifiers. A run of one byte, as in a bomb,
    /// packs 1,028 times. 400 stands above the one and well below the other.
    static constexpr std::uint64_t MaximumRatio = 400;

    /// The content that may unpack at any ratio, so that the head of a stream, or a small stream such as that of a
    /// project with a few empty models, is never refused. It is also the most that a bomb takes before it is refused,
    /// a small part of a machine's memory.
    static constexpr std::uint64_t RatioGrace = std::uint64_t{64} << 20;

    /// Whether a stream that has packed `content` bytes into `packed` ones has passed a limit. The same test for the
    /// writer and the reader, which `DeflateStreamWriter` makes with a lower ratio and half the grace, so that what it
    /// writes always reads.
    static constexpr bool PassesLimit(std::uint64_t content, std::uint64_t packed, std::uint64_t ratio = MaximumRatio,
                                      std::uint64_t grace = RatioGrace) {
        return content > MaximumContentSize || (content > grace && content / ratio > packed);
    }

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
