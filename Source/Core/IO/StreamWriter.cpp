#include "Core/IO/StreamWriter.h"

#include "Core/Types/Color.h"
#include "Core/Types/Composite/Vector3f.h"

#include <limits>

namespace Core::IO {

bool StreamWriter::Write(const void* source, std::size_t size) {
    if (HasError() || (size != 0 && !WriteBytes({static_cast<const std::uint8_t*>(source), size})))
        SetError();
    return !m_error;
}

void StreamWriter::WriteUuid(const Uuid& id) {
    WriteArray(id.ToBytes());
}

void StreamWriter::WriteColor(const Color& color) {
    WriteFields(color.Red, color.Green, color.Blue, color.Alpha);
}

void StreamWriter::WriteVector3f(const Vector3f& vector) {
    Write(vector);
}

void StreamWriter::WriteCount(std::size_t count) {
    if (count > std::numeric_limits<std::uint32_t>::max())
        SetError();
    WriteUInt32(static_cast<std::uint32_t>(count));
}

void StreamWriter::WriteString(const String& text) {
    const std::string bytes = text.ToUtf8();
    WriteCount(text.IsNull() ? 0 : bytes.size() + 1);
    WriteArray(bytes);
}

void StreamWriter::WriteUtf8Text(const String& text, bool terminator) {
    WriteArray(text.ToUtf8());
    if (terminator)
        Write('\0');
}

void StreamWriter::WriteLatin1Text(const String& text) {
    WriteArray(text.ToLatin1());
    Write('\0');
}

void StreamWriter::WriteUcs2Text(const String& text) {
    WriteArray(text.View());
    Write(u'\0');
}

} // namespace Core::IO
