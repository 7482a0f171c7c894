#pragma once

#include "Core/IO/StreamReader.h"

namespace Core::IO {

/// Reads a source in blocks, so that a small read costs only a copy. It seeks forwards only. Any read that meets the
/// end of the data sets the error flag, even that of a last line without a terminator.
class BufferedStreamReader : public StreamReader {
public:
    static constexpr std::size_t BufferSize = 16384;

    std::size_t GetPosition() const override;
    std::size_t GetRemaining() override;
    void Seek(std::int64_t offset, bool absolute) override;
    std::size_t ReadSome(void* destination, std::size_t size) override;

    /// Copies the next `size` bytes, at most `BufferSize`, without consuming them. False sets the error flag.
    bool Peek(void* destination, std::size_t size);

protected:
    BufferedStreamReader();

    /// The bytes that the source still holds, or `UnknownSize`.
    virtual std::size_t GetSourceRemaining() = 0;

    /// Fills `destination` as far as it can and returns the count: 0 at the end or on a failure.
    virtual std::size_t ReadSource(std::span<std::uint8_t> destination) = 0;

    /// Forgets the buffered bytes, because the source has moved to `position`.
    void RestartAt(std::size_t position);

private:
    void ReadBeyondWindow(void* destination, std::size_t size) override;
    RawText ReadRawCString(std::size_t unitSize) override;
    RawText ReadRawLine(std::size_t unitSize) override;

    /// Reads the next unit of a text that holds `held` bytes so far, or sets the error flag when one more would make it
    /// longer than any text may be.
    void ReadUnitOfText(std::uint8_t* unit, std::size_t unitSize, std::size_t held);

    /// Adds source bytes behind the unread ones. False sets the error flag.
    bool Refill();

    std::vector<std::uint8_t> m_buffer;
    std::size_t m_bufferPosition = 0; ///< Where in the stream the buffer's first byte lies.
};

} // namespace Core::IO
