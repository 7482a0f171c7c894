#include "Application/CommandLine.h"
#include "Application/Startup.h"
#include "Core/Log.h"
#include "Platform/System/AddressSpace.h"

#include <csignal>

int main(int argumentCount, char** arguments) {
    // As many as the worker pool has threads at most, which are the ones that allocate side by side.
    constexpr int HeapCount = 8;
    Platform::LimitHeaps(HeapCount);
    // A reader of standard error that has left, as `lumaret 2>&1 | head` leaves, must not end the program: its writers,
    // ours and the libraries', are told so by the error of the write.
    std::signal(SIGPIPE, SIG_IGN);
    Core::Log::OpenFromEnvironment();
    const int exitCode = Application::Run(Application::CommandLine::Parse({arguments, arguments + argumentCount}));
    Core::Log::Close();
    return exitCode;
}
