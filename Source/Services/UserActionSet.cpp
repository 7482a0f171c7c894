/*
 * Sets which actions the main window offers, from whether a project is open and what that project
 * reports. One group is enabled unconditionally, a second needs a project, and three actions need
 * a particular state of it. Actions outside these groups keep the state they had.
 */
#include "Services/UserActionSet.h"

namespace Application {

// Puts the number into the translated pattern. The going and the storing actions share it, so both
// show the same text for a position.
Core::Windows::UserAction UserActionSet::Position(int number, KeyCode keyCode) {
    return UserAction(Format(Translate("SimulatorView", "PositionNr"), number), false, keyCode);
}

void UserActionSet::UpdateEnabled(const std::optional<ProjectState>& project) {
    for (UserAction* action :
         {&NewProject, &OpenProject, &Exit, &EditTranslation, &ResizeToFullHD, &SaveStaticAsBodyResource, &CauseCrash,
          &UpdateLibrary, &Options, &Quad, &Wide, &Welcome, &WebSite, &Manual, &CheckForUpdates, &About})
        action->SetEnabled(true, true);
    for (UserAction* action : RecentProjects)
        action->SetEnabled(true, true);

    // These depend only on a project being present. A new action that needs one belongs here, or
    // it stays disabled unless other code enables it.
    for (UserAction* action : {&SaveProject,
                               &SaveProjectAs,
                               &ImportModel,
                               &ImportFixtureData,
                               &ImportProjectContent,
                               &ExportModel,
                               &ExportFixtureData,
                               &ExportFocusSheets,
                               &ExportPresentation,
                               &ExportForLumaret2018,
                               &ExportForLumaretPelko,
                               &ExportForLumaretWendo,
                               &ExportForLumaretTovi,
                               &WriteModelToLog,
                               &RenderingSettings,
                               &Selection,
                               &Layers,
                               &Filters,
                               &Materials,
                               &Fixtures,
                               &Universes})
        action->SetEnabled(true, project.has_value());

    // Without a project the left side is false and the optional is not dereferenced, so all three
    // are disabled.
    Undo.SetEnabled(true, project && project->CanUndo);
    Redo.SetEnabled(true, project && project->CanRedo);
    Snapshots.SetEnabled(true, project && project->HasSnapshots);
}

} // namespace Application
