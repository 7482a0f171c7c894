/*
 * Turns the bytes that derived readers deliver into truth values, colors, ids and texts.
 * Terminated texts and lines go through `GuardedText`, which runs a raw read and one of the
 * `As...` conversions together, so that one place checks the length and catches exhausted memory.
 * `ReadString` has its size up front and checks it before it reads. Refused texts end in
 * `RefuseField`, which sets the sticky flag that the reads of a `bool` and a `Color` test before
 * they assign.
 */
#include "Core/IO/StreamReader.h"

#include "Core/Log.h"
#include "Core/Types/Color.h"

#include <new>

namespace Core::IO {
namespace {

// Drops an odd last byte: 5 bytes give 2 units. The copy needs a little-endian machine, which
// `StoredValue.h` asserts.
std::u16string ToUnits(const std::string& bytes) {
    std::u16string units(bytes.size() / sizeof(char16_t), u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * sizeof(char16_t));
    return units;
}

String AsLatin1(const std::optional<std::string>& bytes) {
    return bytes ? String::FromLatin1(*bytes) : String();
}

String AsUtf8(const std::optional<std::string>& bytes) {
    return bytes ? String::FromUtf8(*bytes) : String();
}

String AsUnits(const std::optional<std::string>& bytes) {
    return bytes ? String(ToUnits(*bytes)) : String();
}

String AsUtf16(const std::optional<std::string>& bytes) {
    return bytes ? String::FromUtf16(ToUnits(*bytes)) : String();
}

/// The characters that UTF-8 `bytes` decode to: one for each byte that is not a continuation byte.
std::size_t CountUtf8Characters(std::span<const std::uint8_t> bytes) {
    // "é" is C3 A9: C3 masked gives C0 and counts, A9 gives 80 and does not, so the two bytes make
    // one character.
    constexpr std::uint8_t ContinuationMask = 0xC0, ContinuationMark = 0x80;
    return static_cast<std::size_t>(
        std::ranges::count_if(bytes, [](std::uint8_t byte) { return (byte & ContinuationMask) != ContinuationMark; }));
}

} // namespace

template <typename ReadText>
String StreamReader::GuardedText(ReadText read) {
    // Taken before the read, since the log names where the text began and how many bytes were
    // consumed.
    const std::size_t start = GetPosition();
    try {
        String text = read();
        if (text.Length() <= MaximumTextLength)
            return text;
        RefuseField("a text", GetPosition() - start, start, "more characters than a text may hold");
    } catch (const std::bad_alloc&) {
        RefuseField("a text", GetPosition() - start, start, "more memory than there is");
    }
    return String();
}

void StreamReader::RefuseField(const char* kind, std::uint64_t size, std::size_t start, const char* reason) {
    // Empties the window as well, so even a small read that follows goes to `ReadBeyondWindow`.
    SetError();
    Log::Error("The read of {0} of {1} bytes at byte {2} failed: {3}", kind, size, start, reason);
}

std::optional<std::size_t> StreamReader::SeekTarget(std::int64_t offset, bool absolute) const {
    const std::size_t origin = absolute ? 0 : GetPosition();
    // From position 10, an offset of -10 is allowed and -11 is not. In the sum a negative offset
    // wraps around, so that -4 leads to 6. The end of the data is not checked here.
    if (offset < -static_cast<std::int64_t>(origin))
        return std::nullopt;
    return origin + static_cast<std::size_t>(offset);
}

void StreamReader::Read(bool& value) {
    // Read as a number first, because a `bool` must not be given a byte other than 0 or 1.
    const auto byte = Read<std::uint8_t>();
    if (!m_error)
        value = byte != 0;
}

void StreamReader::Read(Color& value) {
    const auto [red, green, blue, alpha] = Read<std::array<std::uint8_t, 4>>();
    if (!m_error)
        value = Color(red, green, blue, alpha);
}

Color StreamReader::ReadColor() {
    return Read<Color>();
}

Uuid StreamReader::ReadUuid() {
    return Uuid::FromBytes(Read<Uuid::Bytes>());
}

String StreamReader::ReadString() {
    const std::uint32_t stored = ReadUInt32();
    // A failed read of the size gives 0 and so the null string too. 1 is the empty text, and 6
    // announces 5 bytes.
    if (stored <= 1)
        return stored == 0 ? String() : String::Empty;
    const std::size_t size = stored - 1;
    const std::size_t start = GetPosition();
    if (size > MaximumUtf8TextSize) {
        RefuseField("a text", size, start, "more bytes than a text may take");
        return String();
    }
    try {
        const std::vector<std::uint8_t> bytes = ReadArray(size);
        // Already logged by `ReadArray`, which also catches its own lack of memory; the handler
        // below serves the decoding.
        if (m_error)
            return String();
        // Counted before it is decoded, so that a text that is too long never takes its room in UTF-16.
        if (CountUtf8Characters(bytes) > MaximumTextLength) {
            RefuseField("a text", size, start, "more characters than a text may hold");
            return String();
        }
        return String::FromUtf8(bytes);
    } catch (const std::bad_alloc&) {
        RefuseField("a text", size, start, "more memory than there is");
        return String();
    }
}

String StreamReader::ReadCString() {
    return GuardedText([&] { return AsLatin1(ReadRawCString(sizeof(char))); });
}

String StreamReader::ReadWideCString() {
    return GuardedText([&] { return AsUnits(ReadRawCString(sizeof(char16_t))); });
}

String StreamReader::ReadUtf8CString() {
    return GuardedText([&] { return AsUtf8(ReadRawCString(sizeof(char))); });
}

String StreamReader::ReadLine() {
    return GuardedText([&] { return AsLatin1(ReadRawLine(sizeof(char))); });
}

String StreamReader::ReadWideLine() {
    return GuardedText([&] { return AsUnits(ReadRawLine(sizeof(char16_t))); });
}

String StreamReader::ReadUtf8Line() {
    return GuardedText([&] { return AsUtf8(ReadRawLine(sizeof(char))); });
}

String StreamReader::ReadUtf16Line() {
    return GuardedText([&] { return AsUtf16(ReadRawLine(sizeof(char16_t))); });
}

} // namespace Core::IO
