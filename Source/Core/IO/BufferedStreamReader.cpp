/*
 * Serves reads from a source through a fixed buffer, whose unread part is the window.
 * `m_bufferPosition` is the stream position of the buffer's first byte, so the window must point
 * into `m_buffer` for `GetPosition` to hold. When the window runs short, `Refill` moves its rest
 * to the front and asks `ReadSource` for more; the other reads build on that. Finding no more
 * bytes sets the error flag.
 */
#include "Core/IO/BufferedStreamReader.h"

namespace Core::IO {
namespace {

std::string Join(const std::vector<std::string>& blocks, std::size_t size) {
    std::string text;
    text.reserve(size);
    for (const std::string& block : blocks)
        text += block;
    return text;
}

} // namespace

BufferedStreamReader::BufferedStreamReader() : m_buffer(BufferSize) {
    RestartAt(0);
}

// The window is empty but still points at the buffer's front, so `GetPosition` gives `position`
// and the next read refills.
void BufferedStreamReader::RestartAt(std::size_t position) {
    m_bufferPosition = position;
    SetWindow({m_buffer.data(), 0});
}

std::size_t BufferedStreamReader::GetPosition() const {
    return m_bufferPosition + static_cast<std::size_t>(Window().data() - m_buffer.data());
}

std::size_t BufferedStreamReader::GetRemaining() {
    const std::size_t inSource = GetSourceRemaining();
    return inSource == UnknownSize ? UnknownSize : inSource + Unread();
}

void BufferedStreamReader::Seek(std::int64_t offset, bool absolute) {
    const std::optional<std::size_t> target = SeekTarget(offset, absolute);
    const std::size_t position = GetPosition();
    // Only forward moves succeed, as passed bytes may be gone from the buffer. A target behind the
    // position is caught before the subtraction, which would wrap.
    if (!target || *target < position || *target - position > GetRemaining())
        SetError();
    else
        Skip(*target - position);
}

bool BufferedStreamReader::Refill() {
    if (HasError())
        return false;

    const std::size_t kept = Unread();
    // Must come before the window changes, as `GetPosition` derives from the old one. With 3 bytes
    // unread at position 100, these move to the front, `m_bufferPosition` becomes 100 and new
    // bytes land from index 3 on.
    m_bufferPosition = GetPosition();
    std::memmove(m_buffer.data(), Window().data(), kept);
    const std::size_t added = ReadSource(std::span(m_buffer).subspan(kept));
    SetWindow({m_buffer.data(), kept + added});
    if (added == 0)
        SetError();
    return added != 0;
}

std::size_t BufferedStreamReader::ReadSome(void* destination, std::size_t size) {
    auto* const bytes = static_cast<std::uint8_t*>(destination);
    std::size_t done = 0;
    // Refills only once the window is empty, so a read can be longer than the buffer.
    while (done < size && (Unread() != 0 || Refill())) {
        const std::size_t count = std::min(size - done, Unread());
        Take(bytes ? bytes + done : nullptr, count);
        done += count;
    }
    return done;
}

void BufferedStreamReader::ReadBeyondWindow(void* destination, std::size_t size) {
    if (ReadSome(destination, size) < size)
        SetError();
}

bool BufferedStreamReader::Peek(void* destination, std::size_t size) {
    // More than the buffer's size could never be gathered. The error also ends the loop below, as
    // `Refill` then returns false at once.
    if (size > BufferSize)
        SetError();
    while (Unread() < size && Refill()) {
    }
    if (HasError())
        return false;
    std::memcpy(destination, Window().data(), size);
    return true;
}

void BufferedStreamReader::ReadUnitOfText(std::uint8_t* unit, std::size_t unitSize, std::size_t held) {
    if (held >= MaximumTextSize(unitSize))
        RefuseField("a text", held, GetPosition() - held, "more bytes than a text may take");
    else
        Read(unit, unitSize);
}

StreamReader::RawText BufferedStreamReader::ReadRawCString(std::size_t unitSize) {
    // The window is searched as a whole, so that a long text costs a copy of each block and not a read of each unit.
    // The blocks stay apart until the terminator has come, so that a text never copies what it holds as it grows.
    std::vector<std::string> blocks;
    std::size_t held = 0;
    while (Unread() >= unitSize || Refill()) {
        const ByteSpan window = Window();
        // A unit cut by the window's end stays unread: of 7 bytes in 2-byte units 6 are searched,
        // and `Refill` moves the last to the front, where its other half follows.
        const std::size_t whole = window.size() - window.size() % unitSize;
        std::size_t length = 0;
        while (length < whole && UnitAt(window.subspan(length), unitSize) != 0)
            length += unitSize;
        if (length > MaximumTextSize(unitSize) - held) {
            RefuseField("a text", held + length, GetPosition() - held, "more bytes than a text may take");
            return std::nullopt;
        }
        blocks.emplace_back(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(length));
        held += length;
        if (length < whole) {
            // Passes the terminator too, which is not part of the text.
            Skip(length + unitSize);
            return Join(blocks, held);
        }
        Skip(whole);
    }
    return std::nullopt;
}

StreamReader::RawText BufferedStreamReader::ReadRawLine(std::size_t unitSize) {
    std::string text;
    for (std::uint8_t unit[2]{};;) {
        ReadUnitOfText(unit, unitSize, text.size());
        // Data that ends after some text still gives that text, so a last line needs no line end.
        if (HasError())
            return text.empty() ? std::nullopt : RawText(text);

        // Taken before `Peek` overwrites `unit`. The append below is reached only when `Peek` has
        // not run, so `unit` still holds what was read.
        const char16_t value = UnitAt(unit, unitSize);
        if (value == CarriageReturn && Peek(unit, unitSize) && UnitAt(unit, unitSize) == LineFeed)
            Skip(unitSize);
        if (value == 0 || value == LineFeed || value == CarriageReturn)
            return text;
        text.append(unit, unit + unitSize);
    }
}

} // namespace Core::IO
