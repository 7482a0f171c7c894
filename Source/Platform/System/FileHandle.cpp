/*
 * Wraps the system's file calls for whole reads and writes, for moving files and for looking at
 * open streams. FileHandle's Read and Write share one loop that carries on after partial
 * transfers, and its queries go through FileStatus, which yields zeros on failure. The stream
 * functions judge the open descriptor and not a path, so renaming a file does not mislead them.
 * PipeWriter sends to a pipe or socket under a deadline. Callers learn the reason for many
 * failures from `errno`, so its value is kept where cleanup could change it.
 */
#include "Platform/System/FileHandle.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

namespace Platform {
namespace {

/// All zero when the descriptor is not open.
struct stat FileStatus(const Descriptor& descriptor) {
    struct stat status {};
    fstat(descriptor.Number(), &status);
    return status;
}

/// Repeats `transfer(done)` until `size` bytes have been moved.
template <typename Transfer>
bool TransferWhole(std::size_t size, Transfer transfer) {
    // With a size of 10 and a first count of 4, the next transfer starts at offset 4 and asks for
    // 6. A count of 0, such as the end of the file, is a failure, and a size of 0 succeeds without
    // a call.
    for (std::size_t done = 0; done < size;) {
        const ssize_t count = transfer(done);
        if (count > 0)
            done += static_cast<std::size_t>(count);
        else if (count == 0 || errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

FileHandle FileHandle::OpenForRead(const std::string& path) {
    // O_NONBLOCK lets the open of a pipe without a writer return at once, so that its type can be
    // looked at. The type is read from the descriptor, so the path cannot come to mean another
    // file in between. A failed open has a mode of 0, which is not a regular file either.
    FileHandle file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    return S_ISREG(FileStatus(file.m_descriptor).st_mode) ? std::move(file) : FileHandle();
}

FileHandle FileHandle::OpenForWrite(const std::string& path) {
    return FileHandle(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, DEFFILEMODE));
}

bool FileHandle::Read(void* destination, std::size_t size) {
    return IsOpen() && TransferWhole(size, [&](std::size_t done) {
               return read(m_descriptor.Number(), static_cast<char*>(destination) + done, size - done);
           });
}

bool FileHandle::Write(const void* source, std::size_t size) {
    return IsOpen() && TransferWhole(size, [&](std::size_t done) {
               return write(m_descriptor.Number(), static_cast<const char*>(source) + done, size - done);
           });
}

bool FileHandle::Reserve(std::uint64_t size) {
    if (!IsOpen())
        return false;
    if (fallocate(m_descriptor.Number(), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0)
        return true;
    // Not being able to reserve is no reason to stop: a later write still reports a full disk.
    return errno == EOPNOTSUPP || errno == ENOSYS;
}

bool FileHandle::SetPosition(std::uint64_t position) {
    return lseek(m_descriptor.Number(), static_cast<off_t>(position), SEEK_SET) >= 0;
}

std::uint64_t FileHandle::Size() const {
    return static_cast<std::uint64_t>(FileStatus(m_descriptor).st_size);
}

std::chrono::system_clock::time_point FileHandle::LastWriteTime() const {
    const timespec time = FileStatus(m_descriptor).st_mtim;
    return std::chrono::system_clock::from_time_t(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
    // The check for an existing target and the rename are one step in the kernel. An existing
    // target gives EEXIST, which ends in false below without a copy.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;

    // Another file system, or one that cannot promise not to replace.
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS)
        return false;
    std::error_code error;
    // By default copy_file also refuses an existing target. The source goes last, after a complete
    // copy; if it cannot be removed, both files remain and the result is false.
    return std::filesystem::copy_file(from, to, error) && unlink(from.c_str()) == 0;
}

std::FILE* OpenToAppend(const std::string& path) {
    // O_NONBLOCK is what makes a pipe without a reader fail with ENXIO. The F_SETFL that follows
    // replaces the status flags together, so it has to name O_APPEND again.
    const int file = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, DEFFILEMODE);
    if (file < 0)
        return nullptr;
    // Only the open must not wait: writes wait as they do on the standard error stream.
    std::FILE* const stream = fcntl(file, F_SETFL, O_APPEND) == 0 ? fdopen(file, "a") : nullptr;
    if (!stream) {
        // Closing may overwrite the `errno` that the caller is promised.
        const int savedError = errno;
        close(file);
        errno = savedError;
    }
    return stream;
}

StreamKind KindOf(std::FILE* file) {
    struct stat status {};
    if (fstat(fileno(file), &status) != 0)
        return StreamKind::Other;
    if (S_ISREG(status.st_mode))
        return StreamKind::File;
    return S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) ? StreamKind::Pipe : StreamKind::Other;
}

bool HasLostItsName(std::FILE* file) {
    struct stat status {};
    // The link count is the number of names. A renamed file still has one, so it does not count as
    // lost.
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink > 0)
        return false;
    errno = ENOENT;
    return true;
}

bool IsSameFile(std::FILE* one, std::FILE* other) {
    struct stat first {};
    struct stat second {};
    // Inode numbers repeat across file systems, so the device must match too.
    return fstat(fileno(one), &first) == 0 && fstat(fileno(other), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

PipeWriter PipeWriter::Of(std::FILE* file) {
    PipeWriter writer;
    const int number = fileno(file);
    struct stat status {};
    if (number < 0 || fstat(number, &status) != 0)
        return writer;
    if (S_ISSOCK(status.st_mode)) {
        // Borrowed, not owned: the stream must stay open for as long as the writer is used.
        writer.m_socket = number;
    } else if (S_ISFIFO(status.st_mode)) {
        // Opening the descriptor's name opens the pipe again, as a FIFO's name would: a description of its own.
        const std::string name = "/proc/self/fd/" + std::to_string(number);
        writer.m_pipe = Descriptor(open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    }
    return writer;
}

std::size_t PipeWriter::Write(std::string_view bytes, std::chrono::milliseconds limit) {
    using namespace std::chrono;
    // The deadline is looked at when a write finds no room, so even a limit of 0 makes one
    // attempt.
    const steady_clock::time_point deadline = steady_clock::now() + limit;
    const int number = m_socket >= 0 ? m_socket : m_pipe.Number();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const char* const rest = bytes.data() + done;
        const std::size_t size = bytes.size() - done;
        const ssize_t count =
            m_socket >= 0 ? send(number, rest, size, MSG_DONTWAIT | MSG_NOSIGNAL) : write(number, rest, size);
        if (count > 0) {
            done += static_cast<std::size_t>(count);
            continue;
        }
        if (count == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            break;
        // Rounded up, so that 0.3 ms left becomes a wait of 1 ms. Rounded down it would be 0 and
        // end the write early.
        const milliseconds left = ceil<milliseconds>(deadline - steady_clock::now());
        if (left <= milliseconds::zero()) {
            errno = EAGAIN;
            break;
        }
        pollfd room{.fd = number, .events = POLLOUT, .revents = 0};
        // The result does not matter, since the next write finds out whether there is room, an
        // error or neither.
        poll(&room, 1, static_cast<int>(left.count()));
    }
    return done;
}

} // namespace Platform
