#include "Platform/System/CurrentThread.h"

#include <sys/prctl.h>
#include <unistd.h>

namespace Platform::CurrentThread {

std::uint32_t Id() {
    return static_cast<std::uint32_t>(gettid());
}

void SetName(const std::string& name) {
    prctl(PR_SET_NAME, name.c_str());
}

} // namespace Platform::CurrentThread
