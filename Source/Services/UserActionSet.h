/*
 * Declares the program's commands as objects that carry their text and, for many, a shortcut key.
 * The texts are fetched while the set is being constructed, so the wanted translator must be
 * current before that; changing it later does not rerun these initialisers. Availability comes
 * afterwards: UpdateEnabled handles the commands that depend on a project or on nothing, and the
 * view handles the rest. No key is given to two actions here, and upper and lower case count as
 * different keys.
 */
#pragma once

#include "Core/Collections/PtrList.h"
#include "Core/Windows/UserAction.h"
#include "Services/Translator.h"

#include <array>
#include <optional>

namespace Application {

/// Every command of the program. A window knows the action that it is asked to perform by comparing its address with
/// these. All start disabled. The set must outlive the menus that show it.
class UserActionSet {
public:
    using KeyCode = Core::Windows::KeyCode;
    using UserAction = Core::Windows::UserAction;

    // Sizes both position arrays. Raising it calls for another initialiser in each of them, and
    // lowering it below the number of initialisers does not compile.
    static constexpr std::size_t CameraPositionCount = 5;

    /// What decides on the actions that need a project.
    struct ProjectState {
        // The flags describe an open project. That no project is open is told by an empty optional
        // and not by three false flags.
        bool CanUndo = false;
        bool CanRedo = false;
        bool HasSnapshots = false;
    };

    /// Enables and disables the actions that the main window speaks for, and leaves the rest to the view.
    void UpdateEnabled(const std::optional<ProjectState>& project);

    // Files.
    UserAction NewProject{Translate("Actions", "NewProject"), false, KeyCode{'n'}};
    UserAction OpenProject{Translate("Actions", "OpenProject"), false, KeyCode{'o'}};
    // Empty at first. UpdateEnabled enables the entries present when it runs, so call it again
    // after adding some.
    Core::Types::Collections::PtrList<UserAction> RecentProjects;
    // Lower-case 's' saves here and upper-case 'S' belongs to SaveProjectAs, so changing the case
    // of a key can make it collide with another action.
    UserAction SaveProject{Translate("Actions", "SaveProject"), false, KeyCode{'s'}};
    UserAction SaveProjectAs{Translate("Actions", "SaveProjectAs"), false, KeyCode{'S'}};
    // From here to ExportForLumaretTovi the actions have no key, and UpdateEnabled enables them
    // only while a project is open.
    UserAction ImportModel{Translate("Actions", "ImportModel")};
    UserAction ImportFixtureData{Translate("Actions", "ImportFixtureData")};
    UserAction ImportProjectContent{Translate("Actions", "ImportProjectContent")};
    UserAction ExportModel{Translate("Actions", "ExportModel")};
    UserAction ExportFixtureData{Translate("Actions", "ExportFixtureData")};
    UserAction ExportFocusSheets{Translate("Actions", "ExportFocusSheets")};
    UserAction ExportPresentation{Translate("Actions", "ExportPresentation")};
    UserAction ExportForLumaret2018{Translate("Actions", "ExportForLumaret2018")};
    UserAction ExportForLumaretPelko{Translate("Actions", "ExportForLumaretPelko")};
    UserAction ExportForLumaretWendo{Translate("Actions", "ExportForLumaretWendo")};
    UserAction ExportForLumaretTovi{Translate("Actions", "ExportForLumaretTovi")};
    // Enabled without a project too, like NewProject and OpenProject.
    UserAction Exit{Translate("Actions", "Exit")};

    // Editing.
    UserAction Undo{Translate("Actions", "Undo"), false, KeyCode{'z'}};
    // Follows CanRedo, as Undo follows CanUndo, so an open project alone does not enable it.
    UserAction Redo{Translate("Actions", "Redo"), false, KeyCode{'y'}};
    // UpdateEnabled leaves this action and those that follow, down to SaveImage, untouched. They
    // stay disabled until the view enables them.
    UserAction Clone{Translate("SimulatorView", "CloneAction"), false, KeyCode{'c'}};
    // Upper case, as lower-case 'r' switches to TypeLive.
    UserAction Replace{Translate("SimulatorView", "ReplaceAction"), false, KeyCode{'R'}};
    UserAction Delete{Translate("SimulatorView", "DeleteAction"), false, KeyCode::Delete};
    // Lower case, as upper-case 'G' is the key of Grid.
    UserAction Group{Translate("SimulatorView", "GroupAction"), false, KeyCode{'g'}};
    UserAction BreakGroup{Translate("SimulatorView", "BreakGroupAction"), false, KeyCode{'b'}};
    UserAction Transform{Translate("SimulatorView", "TransformAction"), false, KeyCode{'t'}};
    // Lower-case 'a' aligns, while 'A' is SelectOnlyAnnotations.
    UserAction Align{Translate("SimulatorView", "Align"), false, KeyCode{'a'}};
    UserAction SpreadEven{Translate("SimulatorView", "SpreadEven"), false, KeyCode{'v'}};
    UserAction ClearPlotAdjustments{Translate("SimulatorView", "ClearPlotAdjustmentsAction")};
    UserAction MapMaterial{Translate("SimulatorView", "MapMaterialAction")};
    UserAction MapMappingToExtents{Translate("SimulatorView", "MapMappingToExtentsAction")};
    UserAction ResetMapping{Translate("SimulatorView", "ResetMappingAction")};
    UserAction EdgeRefine{Translate("SimulatorView", "EdgeRefineAction")};
    UserAction Unit{Translate("SimulatorView", "UnitAction")};
    UserAction Circuit{Translate("SimulatorView", "CircuitAction")};
    UserAction Patch{Translate("SimulatorView", "PatchAction")};
    UserAction Channel{Translate("SimulatorView", "ChannelAction")};
    // Lower-case 'u' focuses, while 'U' is SelectAllByClosestTruss.
    UserAction Focus{Translate("SimulatorView", "FocusAction"), false, KeyCode{'u'}};
    // Each leaves the tool mode that Replace, MapMaterial or Focus started.
    UserAction EndReplacing{Translate("SimulatorView", "EndReplacingAction")};
    // A separate action from MapMaterial, so starting and ending the mode are told apart by
    // address and can be enabled independently.
    UserAction EndMapping{Translate("SimulatorView", "EndMappingAction")};
    UserAction EndFocusing{Translate("SimulatorView", "EndFocusingAction")};
    UserAction RemoveFilters{Translate("SimulatorView", "RemoveFiltersAction")};
    UserAction RemoveGobos{Translate("SimulatorView", "RemoveGobosAction")};
    UserAction Unpatch{Translate("SimulatorView", "UnpatchAction")};

    // Selecting.
    UserAction SelectAllByLayer{Translate("SimulatorView", "SelectAllByLayerAction"), false, KeyCode{'L'}};
    // The selecting actions from SelectAllByLayer to SelectOnlyAnnotations use upper-case letters.
    // Several of the lower-case ones have other work: 't' is Transform and 'd' is Deselect.
    UserAction SelectAllByTrussAdjacency{Translate("SimulatorView", "SelectAllByTrussAdjacencyAction"), false,
                                         KeyCode{'J'}};
    UserAction SelectAllByClosestTruss{Translate("SimulatorView", "SelectAllByClosestTrussAction"), false,
                                       KeyCode{'U'}};
    UserAction SelectAllByFixtureType{Translate("SimulatorView", "SelectAllByFixtureType"), false, KeyCode{'T'}};
    UserAction SelectAllByDrawingBlockName{Translate("SimulatorView", "SelectAllByDrawingBlockNameAction"), false,
                                           KeyCode{'D'}};
    UserAction SelectAllMotionControlled{Translate("SimulatorView", "SelectAllMotionControlled"), false, KeyCode{'M'}};
    UserAction SelectOnlyAnnotations{Translate("SimulatorView", "SelectOnlyAnnotations"), false, KeyCode{'A'}};
    UserAction Deselect{Translate("SimulatorView", "DeselectAction"), false, KeyCode{'d'}};
    // Uses the named Return key, as Delete uses its own, where the other editing and selecting
    // shortcuts are characters.
    UserAction Properties{Translate("SimulatorView", "PropertiesAction"), false, KeyCode::Return};

    // The view.
    UserAction TypeWireframe{Translate("SimulatorView", "TypeWireframe"), false, KeyCode{'w'}};
    UserAction TypePlot{Translate("SimulatorView", "TypePlot"), false, KeyCode{'e'}};
    UserAction TypeLive{Translate("SimulatorView", "TypeLive"), false, KeyCode{'r'}};
    UserAction TypeCustom{Translate("SimulatorView", "TypeCustom"), false, KeyCode{'x'}};
    // The digits are shared out in order: '1' to '4' swing the camera and '5' to '9' go to the
    // stored positions. Only '0' is left for a further one.
    UserAction SwingToTop{Translate("SimulatorView", "SwingToTop"), false, KeyCode{'1'}};
    UserAction SwingToFront{Translate("SimulatorView", "SwingToFront"), false, KeyCode{'2'}};
    UserAction SwingToSection{Translate("SimulatorView", "SwingToSection"), false, KeyCode{'3'}};
    UserAction SwingToSelection{Translate("SimulatorView", "SwingToSelection"), false, KeyCode{'4'}};
    // Lower case frames the selection and upper case frames everything, so the two must keep
    // different cases.
    UserAction FocusSelection{Translate("SimulatorView", "FocusSelection"), false, KeyCode{'f'}};
    UserAction FocusAll{Translate("SimulatorView", "FocusAll"), false, KeyCode{'F'}};
    // The index is one less than the number shown: GoToPosition[0] shows number 1 and has the key
    // '5', and GoToPosition[4] shows 5 and has '9'. Position is static, so calling it here does
    // not rely on members that are not yet constructed.
    std::array<UserAction, CameraPositionCount> GoToPosition{Position(1, KeyCode{'5'}), Position(2, KeyCode{'6'}),
                                                             Position(3, KeyCode{'7'}), Position(4, KeyCode{'8'}),
                                                             Position(5, KeyCode{'9'})};
    // The texts equal those of GoToPosition and there are no keys. Only the address, or the menu
    // around it, tells storing from going.
    std::array<UserAction, CameraPositionCount> StorePosition{Position(1), Position(2), Position(3), Position(4),
                                                              Position(5)};
    // The text comes from the "Common" section, unlike its neighbours, so it must exist there.
    UserAction Grid{Translate("Common", "Grid"), false, KeyCode{'G'}};
    UserAction Widgets{Translate("SimulatorView", "Widgets"), false, KeyCode{'W'}};
    UserAction HiddenObjects{Translate("SimulatorView", "HiddenObjects"), false, KeyCode{'H'}};
    UserAction ProjectInformation{Translate("SimulatorView", "ProjectInformation"), false, KeyCode{'P'}};
    UserAction FixtureInformation{Translate("SimulatorView", "FixtureInformation"), false, KeyCode{'I'}};
    UserAction QualityInformation{Translate("SimulatorView", "QualityInformation"), false, KeyCode{'K'}};
    // Lower-case 'i' saves an image, while 'I' is FixtureInformation.
    UserAction SaveImage{Translate("SimulatorView", "SaveImage"), false, KeyCode{'i'}};

    // Tools for development.
    UserAction EditTranslation{Translate("Actions", "EditTranslation")};
    // From here to CauseGpuCrash the texts are fixed English that does not pass through Translate,
    // so they need no phrases.
    UserAction ResizeToFullHD{"Resize to full HD"};
    // UpdateEnabled does not touch this action, the sub mode, SaveRenderedFrame or CauseGpuCrash,
    // so they depend on the view to be enabled.
    UserAction ToggleDebugRenderingMode{"Toggle Debug Rendering Mode", false, KeyCode::F1};
    UserAction ToggleDebugRenderingSubMode{"Toggle Debug Rendering Sub Mode", false, KeyCode::F2};
    UserAction SaveRenderedFrame{"Save one rendered frame", false, KeyCode::F8};
    UserAction SaveStaticAsBodyResource{"Save static as body resource.."};
    // Needs an open project, unlike CauseCrash, which UpdateEnabled enables unconditionally.
    UserAction WriteModelToLog{"Write model to log"};
    UserAction CauseCrash{"Cause crash"};
    UserAction CauseGpuCrash{"Cause GPU crash"};

    // Windows and help.
    UserAction UpdateLibrary{Translate("Actions", "UpdateLibrary")};
    UserAction Options{Translate("Actions", "Options")};
    UserAction Quad{Translate("Actions", "Quad")};
    UserAction Wide{Translate("Actions", "Wide")};
    // Needs a project that has snapshots, so it can be disabled while Layers or Materials are
    // enabled.
    UserAction Snapshots{Translate("Actions", "Snapshots")};
    // From here to Universes an open project is enough.
    UserAction RenderingSettings{Translate("Actions", "RenderingSettings")};
    UserAction Selection{Translate("Actions", "Selection")};
    UserAction Layers{Translate("Actions", "Layers")};
    UserAction Filters{Translate("Actions", "Filters")};
    UserAction Materials{Translate("Actions", "Materials")};
    UserAction Fixtures{Translate("Actions", "Fixtures")};
    UserAction Universes{Translate("Actions", "Universes")};
    // From here to About no project is needed, so help is available from the start.
    UserAction Welcome{Translate("Actions", "Welcome")};
    UserAction WebSite{Translate("Actions", "WebSite")};
    UserAction Manual{Translate("Actions", "Manual")};
    UserAction CheckForUpdates{Translate("Actions", "CheckForUpdates")};
    UserAction About{Translate("Actions", "About")};

private:
    // The default key of None serves the storing actions, which have no shortcut.
    static UserAction Position(int number, KeyCode keyCode = KeyCode::None);
};

} // namespace Application
