#include "Application/CommandLine.h"
#include "Application/Startup.h"
#include "Core/Log.h"

int main(int argumentCount, char** arguments) {
    Core::Log::OpenFromEnvironment();
    const int exitCode = Application::Run(Application::CommandLine::Parse({arguments, arguments + argumentCount}));
    Core::Log::Close();
    return exitCode;
}
