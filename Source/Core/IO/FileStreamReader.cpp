/*
 * Feeds the buffered reader from a file whose opening is tried once, on first use. The file
 * position counts the bytes taken from the file, not those that the caller has consumed.
 */
#include "Core/IO/FileStreamReader.h"

#include "Core/IO/File.h"

namespace Core::IO {

bool FileStreamReader::EnsureOpen() {
    if (m_state == States::Unopened) {
        m_state = m_file.OpenForRead() ? States::Open : States::Failed;
        m_fileSize = m_file.GetSize();
    }
    return m_state == States::Open;
}

void FileStreamReader::Seek(std::int64_t offset, bool absolute) {
    if (!EnsureOpen() || HasError())
        return;

    const std::optional<std::size_t> target = SeekTarget(offset, absolute);
    // The base class takes forward moves and invalid targets; only a step back moves the file
    // itself and drops the buffer.
    if (!target || *target >= GetPosition()) {
        BufferedStreamReader::Seek(offset, absolute);
    } else if (m_file.SetPosition(*target)) {
        m_filePosition = *target;
        RestartAt(*target);
    } else {
        SetError();
    }
}

std::size_t FileStreamReader::GetSourceRemaining() {
    return EnsureOpen() ? m_fileSize - m_filePosition : 0;
}

std::size_t FileStreamReader::ReadSource(std::span<std::uint8_t> destination) {
    // File::Read succeeds only in full, so the last block must ask for no more than is left.
    const std::size_t count = std::min(destination.size(), GetSourceRemaining());
    if (count == 0 || !m_file.Read(destination.data(), count))
        return 0;
    m_filePosition += count;
    return count;
}

} // namespace Core::IO
