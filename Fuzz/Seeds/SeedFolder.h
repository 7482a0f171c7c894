#pragma once

#include "Core/Vocabulary.h"

#include <cstdint>
#include <filesystem>
#include <span>

namespace Fuzz {

using namespace Vocabulary;

/// The folder that receives a subfolder of seeds for each target.
class SeedFolder {
public:
    explicit SeedFolder(std::filesystem::path root) : m_root(std::move(root)) {}

    /// False, with a message, when the file cannot be written.
    bool Add(const char* target, const std::string& name, std::span<const std::uint8_t> bytes);
    bool Add(const char* target, const std::string& name, std::string_view text);

    bool HasFailed() const { return m_failed; }

private:
    std::filesystem::path m_root;
    bool m_failed = false;
};

// Each writes the seeds of its targets with the program's own writers.

void WriteProjectSeeds(SeedFolder& folder);
void WriteFileSeeds(SeedFolder& folder);
void WriteNetworkSeeds(SeedFolder& folder);

} // namespace Fuzz
