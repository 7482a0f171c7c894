/*
 * Assembles the source text of shader programs from the built-in files and keeps each program
 * under a key of its names and defines. On a miss, each stage finds its file, reads the variant
 * lines in it, picks the matching defines and inserts them. Nothing is compiled here.
 */
#include "Gx/Device/ShaderCache.h"

#include "Core/BuiltInFiles.h"

#include <algorithm>
#include <cassert>
#include <ranges>

namespace UI::Gx {
namespace {

constexpr std::string_view NoDefine = "-";

/// Empty when there is no such shader.
std::string_view FindShaderSource(std::string_view name, std::string_view ending) {
    // The leading slash makes the whole file name count: "Blur" does not match
    // "Shaders/Post/SoftBlur.frag". The folder is not compared, so file names must differ across
    // folders, or the first match wins.
    const std::string fileName = "/" + std::string(name) + std::string(ending);
    for (const Core::EmbeddedFile& file : Core::BuiltInFiles::All())
        if (file.Name.starts_with("Shaders/") && file.Name.ends_with(fileName))
            return file.Text();
    return {};
}

Program::Stage MakeStage(std::string_view name, std::string_view ending, ShaderCache::Defines defines) {
    const std::string_view source = FindShaderSource(name, ending);
    Program::Stage stage{std::string(name)};
    // An unknown shader yields a stage with a name but no source, so `Get` still has a program to
    // return.
    if (source.empty())
        return stage;

    std::vector<std::string_view> chosen;
    for (const std::vector<std::string_view>& choices : ShaderCache::ListVariants(source)) {
        // Takes at most one define from each line. With the choices FIRST and SECOND and the
        // define SECOND, the stage is named "Blur SECOND". A line without a match must offer "-".
        // Defines that no line lists are dropped, so one set can serve both stages.
        const auto choice = std::ranges::find_first_of(choices, defines);
        assert(choice != choices.end() || std::ranges::count(choices, NoDefine));
        if (choice != choices.end()) {
            chosen.push_back(*choice);
            stage.Name.append(" ").append(*choice);
        }
    }
    stage.Source = ShaderCache::InsertDefines(source, chosen);
    return stage;
}

} // namespace

const Program* ShaderCache::Get(std::string_view vertexShader, std::string_view fragmentShader, Defines defines) {
    // The key keeps the defines in the order given, so the same ones in another order make a
    // second program.
    std::string key = std::string(vertexShader).append(" ").append(fragmentShader);
    for (const std::string_view define : defines)
        key.append(" ").append(define);

    // Map entries do not move when others are added, which keeps the returned pointers valid.
    const auto [entry, isNew] = m_programs.try_emplace(std::move(key));
    if (isNew)
        entry->second = {MakeStage(vertexShader, ".vert", defines), MakeStage(fragmentShader, ".frag", defines)};
    return &entry->second;
}

const Program* ShaderCache::Get(std::string_view vertexShader, std::string_view fragmentShader,
                                std::initializer_list<std::string_view> defines) {
    return Get(vertexShader, fragmentShader, Defines(defines.begin(), defines.size()));
}

std::vector<std::vector<std::string_view>> ShaderCache::ListVariants(std::string_view source) {
    constexpr std::string_view Mark = "\n// Variants:";
    std::vector<std::vector<std::string_view>> lines;
    // The mark begins with a line break, so a variant line cannot be the first line of a source.
    // The search goes on before the break that ends the current line, so that a variant line
    // directly below is found too.
    for (auto start = source.find(Mark); start != source.npos; start = source.find(Mark, start)) {
        start += Mark.size();
        std::vector<std::string_view>& choices = lines.emplace_back();
        for (const auto part : std::views::split(source.substr(start, source.find('\n', start) - start), ' '))
            if (const std::string_view word(part.begin(), part.end()); !word.empty() && word != "|")
                choices.push_back(word);
    }
    return lines;
}

std::string ShaderCache::InsertDefines(std::string_view source, Defines defines) {
    // `#version` must come before the defines, so the first line is copied ahead of them.
    const std::size_t secondLine = source.find('\n') + 1;
    std::string result(source.substr(0, secondLine));
    for (const std::string_view define : defines)
        if (define != NoDefine)
            result.append("#define ").append(define).append(" 1\n");
    return result.append("#line 2 0\n").append(source.substr(secondLine));
}

} // namespace UI::Gx
