#pragma once

#include "Gx/Device/Program.h"

#include <initializer_list>
#include <map>
#include <span>
#include <string_view>

namespace UI::Gx {

/// The programs made of the built-in files below "Shaders/". A shader's name is its file's, without folder and ending.
///
/// A shader that has variants lists its defines in lines of the form `// Variants: FIRST | SECOND`; a variant takes
/// one choice from each line, and "-" is the choice of none. Needs the render lock.
class ShaderCache {
public:
    using Defines = std::span<const std::string_view>;

    /// Never null, and valid as long as the cache. Each shader gets those of the defines that it lists. A look-up
    /// allocates, so keep the result rather than ask for it at every draw.
    const Program* Get(std::string_view vertexShader, std::string_view fragmentShader, Defines defines);
    const Program* Get(std::string_view vertexShader, std::string_view fragmentShader,
                       std::initializer_list<std::string_view> defines = {});

    /// The choices of each of a source's variant lines.
    static std::vector<std::vector<std::string_view>> ListVariants(std::string_view source);

    /// The source with the defines put in below its `#version` line.
    static std::string InsertDefines(std::string_view source, Defines defines);

private:
    std::map<std::string, Program> m_programs;
};

} // namespace UI::Gx
