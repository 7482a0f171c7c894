/*
 * Finds the project to present and turns each way of failing into a text for the user. The
 * built-in project is tried first, and the file dialog opens only if that gives nothing. Either
 * way the project passes through `AcceptWithView`, so a caller that gets one may use its first
 * view.
 */
#include "UI/Windows/Main/StartupProject.h"

#include "Core/BuiltInFiles.h"
#include "Core/IO/InflateStreamReader.h"
#include "Core/IO/MemoryStreamReader.h"
#include "Core/IO/PathKind.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Services/Translator.h"

namespace UI::Windows {
namespace {

using Model::Base::Project;

std::unique_ptr<Project> ReadBuiltInProject() {
    const Core::EmbeddedFile* const file = Core::BuiltInFiles::Find(BuiltInProjectName);
    // A missing or empty file is no error; null sends the caller on to the dialog.
    if (!file || file->Data.empty())
        return nullptr;
    Core::IO::MemoryStreamReader packed(file->Data);
    Core::IO::InflateStreamReader reader(packed);
    Model::Base::ProjectDeserializationContext context;
    return Project::ReadStream(context, reader);
}

/// Something that is not a file is as good as none to the reader, but the user is told what it is.
Phrase ExplainMissingFile(const String& path) {
    // Asked only after loading has failed, so the path may have changed meanwhile. Even one that
    // is now a file gets the not-found phrase.
    switch (Core::IO::GetPathKind(path)) {
    case Core::IO::PathKind::Folder: return Phrase{"MainWindow", "ProjectIsFolder"};
    case Core::IO::PathKind::Device: return Phrase{"MainWindow", "ProjectIsDevice"};
    case Core::IO::PathKind::Pipe: return Phrase{"MainWindow", "ProjectIsPipe"};
    case Core::IO::PathKind::Socket: return Phrase{"MainWindow", "ProjectIsSocket"};
    case Core::IO::PathKind::Nothing:
    case Core::IO::PathKind::File: break;
    }
    return Phrase{"MainWindow", "ProjectNotFound"};
}

Phrase ExplainStatus(Project::Status status, const String& path) {
    switch (status) {
    case Project::Status::FileNotFound: return ExplainMissingFile(path);
    case Project::Status::UnreadableFile: return Phrase{"MainWindow", "ProjectUnreadable"};
    case Project::Status::NotAProject: return Phrase{"MainWindow", "ProjectOfAnotherKind"};
    case Project::Status::TooNew: return Phrase{"MainWindow", "ProjectTooNew"};
    case Project::Status::Damaged: break;
    }
    // Reached for `Damaged` and for a status outside the listed ones.
    return Phrase{"MainWindow", "ProjectDamaged"};
}

StartupProject RefuseProject(const String& source, const Phrase& reason) {
    // `Project` stays null, which together with the text tells a refusal from a cancelled choice.
    return {.Failure = Format(Translate("MainWindow", "CannotOpenProject"), source, Translate(reason))};
}

StartupProject AcceptWithView(std::unique_ptr<Project> project, const String& source) {
    if (project->SimulatorViews.IsEmpty())
        return RefuseProject(source, Phrase{"MainWindow", "ProjectWithoutView"});
    return {.Project = std::move(project)};
}

} // namespace

StartupProject LoadStartupProject(Core::Windows::WindowHandle owner) {
    // A built-in project that reads well but has no view is refused outright, without opening the
    // dialog.
    if (auto project = ReadBuiltInProject())
        return AcceptWithView(std::move(project), Translate("MainWindow", "BuiltInProject"));

    const String filter = Format("{0} (*.qvp;*.bin)#*.qvp;*.bin#", Translate("FileTypes", "LumaretProjectFiles"));
    String path;
    if (!owner.ChooseOpenFile(Translate("MainWindow", "OpenProject"), filter, path))
        return {};

    Model::Base::ProjectDeserializationContext context;
    const auto declineRecovery = [] { return false; };
    // The starting value decides the message if loading fails without setting a status.
    Project::Status status = Project::Status::Damaged;
    auto project = Project::Load(context, path, declineRecovery, &status);
    // The status is looked at only when there is no project.
    return project ? AcceptWithView(std::move(project), path) : RefuseProject(path, ExplainStatus(status, path));
}

} // namespace UI::Windows
