#pragma once

#include "Core/Vocabulary.h"
#include "Platform/System/FileHandle.h"

#include <optional>
#include <vector>

namespace Core::IO {

/// One file on disk, which starts closed and is opened either for reading or for writing. One thread uses it at a time.
class File final : public ReferenceCounted {
public:
    explicit File(const String& path) : m_path(path) {}

    const String& Path() const { return m_path; }

    /// True when it is open for reading already; false while it is open for writing.
    bool OpenForRead();

    /// Creates the file, or empties it. True when it is open for writing already; false while it is open for reading.
    bool OpenForWrite();

    /// Both are true only when all of the bytes were moved.
    bool Read(void* destination, std::size_t size);
    bool Write(const void* source, std::size_t size);

    /// Moves the read position or, when the file is not open for reading, the write position.
    bool SetPosition(std::uint64_t position);

    /// The size in bytes while the file is open for reading, else 0.
    std::uint64_t GetSize() const { return m_reading.Size(); }

    void Close();

    /// What the file system said when the file was last closed; the epoch before that.
    std::chrono::system_clock::time_point LastWriteTime() const { return m_lastWriteTime; }

    /// Opens, reads and closes the whole file. None when that fails, or for 4 GiB and more.
    std::optional<std::vector<std::uint8_t>> ReadAll();

    /// Makes the bytes the file's content and closes it. A failure, for which no bytes also count, leaves the file as
    /// it was.
    bool WriteAll(const void* source, std::size_t size);

private:
    String m_path;
    Platform::FileHandle m_reading;
    Platform::FileHandle m_writing;
    std::chrono::system_clock::time_point m_lastWriteTime;
};

} // namespace Core::IO
