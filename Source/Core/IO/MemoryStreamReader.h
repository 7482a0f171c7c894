#pragma once

#include "Core/IO/StreamReader.h"

namespace Core::IO {

/// Reads bytes that its caller keeps alive. A `Read` of more than remains consumes nothing, and running out of lines or
/// a short `ReadSome` is no error.
class MemoryStreamReader final : public StreamReader {
public:
    explicit MemoryStreamReader(ByteSpan data);
    MemoryStreamReader(const void* data, std::size_t size);

    std::size_t GetPosition() const override;
    std::size_t GetRemaining() override;
    void Seek(std::int64_t offset, bool absolute) override;
    std::size_t ReadSome(void* destination, std::size_t size) override;

    /// The next `size` bytes where they lie, without a copy; none when the read fails.
    ByteSpan ReadSpan(std::size_t size);

    /// The next `size` bytes as UTF-8.
    String ReadUtf8(std::size_t size);

private:
    void ReadBeyondWindow(void* destination, std::size_t size) override;
    RawText ReadRawCString(std::size_t unitSize) override;
    RawText ReadRawLine(std::size_t unitSize) override;

    ByteSpan m_data;
};

} // namespace Core::IO
