#pragma once

#include "Platform/System/Descriptor.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace Platform {

/// An open file, closed with the object. Every operation fails on a handle that is not open. Paths are UTF-8.
class FileHandle {
public:
    FileHandle() = default;

    /// Opens regular files only, since a pipe or a device named by a project could block for ever.
    static FileHandle OpenForRead(const std::string& path);

    /// Creates the file, or empties it. When it cannot be opened, `errno` tells why.
    static FileHandle OpenForWrite(const std::string& path);

    bool IsOpen() const { return m_descriptor.IsOpen(); }

    /// Both are true only when all of the bytes were moved. On a failure `errno` tells why.
    bool Read(void* destination, std::size_t size);
    bool Write(const void* source, std::size_t size);

    /// Makes room on the disk for the first bytes of the file, leaving its size. True where the file system cannot
    /// tell in advance; on a failure, such as a full disk, `errno` tells why.
    bool Reserve(std::uint64_t size);

    bool SetPosition(std::uint64_t position);

    /// 0 when it cannot be had.
    std::uint64_t Size() const;
    std::chrono::system_clock::time_point LastWriteTime() const;

private:
    explicit FileHandle(int descriptor) : m_descriptor(descriptor) {}

    Descriptor m_descriptor;
};

/// Moves a file, also to another file system, but never over one that exists.
bool MoveWithoutReplacing(const std::string& from, const std::string& to);

/// Opens a stream that appends to the file at `path`, and creates a file that is not there. A pipe that nobody reads
/// is refused at once, with `errno` ENXIO, rather than waited for. Null, with `errno` set, when it cannot be opened.
std::FILE* OpenToAppend(const std::string& path);

/// What an open stream writes to, as far as its writer must care.
enum class StreamKind {
    File,  ///< A file on a disk, which can lose its name.
    Pipe,  ///< A pipe or a socket, whose reader can leave, and a write then raises SIGPIPE.
    Other, ///< A terminal or a device.
};
StreamKind KindOf(std::FILE* file);

/// Whether an open stream's file has lost its last name, as when it or its folder was deleted: what is written to it
/// then goes where nobody can read it. Sets `errno` to ENOENT when it has. Only a `StreamKind::File` can.
bool HasLostItsName(std::FILE* file);

} // namespace Platform
