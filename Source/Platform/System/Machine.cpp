/*
 * Finds the program's folder through Linux's link to the running executable, and the machine's id
 * in its usual files.
 */
#include "Platform/System/Machine.h"

#include <filesystem>
#include <fstream>

namespace Platform {

std::optional<std::string> GetProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::nullopt : std::optional(program.parent_path().string());
}

std::optional<std::string> GetMachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        // A missing or blank file fails the extraction, and the next path is tried.
        if (std::string id; std::ifstream(path) >> id)
            return id;
    }
    return std::nullopt;
}

} // namespace Platform
