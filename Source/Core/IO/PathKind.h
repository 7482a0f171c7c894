#pragma once

#include "Core/Vocabulary.h"

namespace Core::IO {

/// What a path names once links are followed. Only a file can be opened as one.
enum class PathKind { Nothing, File, Folder, Device, Pipe, Socket };

PathKind GetPathKind(const String& path);

} // namespace Core::IO
