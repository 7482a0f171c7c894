#pragma once

#include <cstdint>
#include <string>

namespace Platform::CurrentThread {

/// The system's number for the calling thread. It is never 0.
std::uint32_t Id();

/// Names the calling thread for debuggers and process lists, which show the first 15 bytes.
void SetName(const std::string& name);

} // namespace Platform::CurrentThread
