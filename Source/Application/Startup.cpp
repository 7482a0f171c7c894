#include "Application/Startup.h"

#include "Application/CommandLine.h"
#include "Application/Lumaret.h"
#include "Core/Concurrency/WorkerThread.h"
#include "Core/Windows/Desktop.h"
#include "Services/Configuration.h"

#include <cstdlib>

namespace Application {
namespace {

std::unique_ptr<Lumaret> application;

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
    return Core::Windows::Desktop::Open() && application->CreateServices();
}

void Shutdown() {
    // The windows go first, as they use the services.
    Core::Windows::Desktop::Close();
    application.reset();
    Core::Concurrency::WorkerThread::StopPool();
}

int Run(const CommandLine& commandLine) {
    const bool started = Startup(commandLine.ApplicationDirectory);
    if (started)
        application->Start(Lumaret::ShowCommand::Normal, ChooseProjectPath(commandLine));
    if (application->HasMainWindow())
        Core::Windows::Desktop::Run();

    const bool succeeded = started && !application->HasFailed();
    application->Shutdown();
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace Application
