/*
 * Keeps one handle for reading and one for writing, and opens either only while both are closed.
 * Whole-file reads use the read handle, whereas whole-file writes bypass both and go through a
 * draft that replaces the file.
 */
#include "Core/IO/File.h"

#include "Core/IO/FileDraft.h"
#include "Core/IO/Paths.h"

#include <limits>

namespace Core::IO {

bool File::OpenForRead() {
    if (!m_reading.IsOpen() && !m_writing.IsOpen())
        m_reading = Platform::FileHandle::OpenForRead(ToSystemPath(m_path));
    return m_reading.IsOpen();
}

bool File::OpenForWrite() {
    // Emptying the file would destroy what is being read.
    if (!m_reading.IsOpen() && !m_writing.IsOpen())
        m_writing = Platform::FileHandle::OpenForWrite(ToSystemPath(m_path));
    return m_writing.IsOpen();
}

bool File::Read(void* destination, std::size_t size) {
    return m_reading.Read(destination, size);
}

bool File::Write(const void* source, std::size_t size) {
    return m_writing.Write(source, size);
}

bool File::SetPosition(std::uint64_t position) {
    return (m_reading.IsOpen() ? m_reading : m_writing).SetPosition(position);
}

void File::Close() {
    // The time is taken first, since the empty handle assigned after it has no file to ask.
    for (Platform::FileHandle* handle : {&m_reading, &m_writing}) {
        if (handle->IsOpen())
            m_lastWriteTime = handle->LastWriteTime();
        *handle = {};
    }
}

std::optional<std::vector<std::uint8_t>> File::ReadAll() {
    if (!OpenForRead())
        return std::nullopt;

    std::optional<std::vector<std::uint8_t>> bytes;
    if (const std::uint64_t size = GetSize(); size < std::numeric_limits<std::uint32_t>::max()) {
        bytes.emplace(size);
        // The file may have been open and partly read before the call, so the read goes back to
        // the start.
        if (!SetPosition(0) || !Read(bytes->data(), size))
            bytes.reset();
    }
    // This also closes a file that the caller had opened, whether or not the read worked.
    Close();
    return bytes;
}

bool File::WriteAll(const void* source, std::size_t size) {
    if (!source || size == 0 || m_reading.IsOpen() || m_writing.IsOpen())
        return false;
    FileDraft draft(m_path);
    if (!draft.Commit({static_cast<const std::uint8_t*>(source), size}))
        return false;
    m_lastWriteTime = draft.LastWriteTime();
    return true;
}

} // namespace Core::IO
