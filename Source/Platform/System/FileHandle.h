#pragma once

#include "Platform/System/Descriptor.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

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

/// Whether two open streams write to one file, as `2>&1` makes standard output and standard error do.
bool IsSameFile(std::FILE* one, std::FILE* other);

/// Writes to the pipe or socket that a stream writes to, waiting for its reader no longer than asked, since a reader
/// that stops reading would otherwise hold every writer. A pipe gets an open description of its own, so that the
/// stream's, which the program may share with its parent, keeps its flags.
class PipeWriter {
public:
    PipeWriter() = default;

    /// Not open where `file` is neither a pipe nor a socket, or no description of its own can be had for it.
    static PipeWriter Of(std::FILE* file);

    bool IsOpen() const { return m_pipe.IsOpen() || m_socket >= 0; }

    /// Writes what the reader makes room for until all of `bytes` is written or `limit` has passed, and gives the count
    /// written. When that falls short `errno` tells why: EAGAIN when the time ran out, EPIPE when the reader has left.
    /// A pipe's reader that has left raises SIGPIPE.
    std::size_t Write(std::string_view bytes, std::chrono::milliseconds limit);

private:
    Descriptor m_pipe; ///< Which does not wait.
    int m_socket = -1; ///< The stream's own, which each send asks not to wait.
};

} // namespace Platform
