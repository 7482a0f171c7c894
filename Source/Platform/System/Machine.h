#pragma once

#include <optional>
#include <string>

namespace Platform {

/// The folder that holds the running program, without a closing separator.
std::optional<std::string> GetProgramFolder();

/// A text that stays the same for this installation of the system. It is confidential, so store only a hash of it.
std::optional<std::string> GetMachineId();

} // namespace Platform
