#include "Platform/System/CurrentThread.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace Platform::CurrentThread {

std::uint32_t Id() {
    return static_cast<std::uint32_t>(gettid());
}

void SetName(const std::string& name) {
    prctl(PR_SET_NAME, name.c_str());
}

void WithoutBrokenPipeSignal(const std::function<void()>& write) {
    // A pipe has no flag against SIGPIPE, so the signal is held back and then taken off the thread.
    sigset_t brokenPipe;
    sigset_t before;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, &before);
    write();
    const int savedError = errno;
    const timespec noWait{};
    sigtimedwait(&brokenPipe, nullptr, &noWait);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = savedError;
}

} // namespace Platform::CurrentThread
