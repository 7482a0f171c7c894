/*
 * Tries the draft on construction by creating it and reserving one byte, then removes it until
 * content is committed. The commit creates it again, writes the bytes, closes it and renames it
 * over the file.
 */
#include "Core/IO/FileDraft.h"

#include "Core/IO/Paths.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace Core::IO {

FileDraft::FileDraft(const String& path) : m_path(path), m_draft(ToSystemPath(path) + ".part") {
    std::error_code ignored;
    std::filesystem::remove(m_draft, ignored);
    m_file = Platform::FileHandle::OpenForWrite(m_draft);
    // A disk with no room left is known before anything is written.
    if (!m_file.IsOpen() || !m_file.Reserve(1)) {
        // The error number is passed on before Fail removes the draft, since the removal may
        // change errno.
        Fail(errno);
        return;
    }
    m_isWritable = true;
    Remove();
}

FileDraft::~FileDraft() {
    if (!m_isCommitted)
        Remove();
}

bool FileDraft::Commit(std::span<const std::uint8_t> bytes) {
    if (!m_isWritable || bytes.empty())
        return false;
    m_file = Platform::FileHandle::OpenForWrite(m_draft);
    if (!m_file.IsOpen() || !m_file.Write(bytes.data(), bytes.size())) {
        Fail(errno);
        return false;
    }
    m_lastWriteTime = m_file.LastWriteTime();
    m_file = {};
    std::error_code error;
    std::filesystem::rename(m_draft, ToSystemPath(m_path), error);
    if (error) {
        // Unlike a failed write, a failed rename leaves the object writable, so the commit can be
        // tried again.
        m_error = String::FromUtf8(error.message());
        Remove();
        return false;
    }
    m_isCommitted = true;
    return true;
}

void FileDraft::Fail(int error) {
    m_error = String::FromUtf8(std::generic_category().message(error));
    m_isWritable = false;
    Remove();
}

void FileDraft::Remove() {
    m_file = {};
    std::error_code ignored;
    std::filesystem::remove(m_draft, ignored);
}

} // namespace Core::IO
