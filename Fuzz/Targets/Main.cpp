// The libFuzzer program of the target that LUMARET_FUZZ_TARGET names.

#include "Fuzz/Entries/Entries.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const Fuzz::Target* target = nullptr;
std::filesystem::path settingsFolder;

void RemoveSettings() {
    std::error_code ignored;
    std::filesystem::remove_all(settingsFolder, ignored);
}

/// Keeps the settings that a reader may touch away from the user's, for as long as the run lasts.
void UseOwnSettings() {
    std::string folder = (std::filesystem::temp_directory_path() / "lumaret-fuzz-settings-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return;
    setenv("XDG_CONFIG_HOME", folder.c_str(), true);
    settingsFolder = folder;
    std::atexit(RemoveSettings);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    target = Fuzz::FindTarget(LUMARET_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "There is no fuzzing target %s.\n", LUMARET_FUZZ_TARGET);
        std::exit(2);
    }
    UseOwnSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    target->Run({data, size});
    return 0;
}
