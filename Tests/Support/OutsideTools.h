#pragma once

#include "Tests/Support/ByteBuilder.h"

#include <filesystem>
#include <string>

// For checking our formats against other programs. What goes wrong here fails the running test.

namespace Tests {

/// Runs a shell command in `folder` and returns its standard output.
ByteVector RunTool(const std::filesystem::path& folder, const std::string& command);

ByteVector ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, Core::IO::ByteSpan bytes);

/// The path as the program takes it.
inline String PathString(const std::filesystem::path& path) {
    return String::FromUtf8(path.native());
}

} // namespace Tests
