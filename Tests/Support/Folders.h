#pragma once

#include <filesystem>

namespace Tests {

/// A new, empty folder that goes with all it holds when the object does.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();

    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// The folder of the preset that built the running test, as in "build/release".
std::filesystem::path BuildFolder();

/// The root of the repository.
std::filesystem::path RepositoryFolder();

} // namespace Tests
