/*
 * Reads bytes in memory, with the base class's window serving as the unread rest of them. The
 * position therefore needs no counter: it is the distance from the start of the data to the start
 * of the window, and a seek only sets a new window.
 */
#include "Core/IO/MemoryStreamReader.h"

namespace Core::IO {

MemoryStreamReader::MemoryStreamReader(ByteSpan data) : m_data(data) {
    SetWindow(data);
}

MemoryStreamReader::MemoryStreamReader(const void* data, std::size_t size)
    : MemoryStreamReader(ByteSpan(static_cast<const std::uint8_t*>(data), size)) {}

std::size_t MemoryStreamReader::GetPosition() const {
    return static_cast<std::size_t>(Window().data() - m_data.data());
}

std::size_t MemoryStreamReader::GetRemaining() {
    return m_data.size() - GetPosition();
}

void MemoryStreamReader::Seek(std::int64_t offset, bool absolute) {
    const std::optional<std::size_t> target = SeekTarget(offset, absolute);
    // A target equal to the size is valid and leaves an empty window at the end.
    if (HasError() || !target || *target > m_data.size())
        SetError();
    else
        SetWindow(m_data.subspan(*target));
}

std::size_t MemoryStreamReader::ReadSome(void* destination, std::size_t size) {
    const std::size_t count = std::min(size, Unread());
    Read(destination, count);
    return count;
}

ByteSpan MemoryStreamReader::ReadSpan(std::size_t size) {
    // The window is kept from before Skip, which moves it past the bytes to be returned.
    const ByteSpan window = Window();
    Skip(size);
    return HasError() ? ByteSpan() : window.first(size);
}

String MemoryStreamReader::ReadUtf8(std::size_t size) {
    const ByteSpan bytes = ReadSpan(size);
    if (HasError())
        return nullptr;
    // No bytes give an empty text, as distinct from the null one that marks a failure.
    return size == 0 ? String::Empty : String::FromUtf8(bytes);
}

void MemoryStreamReader::ReadBeyondWindow(void*, std::size_t size) {
    // A read of no bytes succeeds even at the end of the data.
    if (size != 0)
        SetError();
}

StreamReader::RawText MemoryStreamReader::ReadRawCString(std::size_t unitSize) {
    const ByteSpan window = Window();
    // Only whole units are tested, so with units of 2 bytes a single zero byte inside a unit does
    // not end the text.
    for (std::size_t length = 0; length + unitSize <= window.size(); length += unitSize) {
        if (UnitAt(window.subspan(length), unitSize) == 0) {
            Skip(length + unitSize);
            return std::string(window.data(), window.data() + length);
        }
    }
    SetError();
    return std::nullopt;
}

StreamReader::RawText MemoryStreamReader::ReadRawLine(std::size_t unitSize) {
    const ByteSpan window = Window();
    // Less than one unit counts as having run out of lines, and the error flag stays as it was.
    if (window.size() < unitSize)
        return std::nullopt;

    std::size_t length = 0;
    for (; length + unitSize <= window.size(); length += unitSize) {
        const char16_t unit = UnitAt(window.subspan(length), unitSize);
        if (unit != LineFeed && unit != CarriageReturn)
            continue;
        Skip(length + unitSize);
        // A carriage return with a line feed behind it is one line ending, so both are consumed.
        if (unit == CarriageReturn && Unread() >= unitSize && UnitAt(Window(), unitSize) == LineFeed)
            Skip(unitSize);
        return std::string(window.data(), window.data() + length);
    }
    // The last line needs no terminator. With 5 bytes left and units of 2, it holds 4 bytes and
    // the fifth is consumed with it.
    Skip(window.size());
    return std::string(window.data(), window.data() + length);
}

} // namespace Core::IO
