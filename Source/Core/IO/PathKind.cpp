/*
 * Asks the file system what a path names and sorts the answer into the kinds that callers tell
 * apart.
 */
#include "Core/IO/PathKind.h"

#include "Core/IO/Paths.h"

#include <filesystem>

namespace Core::IO {

PathKind GetPathKind(const String& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    switch (fs::status(ToSystemPath(path), error).type()) {
    case fs::file_type::regular: return PathKind::File;
    case fs::file_type::directory: return PathKind::Folder;
    case fs::file_type::block:
    case fs::file_type::character: return PathKind::Device;
    case fs::file_type::fifo: return PathKind::Pipe;
    case fs::file_type::socket: return PathKind::Socket;
    // Missing paths and failed queries end here too, since this overload of status does not throw
    // for them.
    default: return PathKind::Nothing;
    }
}

} // namespace Core::IO
