/*
 * Opens the window that lists a project's rendering settings and works it with real keys and
 * clicks. Each test gets a fresh project with a window on its settings, and compares what the list
 * shows with what the settings hold. Keys and clicks take effect through the event loop, so the
 * tests pump events until the expected state comes. The window goes with its project, and leaves
 * the registry when it closes.
 */
#include "UI/Windows/Settings/RenderingSettingsWindow.h"

#include "Core/Windows/Controls/PropertyList.h"
#include "Core/Windows/Properties/AlternativesProperty.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Tests/Support/Desktop/DesktopTest.h"
#include "UI/Support/Coordination/ModelViewRegistry.h"

namespace UI::Windows {
namespace {

using namespace Core::Windows;
using namespace Tests;
using Core::Types::AlternativesProperty;

// The order of the members matters: Settings is reached through Project, and Open takes both
// Settings and Registry. Handle is a value of its own, so it can still be asked about the window
// when the project has gone.
class RenderingSettingsWindows : public DesktopTest {
protected:
    /// Row 0 is the heading.
    AlternativesProperty& Row(int row) { return dynamic_cast<AlternativesProperty&>(*List.GetProperty(row)); }

    std::unique_ptr<Model::Base::Project> Project = Model::Base::Project::Create();
    Model::Base::RenderingSettings& Settings = *Project->RenderingSettings.Get();
    Ref<Support::ModelViewRegistry> Registry = MakeRef<Support::ModelViewRegistry>();
    Controls::PropertyList& List = *RenderingSettingsWindow::Open({}, Settings, Registry)->GetList();
    const WindowHandle Handle = List.GetRoot();
};

TEST_F(RenderingSettingsWindows, OffersElevenRowsFromTheLowestQualityUp) {
    std::vector<std::string> rows;
    for (int row = 1; row < List.GetRowCount(); ++row) {
        std::string line = List.GetRowName(row).ToUtf8() + (List.IsEditable(row) ? ":" : " (grey):");
        for (const AlternativesProperty::Alternative& choice : Row(row).GetAlternatives())
            line += " " + choice.Text.ToUtf8() + "=" + std::to_string(choice.Value);
        rows.push_back(line);
    }
    // The texts climb in quality but the values need not: Simple=2 comes before Realistic=0. A
    // resolution without a limit is -1 here and 0xFFFFFFFF in the settings.
    EXPECT_THAT(rows,
                testing::ElementsAre("Multiple apertures visualization: Simple=2 Automatic=1 Realistic=0",
                                     "Automatic quality: No=0 Yes=1",
                                     "Resolution limit: 540p=540 720p=720 900p=900 1080p=1080 1440p=1440 No=-1",
                                     "Atmospheric resolution: Very low=3 Low=2 Medium=1 High=0",
                                     "Beam atmospheric detail: Minimal=0 Very low=1 Low=2 Medium=3 High=4 Ultra=5",
                                     "Beam shadow resolution: Low=128 Medium=256 High=512",
                                     "Spill lighting: No=0 Yes=1", "Frosted transparents (grey): No=0 Yes=1",
                                     "Fill lighting detail: Very low=0 Low=1 Medium=2 High=3 Ultra=4",
                                     "Ambient occlusion: No=0 Yes=1", "Anti-aliasing: No=0 Yes=1"));
    EXPECT_GT(List.GetClientSize().x, 300) << "The list fills the window.";
}

TEST_F(RenderingSettingsWindows, AChoiceIsOneStepOfUndo) {
    ShowAndActivate(Handle);
    List.SelectRow(3);
    List.BeginEditSelected();
    Settle();
    // End goes to the last choice, which is No in row 3, and Return takes it. The keys go to the
    // active window, so it is activated and the editor opened first.
    Xdotool("key End Return");
    EXPECT_TRUE(PumpUntil([&] { return Settings.ResolutionLimit.Get() == 0xFFFFFFFF; }));
    EXPECT_EQ(Row(3).GetText(), "No");

    Project->GetUndo().Undo();
    EXPECT_EQ(Settings.ResolutionLimit.Get(), 900);
    EXPECT_EQ(Row(3).GetText(), "900p");
}

TEST_F(RenderingSettingsWindows, LeavesTheRegistryWhenItCloses) {
    EXPECT_EQ(Registry->RenderingSettings.Find(Settings), Handle);
    ShowAndActivate(Handle);
    // The point lies 30 pixels from the right edge and 22 from the bottom, where a click closes
    // the window.
    Click(Handle, Handle.GetClientSize() - Vector2i(30, 22));
    EXPECT_TRUE(PumpUntil([&] { return !Handle.Exists(); }));
    EXPECT_FALSE(Registry->RenderingSettings.Raise(Settings));
}

TEST_F(RenderingSettingsWindows, GoesAtOnceWithTheProject) {
    // No events are pumped between the reset and the check, so the window has to go within the
    // reset itself.
    Project.reset();
    EXPECT_FALSE(Handle.Exists());
}

} // namespace
} // namespace UI::Windows
