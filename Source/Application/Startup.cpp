#include "Application/Startup.h"

#include "Application/CommandLine.h"
#include "Application/Lumaret.h"
#include "Core/Concurrency/WorkerThread.h"
#include "Core/Log.h"
#include "Core/Windows/Desktop.h"
#include "Services/Configuration.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <system_error>

namespace Application {
namespace {

std::unique_ptr<Lumaret> application;
std::terminate_handler endByDefault = nullptr;

/// Whether an exception says that the memory or the threads that a step needed could not be had.
bool IsWantOfMemory(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (const std::system_error& error) {
        return error.code() == std::errc::resource_unavailable_try_again;
    } catch (...) {
        return false;
    }
}

/// Memory that runs out where nothing can say so, as in a library or on another thread, ends the program with a word
/// rather than with an abort. Only what is safe where any lock may be held: no log, no window.
[[noreturn]] void EndForWantOfMemory() {
    if (const std::exception_ptr exception = std::current_exception(); exception && IsWantOfMemory(exception)) {
        constexpr char Reason[] = "Lumaret has run out of memory.\n";
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, Reason, sizeof Reason - 1);
        std::_Exit(EXIT_FAILURE);
    }
    endByDefault();
    std::abort();
}

String ChooseProjectPath(const CommandLine& commandLine) {
    const auto& recent = application->GetConfiguration().RecentProjects;
    return commandLine.UseMostRecentProject && !recent.IsEmpty() ? recent[0]->Path : commandLine.ProjectPath;
}

} // namespace

bool Startup(const String& applicationDirectory) {
    assert(!application);
    Core::Concurrency::WorkerThread::StartPool();
    application = std::make_unique<Lumaret>();
    application->SetApplicationDirectory(applicationDirectory);
    return application->HasRoomToStart() && Core::Windows::Desktop::Open() && application->CreateServices();
}

void Shutdown() {
    // The windows go first, as they use the services.
    Core::Windows::Desktop::Close();
    application.reset();
    Core::Concurrency::WorkerThread::StopPool();
}

int Run(const CommandLine& commandLine) {
    if (std::get_terminate() != EndForWantOfMemory)
        endByDefault = std::set_terminate(EndForWantOfMemory);
    bool started = false;
    try {
        started = Startup(commandLine.ApplicationDirectory);
        if (started)
            application->Start(Lumaret::ShowCommand::Normal, ChooseProjectPath(commandLine));
    } catch (...) {
        if (!IsWantOfMemory(std::current_exception()))
            throw;
        // What did not fit has let go of its memory as the stack unwound, which may leave room to say so. The services
        // and windows are half made, so the run ends here; nothing is being saved yet.
        if (application)
            application->FailForWantOfMemory();
        else
            std::fputs("There is not enough memory for Lumaret to start.\n", stderr);
        Core::Log::Close();
        std::_Exit(EXIT_FAILURE);
    }
    if (application->HasMainWindow())
        Core::Windows::Desktop::Run();

    const bool succeeded = started && !application->HasFailed();
    application->Shutdown();
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace Application
