#pragma once

#include "Core/IO/StoredValue.h"

namespace Core::IO {

/// Writes little-endian data in the forms that `StreamReader` reads. One thread uses a writer.
///
/// A write that fails sets the error flag. The flag stays set and every later write fails, so a caller writes all that
/// it has and tests `HasError` once.
///
///     writer.Write<std::uint32_t>(count);
///     writer.WriteFields(m_kind, m_id, m_name, m_position);
///     writer.WriteBlock(m_levels);
class StreamWriter {
public:
    virtual ~StreamWriter() = default;

    StreamWriter(const StreamWriter&) = delete;
    StreamWriter& operator=(const StreamWriter&) = delete;

    virtual bool HasError() const { return m_error; }

    /// Pushes held bytes on to the destination.
    virtual void Flush() {}

    /// True when all of the bytes were taken.
    bool Write(const void* source, std::size_t size);

    // Values: a plain value, a one-byte `bool`, or a `String`, `Uuid` or `Color` in the forms given below.

    /// The value's type sets its width, so name the type for anything but a fixed-width field.
    template <PlainValue T>
    void Write(const T& value) {
        Write(&value, sizeof(T));
    }
    template <std::same_as<bool> Flag>
    void Write(Flag value) {
        Write<std::uint8_t>(value);
    }
    void Write(const String& text) { WriteString(text); }
    void Write(const Uuid& id) { WriteUuid(id); }
    void Write(const Color& color) { WriteColor(color); }

    /// Writes the values one after the other.
    template <typename... Values>
    void WriteFields(const Values&... values) {
        (Write(values), ...);
    }

    void WriteUInt32(std::uint32_t value) { Write(value); }

    /// A truth value in four bytes.
    void WriteBool32(bool value) { WriteUInt32(value); }

    /// 16 bytes in the order of the text form.
    void WriteUuid(const Uuid& id);

    /// The bytes red, green, blue, alpha.
    void WriteColor(const Color& color);

    void WriteVector3f(const Vector3f& vector);

    // Arrays

    /// The elements as they lie in memory.
    template <PlainArray Array>
    void WriteArray(const Array& values) {
        const ByteSpan bytes = BytesOf(values);
        Write(bytes.data(), bytes.size());
    }

    /// A u32 number of bytes, then the elements.
    template <PlainArray Array>
    void WriteBlock(const Array& values) {
        WriteCount(BytesOf(values).size());
        WriteArray(values);
    }

    /// A size or count as a u32. One that does not fit sets the error flag.
    void WriteCount(std::size_t count);

    // Text. One of more than `StreamReader::MaximumTextLength` characters is refused: it sets the error flag and is
    // logged.

    /// A u32 n, then n - 1 bytes of UTF-8. An n of 0 stands for the null string.
    void WriteString(const String& text);

    /// UTF-8, then a 0 byte when `terminator` is set.
    void WriteUtf8Text(const String& text, bool terminator);

    /// ISO 8859-1 with a space for any other character, then a 0 byte.
    void WriteLatin1Text(const String& text);

    /// The UTF-16 units, then a 0 unit.
    void WriteUcs2Text(const String& text);

protected:
    StreamWriter() = default;

    void SetError() { m_error = true; }

    /// Takes at least one byte while the error flag is clear. False sets the flag.
    virtual bool WriteBytes(ByteSpan bytes) = 0;

private:
    /// Whether a reader takes `text`; if not, sets the error flag.
    bool IsReadable(const String& text);

    bool m_error = false;
};

} // namespace Core::IO
