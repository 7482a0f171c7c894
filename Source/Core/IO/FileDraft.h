#pragma once

#include "Core/Vocabulary.h"
#include "Platform/System/FileHandle.h"

#include <cstdint>
#include <span>

namespace Core::IO {

/// The new content of a file, written to a draft beside it, `NAME.part`, that takes the file's place only once all of
/// the bytes are there: a full disk or a program that is killed leaves the old file, and no half of a new one. The
/// draft is tried at once, so that a file that cannot be written is known before its content is, and removed again
/// until the content comes, so that a program that is killed while it makes the content, which may take minutes, leaves
/// none. One that an earlier run left, which may hold a whole picture, is removed first. One thread uses it at a time.
class FileDraft {
public:
    explicit FileDraft(const String& path);
    /// Removes the draft unless it took the file's place.
    ~FileDraft();

    FileDraft(const FileDraft&) = delete;
    FileDraft& operator=(const FileDraft&) = delete;

    const String& Path() const { return m_path; }

    /// False when the draft could not be made, or has no room on its disk; `GetError` tells why.
    bool IsWritable() const { return m_isWritable; }

    /// Writes the bytes to the draft and puts it in the file's place. False when that fails, and the draft is gone.
    bool Commit(std::span<const std::uint8_t> bytes);

    /// What the system said of the failure, in its own words. Empty while nothing has failed.
    const String& GetError() const { return m_error; }

    /// What the file system said as the draft was closed; the epoch before that.
    std::chrono::system_clock::time_point LastWriteTime() const { return m_lastWriteTime; }

private:
    void Fail(int error);
    void Remove();

    String m_path;
    std::string m_draft;
    Platform::FileHandle m_file;
    String m_error;
    std::chrono::system_clock::time_point m_lastWriteTime;
    bool m_isWritable = false;
    bool m_isCommitted = false;
};

} // namespace Core::IO
