/*
 * Runs the whole application inside the test process, under a window manager, and checks what a
 * user would meet from startup to exit. The fixture's project is written out as the built-in file
 * before a run, so a test shapes that project first and then sees the application's own copy of
 * it. Application::Run returns only when the application ends, so whatever acts on it must be
 * arranged beforehand: RunAndExit queues a callback that gets the main window, and RunToItsEnd
 * starts a shell command that works the dialogs. The later tests replace or remove built-in files
 * to reach the startup errors and the Open dialog.
 */
#include "Application/CommandLine.h"
#include "Application/Lumaret.h"
#include "Application/Startup.h"
#include "Core/Concurrency/WorkerThread.h"
#include "Core/IO/DeflateStreamWriter.h"
#include "Core/IO/MemoryStreamWriter.h"
#include "Core/Types/UnitSettings.h"
#include "Model/Base/Project/Media/Snapshot.h"
#include "Model/Base/Project/Media/VideoPlayer.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Base/Scene/Selection/Selection.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Services/Configuration.h"
#include "Tests/Support/ChangedBuiltInFile.h"
#include "Tests/Support/Desktop/DesktopTest.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Network/PrivateNetwork.h"
#include "UI/Support/Coordination/ModelViewRegistry.h"
#include "UI/Support/Playback/SnapshotPlayback.h"
#include "UI/Windows/Main/PresentationWindow.h"
#include "UI/Windows/Main/StartupProject.h"
#include "UI/Windows/Snapshots/SnapshotPane.h"
#include "UI/Windows/Snapshots/SnapshotPaneContentView.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <set>

namespace Application {
namespace {

using namespace Core::Windows;
using namespace Model::Base;
using namespace Tests;
using Platform::Desktop::MenuItem;
using UI::Windows::PresentationWindow;

// Anything that is not a command counts for what it contains, so a submenu of two commands beside
// a single command gives 3, and an entry with no items gives 0.
int CountCommands(const std::vector<MenuItem>& items) {
    int count = 0;
    for (const MenuItem& item : items)
        count += item.Kind == MenuItem::Kinds::Command ? 1 : CountCommands(item.Items);
    return count;
}

/// The names of the threads of this process, less those of the graphics driver and the toolkit, which stay as long as
/// the process does, and the unnamed ones.
std::multiset<std::string> OurThreads() {
    // A multiset keeps duplicates, so a leftover second thread of the same name still makes two
    // listings differ.
    std::multiset<std::string> names;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(thread.path() / "comm"), name);
        // The kernel keeps 15 bytes of a name, and gives an unnamed thread that of the program.
        const bool unnamed = name == std::string_view(program_invocation_short_name).substr(0, 15);
        if (!unnamed && !name.starts_with("llvmpipe-") && name.find(":disk$") == std::string::npos &&
            !name.starts_with('Q'))
            names.insert(name);
    }
    return names;
}

/// Runs the application in this process, with `Design` as its built-in project.
class Shell : public DesktopTest {
protected:
    // The standard views matter, because a project without a view ends the run with an error.
    // Tests start from this project and alter it.
    Shell() {
        EnterPrivateNetwork();
        Design->ProjectName.Set("Opening night", WithoutUndo);
        Design->AddStandardViews();
    }

    /// A run leaves the desktop closed, and the window manager's end needs it.
    ~Shell() override { Desktop::Open(); }

    // Writes Design, compressed, in place of the built-in project. Later changes to Design do not
    // reach the application, so this comes after a test has finished with it.
    void BuildIn() {
        Core::IO::MemoryStreamWriter memory(m_stream);
        Core::IO::DeflateStreamWriter writer(memory, 1);
        ProjectSerializationContext context;
        Project::WriteStream(*Design, context, writer);
        // The writer has to finish before the bytes are looked at, or the end of the compressed
        // stream could be missing.
        writer.Finish();
        // The view points into m_stream, which is declared before m_builtIn and so outlives it.
        m_builtIn.emplace(UI::Windows::BuiltInProjectName,
                          std::string_view(reinterpret_cast<const char*>(m_stream.Data()), m_stream.Bytes().size()));
    }

    /// One whole run, in which `use` has the main window and the user then exits. Gives the exit code.
    int RunAndExit(const std::function<void(PresentationWindow&)>& use) {
        BuildIn();
        // Queued before Run, which does not return until the application exits.
        Later([&] {
            PresentationWindow* window = nullptr;
            ASSERT_TRUE(PumpUntil([&] {
                // The cast gives null for any other window that has the focus, so the wait goes on
                // until the main window has it and can be closed.
                window = dynamic_cast<PresentationWindow*>(Window::FromHandle(WindowHandle::GetFocus().GetRoot()));
                return window && window->GetActions().Exit.IsEnabled();
            }));
            use(*window);
            window->HandleUserAction(window->GetActions().Exit);
        });
        return Application::Run({});
    }

    /// A run that ends by itself, or through what the user does in `user`, a shell command. Gives what it has written
    /// to standard error.
    std::string RunToItsEnd(int expectedExitCode, const std::string& user = {}) {
        // Run holds this thread to the end, so the user's part is started beforehand. Without a
        // command there is nothing to do and the run must end by itself.
        const auto acting = std::async([&] {
            const bool done = user.empty() || std::system(user.c_str()) == 0;
            EXPECT_TRUE(done) << user;
            // A dialog that is still open would keep the run from ending.
            if (!done)
                std::system("xdotool key Escape");
        });
        testing::internal::CaptureStderr();
        EXPECT_EQ(Application::Run({}), expectedExitCode);
        // Nothing of the run may be left over, neither the application object nor a worker thread.
        // A test that makes several runs in one process depends on this.
        EXPECT_EQ(Lumaret::GetCurrent(), nullptr);
        EXPECT_EQ(Core::Concurrency::WorkerThread::GetWorkerCount(), 0);
        return testing::internal::GetCapturedStderr();
    }

    // It is a different object from the project that the running window returns, which has been
    // read from the written copy.
    std::unique_ptr<Project> Design = Project::Create();

private:
    // The destructor's body opens the desktop again before any member is destroyed, so this one
    // still finds it.
    WindowManager m_windowManager;
    Core::IO::Buffer m_stream;
    std::optional<ChangedBuiltInFile> m_builtIn;
};

TEST_F(Shell, ShowsTheBuiltInProjectAndExits) {
    const std::multiset<std::string> threadsBefore = OurThreads();
    // Stored as switched on, so that the check in the run shows the application switching it off,
    // and doing so without leaving an undo step.
    Design->SimulatorViews.GetAt(0)->QualityInformation.Set(true, WithoutUndo);
    const int exitCode = RunAndExit([&](PresentationWindow& window) {
        EXPECT_EQ(window.GetText(), "Opening night");
        EXPECT_EQ(window.GetBounds().GetSize(), Vector2i(1024, 768));
        EXPECT_EQ(WindowHandle::GetFocus(), window.GetSimulatorView());
        // The view is 24 smaller than the client area in both directions. The test of the
        // maximised window shows when this margin goes.
        EXPECT_EQ(window.GetSimulatorView().GetClientSize(), window.GetClientSize() - Vector2i(24, 24));
        EXPECT_FALSE(window.GetProject().SimulatorViews.GetAt(0)->QualityInformation.Get());
        EXPECT_EQ(window.GetProject().GetUndo().GetUndoCount(), 0);
        EXPECT_TRUE(window.GetSnapshotPane().IsNull());
        EXPECT_FALSE(window.GetActions().Snapshots.IsEnabled());

        // Focus given to the window itself has to pass on to the simulator view.
        window.SetFocus();
        EXPECT_TRUE(PumpUntil([&] { return WindowHandle::GetFocus() == window.GetSimulatorView(); }));
        // This shows that OurThreads does see the application's threads, without which the
        // comparison after the run would prove little.
        EXPECT_TRUE(OurThreads().contains("Simulator views"));
    });
    EXPECT_EQ(exitCode, 0);
    // A thread that has been joined may still be listed for a moment.
    EXPECT_TRUE(Eventually([&] { return OurThreads() == threadsBefore; })) << testing::PrintToString(OurThreads());
}

TEST_F(Shell, TheMenuHasTheOnlyShortcutsAndOpensOneSettingsWindow) {
    Design->Selectables.AddWithoutUndo(std::make_unique<Model::Wizards::Box>(Design.get())).Generate();
    RunAndExit([](PresentationWindow& window) {
        const std::vector<MenuItem> bar = window.GetMenu().Describe();
        // The total goes down into submenus, so it includes the 11 and the 5 counted next.
        EXPECT_EQ(CountCommands(bar), 32);
        EXPECT_EQ(CountCommands(bar[1].Items[5].Items), 11);
        EXPECT_EQ(CountCommands(bar[1].Items[6].Items), 5);
        EXPECT_EQ(window.GetMenu().FindActionByKey(KeyCode{'z'}), nullptr);

        Project& project = window.GetProject();
        const auto viewType = [&] {
            // The guard lasts for one look at a time, so it is not held while PumpUntil lets the
            // application handle the key that changes the value.
            const ReadGuard guard(project);
            return project.SimulatorViews.GetAt(0)->Type.Get();
        };
        const auto selectedCount = [&] {
            const ReadGuard guard(project);
            Selection::ExistsVisitor counts;
            project.Accept(counts);
            return counts.SelectedCount;
        };
        Selection::Select(*project.Selectables.GetAt(0), true);
        const int selected = selectedCount();
        // With nothing selected, the comparison after ctrl+d could not tell whether Deselect had
        // run.
        ASSERT_GT(selected, 0);
        Xdotool("key ctrl+r");
        EXPECT_TRUE(PumpUntil([&] { return viewType() == SimulatorView::Types::Live; }));

        // Undo, Redo and Deselect are in no menu, so their keys do nothing; the Wireframe key after them shows that
        // the keys were read.
        Xdotool("key ctrl+z key ctrl+d key ctrl+y key ctrl+w");
        EXPECT_TRUE(PumpUntil([&] { return viewType() == SimulatorView::Types::Wireframe; }));
        EXPECT_EQ(project.GetUndo().GetUndoCount(), 2);
        EXPECT_EQ(selectedCount(), selected);

        const auto openSettings = [&] {
            window.HandleUserAction(window.GetActions().RenderingSettings);
            return window.GetRegistry().RenderingSettings.Find(*project.RenderingSettings.Get());
        };
        const WindowHandle first = openSettings();
        EXPECT_TRUE(first.Exists());
        // Opening again must not make a second window. Once the first is destroyed the registry
        // has to find none, and a second one would still be there. The last call then shows that a
        // new window can be opened after that.
        openSettings();
        first.Destroy();
        EXPECT_TRUE(window.GetRegistry().RenderingSettings.Find(*project.RenderingSettings.Get()).IsNull());
        EXPECT_TRUE(openSettings().Exists());
    });
}

TEST_F(Shell, PlaysTheFirstSnapshotAndGivesTheViewAllOfAMaximisedWindow) {
    // The names are added against their order, so "Intro" has index 1. The pane is expected to
    // play that one, which means that the first snapshot is the first by name and not by index.
    for (const char* name : {"Scene 2", "Intro"})
        Design->Snapshots.AddWithoutUndo(Snapshot::Create(Design.get())).Name.Set(name, WithoutUndo);
    RunAndExit([](PresentationWindow& window) {
        const auto& pane = dynamic_cast<UI::Windows::SnapshotPane&>(*Window::FromHandle(window.GetSnapshotPane()));
        EXPECT_EQ(pane.GetPlayback().GetSnapshot(), window.GetProject().Snapshots.GetAt(1));
        EXPECT_EQ(pane.GetBounds().GetHeight(), 127);
        EXPECT_TRUE(window.GetActions().Snapshots.IsEnabled());
        EXPECT_TRUE(window.GetActions().Snapshots.IsChecked());

        // Gives the part of the client area that the view does not cover, and waits for it because
        // a new size takes effect only as events are handled.
        const auto viewLeaves = [&](Vector2i rest) {
            return PumpUntil(
                [&] { return window.GetClientSize() - window.GetSimulatorView().GetClientSize() == rest; });
        };
        window.SetPlacement({.Maximized = true});
        // The window starts 1024 wide, so anything wider shows that it has been maximised.
        EXPECT_TRUE(PumpUntil([&] { return window.GetClientSize().x > 1024; }));
        // With the pane showing, the view keeps its margin of 24 and loses the pane's height of
        // 127 and 7 more, which makes 158 vertically.
        EXPECT_TRUE(viewLeaves({24, 24 + 7 + 127}));
        window.HandleUserAction(window.GetActions().Snapshots);
        EXPECT_FALSE(pane.IsVisible());
        // Only now, maximised and with the pane hidden, does the margin go as well.
        EXPECT_TRUE(viewLeaves({0, 0}));
    });
}

TEST_F(Shell, TheViewsCommandsWorkWhileASnapshotTileHasTheFocus) {
    Design->Snapshots.AddWithoutUndo(Snapshot::Create(Design.get())).Name.Set("Intro", WithoutUndo);
    RunAndExit([](PresentationWindow& window) {
        const auto viewType = [&] {
            const ReadGuard guard(window.GetProject());
            return window.GetProject().SimulatorViews.GetAt(0)->Type.Get();
        };
        // If the view were live from the start, the wait after ctrl+r would succeed without the
        // key having done anything.
        ASSERT_NE(viewType(), SimulatorView::Types::Live);
        const auto& pane = dynamic_cast<UI::Windows::SnapshotPane&>(*Window::FromHandle(window.GetSnapshotPane()));
        const WindowHandle tiles = pane.GetContentView();
        Click(tiles, {60, 50});
        ASSERT_TRUE(PumpUntil([&] { return WindowHandle::GetFocus() == tiles; }));

        const UserActionSet& actions = window.GetActions();
        // The focus has left the simulator view for the tiles, yet the view's commands must still
        // be enabled.
        EXPECT_TRUE(PumpUntil([&] { return actions.SaveImage.IsEnabled() && actions.TypeLive.IsEnabled(); }));
        Xdotool("key ctrl+r");
        EXPECT_TRUE(PumpUntil([&] { return viewType() == SimulatorView::Types::Live; }));
        EXPECT_EQ(WindowHandle::GetFocus(), tiles);
        // The menu shows the view as it is now: quality information belongs to a live view.
        EXPECT_TRUE(PumpUntil([&] { return actions.TypeLive.IsChecked() && actions.QualityInformation.IsEnabled(); }));
    });
}

TEST_F(Shell, StartsTheVideoPlayersThatNoConsoleDrives) {
    // Player 0 gets no playlist entry and so has nothing to start. Players 1 and 2 get a film
    // each, and player 2 is then patched to a universe.
    for (int index = 0; index < 3; ++index) {
        VideoPlayer& player = Design->VideoPlayers.AddWithoutUndo(std::make_unique<VideoPlayer>(Design.get()));
        if (index > 0)
            player.Playlist.AddWithoutUndo(std::make_unique<VideoPlayer::PlaylistEntry>(Design.get(), "Film.mp4"));
    }
    Design->VideoPlayers.GetAt(2)->Patch.Universe.Set(&AddUniverse(*Design, 1), WithoutUndo);
    RunAndExit([](PresentationWindow& window) {
        const Document::ReadGuard guard(window.GetProject());
        EXPECT_EQ(window.GetProject().VideoPlayers.GetAt(0)->GetCurrentEntry(), VideoPlayer::NoEntry);
        EXPECT_EQ(window.GetProject().VideoPlayers.GetAt(1)->GetCurrentEntry(), 0);
    });
}

// Calls Startup and Shutdown directly, without a window or a whole run, because only the settings
// and a new project's grid are of interest.
TEST_F(Shell, TheStoredMeasurementsOverrideTheLocale) {
    // Both choices are tried, so whichever system the locale implies, one of the two goes against
    // it.
    for (const std::int32_t choice : {Configuration::MeasurementsImperial, Configuration::MeasurementsMetric}) {
        Configuration options;
        options.Measurements.SetValue(choice);
        options.Save();
        ASSERT_TRUE(Startup({}));
        EXPECT_EQ(Core::Types::UnitSettings::Imperial, choice == Configuration::MeasurementsImperial);
        // A foot, or a metre.
        const float cell = choice == Configuration::MeasurementsImperial ? 0.3048f : 1;
        {
            // The inner block destroys the project before Shutdown takes down what Startup has set
            // up.
            const std::unique_ptr<Project> project = Project::Create();
            project->AddStandardViews();
            EXPECT_EQ(project->SimulatorViews.GetAt(0)->GridWidth.Get(), cell);
            EXPECT_EQ(project->SimulatorViews.GetAt(0)->GridHeight.Get(), cell);
        }
        Shutdown();
    }
}

TEST_F(Shell, AMissingResourceIsAStartupError) {
    const ChangedBuiltInFile missing("Models/PowerBolt.obj", std::nullopt);
    // The error appears in a dialog as well as on standard error, and the run ends only when
    // Return dismisses the dialog.
    EXPECT_THAT(RunToItsEnd(1, InWindow("Startup error", "key Return")),
                testing::HasSubstr("Failed to load resources."));
}

TEST_F(Shell, AProjectWithoutAViewIsAFailure) {
    // The new project never gets its standard views. RunToItsEnd does not write Design out, so
    // BuildIn has to be called here.
    Design = Project::Create();
    BuildIn();
    EXPECT_THAT(RunToItsEnd(1, InWindow("Startup error", "key Return")),
                testing::HasSubstr("the built-in project: the project has no view."));
}

TEST_F(Shell, ADamagedBuiltInProjectLeadsToTheOpenDialogWhichMayBeCancelled) {
    const ChangedBuiltInFile damaged(UI::Windows::BuiltInProjectName, "no zlib stream");
    // Cancelling is the user's choice and not an error, hence exit code 0 and no complaint on
    // standard error.
    EXPECT_THAT(RunToItsEnd(0, InWindow("Open Project", "key Escape")), testing::Not(testing::HasSubstr("Cannot")));
}

TEST_F(Shell, WithoutABuiltInProjectTheUserChoosesAFile) {
    const ChangedBuiltInFile none(UI::Windows::BuiltInProjectName, std::nullopt);
    const TemporaryFolder folder;
    const std::string good = (folder.Path() / "Unnamed.qvp").string(),
                      viewless = (folder.Path() / "Empty.qvp").string(),
                      garbage = (folder.Path() / "Garbage.qvp").string();
    ProjectSerializationContext context;
    // Without a name the window's title falls back to the file's path, by which the first run
    // below finds the window.
    Design->ProjectName.Set("", WithoutUndo);
    ASSERT_TRUE(Project::WriteFile(*Design, context, String::FromUtf8(good)));
    ASSERT_TRUE(Project::WriteFile(*Project::Create(), context, String::FromUtf8(viewless)));
    // The temporary stream closes at the end of this statement, so the file is complete before any
    // run reads it.
    std::ofstream(garbage) << "not a project";

    const auto open = [](const std::string& path) {
        // The mnemonic takes the focus back to the name box, where an early key may have moved it away from.
        return InWindow("Open Project", "key alt+n ctrl+a type --delay 20 '" + path + "'; xdotool key Return");
    };
    // The title of a project without a name is the path of its file.
    EXPECT_EQ(RunToItsEnd(0, open(good) + " && " + InWindow(good, "key alt+F4")), "");
    // Someone who started it from the desktop is told why it ends.
    const std::string told = " && " + InWindow("Startup error", "key Return");
    EXPECT_THAT(RunToItsEnd(1, open(viewless) + told), testing::HasSubstr(viewless + ": the project has no view."));
    EXPECT_THAT(RunToItsEnd(1, open(garbage) + told),
                testing::HasSubstr(garbage + ": the file is unreadable or cut short."));
}

} // namespace
} // namespace Application
