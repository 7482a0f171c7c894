/*
 * Makes and removes scratch folders, and finds the build and repository folders from the running
 * program's own location.
 */
#include "Tests/Support/Folders.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace Tests {

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "lumaret-test-XXXXXX";
    // Replaces the six X in place, so the path is taken from the pattern only afterwards.
    if (!mkdtemp(pattern.data())) {
        std::perror("No temporary folder");
        std::abort();
    }
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path BuildFolder() {
    // Drops the program's name and then the folder it lies in.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

std::filesystem::path RepositoryFolder() {
    std::ifstream record(BuildFolder() / "Repository.txt");
    std::string path;
    // Without the record the path stays empty.
    std::getline(record, path);
    return path;
}

} // namespace Tests
