// FuzzSeeds FOLDER
// Writes the first inputs of every fuzzing target into FOLDER/TARGET, with the program's own writers.

#include "Fuzz/Entries/Entries.h"
#include "Fuzz/Seeds/SeedFolder.h"
#include "Model/Base/Resources/Resources.h"
#include "Model/Services.h"

#include <fstream>
#include <iostream>

namespace Fuzz {

// Writes one seed to the target's folder, creating the folder on the way and replacing a file of
// the same name. A failure is remembered for the whole run, so the result tells whether all seeds
// so far were written, not just this one.
bool SeedFolder::Add(const char* target, const std::string& name, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path folder = m_root / target;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::ofstream file(folder / name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The error code above is not looked at, because a folder that could not be made shows here as
    // a file that did not open.
    if (!file) {
        std::cerr << "Cannot write the seed " << (folder / name) << "\n";
        m_failed = true;
    }
    return !m_failed;
}

bool SeedFolder::Add(const char* target, const std::string& name, std::string_view text) {
    return Add(target, name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace Fuzz

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: FuzzSeeds FOLDER\n";
        return 2;
    }
    // Declared before the services that point to it, so that it is destroyed after them.
    const auto resources = Model::Base::Resources::Create();
    const Model::ServicesScope services({.Resources = resources.get()});
    Fuzz::SeedFolder folder(argv[1]);
    Fuzz::WriteProjectSeeds(folder);
    Fuzz::WriteFileSeeds(folder);
    Fuzz::WriteNetworkSeeds(folder);
    return folder.HasFailed() ? 1 : 0;
}
