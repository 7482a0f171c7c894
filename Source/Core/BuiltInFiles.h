#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace Core {

/// A file that is compiled into the program. Its name and bytes last for the whole run.
struct EmbeddedFile {
    std::string_view Name; ///< A relative path with "/" separators, as in "Images/Lumaret.png".
    std::span<const std::uint8_t> Data;

    std::string_view Text() const { return {reinterpret_cast<const char*>(Data.data()), Data.size()}; }
};

/// The shaders, images, models and texts that the build compiles into the program. Any thread may look files up.
class BuiltInFiles {
public:
    /// Adds files before `main` starts. Every table that the build generates is one of these.
    struct Table {
        Table(std::initializer_list<EmbeddedFile> files);
    };

    /// The file with exactly this name, case included, or null.
    static const EmbeddedFile* Find(std::string_view name);

    /// All files, sorted by name.
    static std::span<const EmbeddedFile> All();

    /// Puts `files` in place of all others, so that a test can take one away. No other thread may be looking.
    static void Replace(std::span<const EmbeddedFile> files);
};

} // namespace Core
