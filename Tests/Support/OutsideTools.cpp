/*
 * Runs shell commands and moves whole files as bytes, reporting each failure as a non-fatal test
 * failure, so callers still get whatever was read.
 */
#include "Tests/Support/OutsideTools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace Tests {

ByteVector RunTool(const std::filesystem::path& folder, const std::string& command) {
    ByteVector output;
    FILE* pipe = popen(("cd '" + folder.native() + "' && " + command).c_str(), "r");
    // The int keeps a 0xFF byte apart from EOF.
    for (int byte; pipe && (byte = std::fgetc(pipe)) != EOF;)
        output.push_back(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(pipe && pclose(pipe) == 0) << command;
    return output;
}

ByteVector ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << path;
    return ByteVector(std::istreambuf_iterator<char>(file), {});
}

void WriteFile(const std::filesystem::path& path, Core::IO::ByteSpan bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing first brings out write errors that the stream's buffer would still hide.
    EXPECT_TRUE(file.flush().good()) << path;
}

} // namespace Tests
