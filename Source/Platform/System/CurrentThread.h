#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Platform::CurrentThread {

/// The system's number for the calling thread. It is never 0.
std::uint32_t Id();

/// Names the calling thread for debuggers and process lists, which show the first 15 bytes.
void SetName(const std::string& name);

/// Runs `write`, in which a write to a pipe or a socket whose reader has left fails with EPIPE rather than ending the
/// program with SIGPIPE. Other threads are not affected.
void WithoutBrokenPipeSignal(const std::function<void()>& write);

} // namespace Platform::CurrentThread
