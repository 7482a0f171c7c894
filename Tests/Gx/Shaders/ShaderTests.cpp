/*
 * Checks the built-in shaders in two ways. The first test expands each shader into its define
 * combinations, writes them to a temporary folder and has glslangValidator compile them there. The
 * second asks the shader cache for programs and compares their sources and identity.
 */
#include "Core/BuiltInFiles.h"
#include "Gx/Device/ShaderCache.h"
#include "Tests/Support/Folders.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace UI::Gx {
namespace {

using DefineList = std::vector<std::string_view>;

// Builds the product of the choice lists: {A, B} and {C, D} give AC, AD, BC, BD. It starts from
// one empty variant, so a source without lists still yields one entry to compile.
std::vector<DefineList> AllVariants(std::string_view source) {
    std::vector<DefineList> variants(1);
    for (const DefineList& choices : ShaderCache::ListVariants(source)) {
        std::vector<DefineList> longer;
        for (const DefineList& variant : variants)
            for (const std::string_view choice : choices)
                longer.emplace_back(variant).push_back(choice);
        variants = std::move(longer);
    }
    return variants;
}

TEST(Shaders, EveryVariantIsStandardGlsl) {
    const Tests::TemporaryFolder folder;
    std::set<std::string> names;
    for (const Core::EmbeddedFile& file : Core::BuiltInFiles::All()) {
        const std::filesystem::path path(file.Name);
        if (!file.Name.starts_with("Shaders/") || path.extension() == ".glsl")
            continue;
        // The output folder is flat, so shaders of the same name from different subfolders would
        // overwrite each other.
        EXPECT_TRUE(names.insert(path.filename()).second) << "Two shaders are named " << path.filename();
        EXPECT_TRUE(file.Text().starts_with("#version 450 core\n")) << file.Name;

        for (const DefineList& defines : AllVariants(file.Text())) {
            std::string name = path.stem();
            for (const std::string_view define : defines)
                name.append(".").append(define);
            // The extension stays last because glslangValidator takes the shader stage from it.
            std::ofstream(folder.Path() / (name + path.extension().string()))
                << ShaderCache::InsertDefines(file.Text(), defines);
        }
    }
    ASSERT_FALSE(names.empty());

    // The log's leading dot hides it from ls. xargs fails if one of its batches fails; grep then
    // prints the errors, and the final false keeps its success from hiding the failure.
    const std::string command = "cd '" + folder.Path().string() +
                                "' && ls | xargs -P 4 -n 24 glslangValidator > .log || { grep -B1 ERROR .log; false; }";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(Shaders, AVariantGivesEachStageOnlyItsOwnDefines) {
    ShaderCache cache;
    const Program* plain = cache.Get("ScreenspaceVS", "GaussianBlurFS");
    const Program* variant = cache.Get("ScreenspaceVS", "GaussianBlurFS", {"FP16_CLAMP"});

    // Asking for the variant in between must not displace the plain program.
    EXPECT_EQ(cache.Get("ScreenspaceVS", "GaussianBlurFS"), plain);
    EXPECT_EQ(variant->Vertex.Source, plain->Vertex.Source);
    EXPECT_THAT(variant->Fragment.Source, testing::StartsWith("#version 450 core\n#define FP16_CLAMP 1\n"));
    EXPECT_THAT(plain->Fragment.Source, testing::Not(testing::HasSubstr("#define FP16_CLAMP")));
}

} // namespace
} // namespace UI::Gx
