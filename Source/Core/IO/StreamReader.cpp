#include "Core/IO/StreamReader.h"

#include "Core/Types/Color.h"

#include <new>

namespace Core::IO {
namespace {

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

/// Runs a read of text. Memory that runs out while the text is gathered or decoded makes it a failed read.
template <typename ReadText>
String Guarded(StreamReader& reader, ReadText read) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        reader.SetError();
        return String();
    }
}

} // namespace

std::optional<std::size_t> StreamReader::SeekTarget(std::int64_t offset, bool absolute) const {
    const std::size_t origin = absolute ? 0 : GetPosition();
    if (offset < -static_cast<std::int64_t>(origin))
        return std::nullopt;
    return origin + static_cast<std::size_t>(offset);
}

void StreamReader::Read(bool& value) {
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
    if (stored <= 1)
        return stored == 0 ? String() : String::Empty;
    return Guarded(*this, [&] {
        const std::vector<std::uint8_t> bytes = ReadArray(stored - 1);
        return m_error ? String() : String::FromUtf8(bytes);
    });
}

String StreamReader::ReadCString() {
    return Guarded(*this, [&] { return AsLatin1(ReadRawCString(sizeof(char))); });
}

String StreamReader::ReadWideCString() {
    return Guarded(*this, [&] { return AsUnits(ReadRawCString(sizeof(char16_t))); });
}

String StreamReader::ReadUtf8CString() {
    return Guarded(*this, [&] { return AsUtf8(ReadRawCString(sizeof(char))); });
}

String StreamReader::ReadLine() {
    return Guarded(*this, [&] { return AsLatin1(ReadRawLine(sizeof(char))); });
}

String StreamReader::ReadWideLine() {
    return Guarded(*this, [&] { return AsUnits(ReadRawLine(sizeof(char16_t))); });
}

String StreamReader::ReadUtf8Line() {
    return Guarded(*this, [&] { return AsUtf8(ReadRawLine(sizeof(char))); });
}

String StreamReader::ReadUtf16Line() {
    return Guarded(*this, [&] { return AsUtf16(ReadRawLine(sizeof(char16_t))); });
}

} // namespace Core::IO
