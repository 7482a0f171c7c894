/*
 * Puts values, counts and texts into their stored form and passes the bytes through `Write` to the
 * derived `WriteBytes`. The text methods ask `IsReadable` first, so a refused text leaves no
 * partial bytes behind. After a failure the calls still run, but `Write` hands nothing on.
 */
#include "Core/IO/StreamWriter.h"

#include "Core/IO/StreamReader.h"
#include "Core/Log.h"

#include "Core/Types/Color.h"
#include "Core/Types/Composite/Vector3f.h"

#include <limits>

namespace Core::IO {

bool StreamWriter::Write(const void* source, std::size_t size) {
    // While no error is set, zero bytes succeed without a call of `WriteBytes`, which expects at
    // least one.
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
    // An earlier error is not logged again. Once the flag is set, the write below does nothing, so
    // no truncated count is stored.
    if (count > std::numeric_limits<std::uint32_t>::max() && !HasError()) {
        Log::Error("A count of {0} does not fit in the 32 bits that it is stored in", count);
        SetError();
    }
    WriteUInt32(static_cast<std::uint32_t>(count));
}

bool StreamWriter::IsReadable(const String& text) {
    if (text.Length() <= StreamReader::MaximumTextLength)
        return true;
    Log::Error("A text of {0} characters is longer than the {1} that a reader takes", text.Length(),
               StreamReader::MaximumTextLength);
    SetError();
    return false;
}

void StreamWriter::WriteString(const String& text) {
    if (!IsReadable(text))
        return;
    const std::string bytes = text.ToUtf8();
    // Null stores 0, an empty text 1, and "Hi" 3, followed by its two bytes.
    WriteCount(text.IsNull() ? 0 : bytes.size() + 1);
    WriteArray(bytes);
}

void StreamWriter::WriteUtf8Text(const String& text, bool terminator) {
    if (!IsReadable(text))
        return;
    WriteArray(text.ToUtf8());
    if (terminator)
        Write('\0');
}

void StreamWriter::WriteLatin1Text(const String& text) {
    if (!IsReadable(text))
        return;
    WriteArray(text.ToLatin1());
    Write('\0');
}

void StreamWriter::WriteUcs2Text(const String& text) {
    if (!IsReadable(text))
        return;
    WriteArray(text.View());
    Write(u'\0');
}

} // namespace Core::IO
