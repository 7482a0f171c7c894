/*
 * Tracks the first live process object and caches the application directory. The constructor
 * claims the shared pointer only while it is null, and the destructor clears it only if it holds
 * this object, so a second instance changes nothing.
 */
#include "Core/Process.h"

#include "Platform/System/Machine.h"

#include <atomic>

namespace Core {

namespace {

std::atomic<Process*> currentProcess = nullptr;

} // namespace

Process::Process() {
    Process* none = nullptr;
    currentProcess.compare_exchange_strong(none, this);
}

Process::~Process() {
    Process* self = this;
    currentProcess.compare_exchange_strong(self, nullptr);
}

Process* Process::GetCurrent() {
    return currentProcess;
}

String Process::GetApplicationDirectory() const {
    const std::scoped_lock lock(m_lock);
    // An unknown folder leaves this empty, so the next call asks again.
    if (m_applicationDirectory.IsEmpty()) {
        const std::optional<std::string> folder = Platform::GetProgramFolder();
        m_applicationDirectory = folder ? String::FromUtf8(*folder) : String();
    }
    return m_applicationDirectory;
}

void Process::SetApplicationDirectory(const String& directory) {
    const std::scoped_lock lock(m_lock);
    m_applicationDirectory = directory;
}

} // namespace Core
