#include "Platform/System/NetworkAdapter.h"

#include "Tests/Support/Eventually.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/Network/OlaConsole.h"
#include "Tests/Support/Network/PrivateNetwork.h"
#include "Tests/Support/OutsideTools.h"
#include "Tests/Support/Program/RunningProgram.h"

#include <gmock/gmock.h>

#include <csignal>

namespace Tests {
namespace {

using namespace std::chrono_literals;

struct Point {
    int x;
    int y;
};

// Places in the main window of the demo, which is 1024 x 768 without a window manager, and its view from the mixing
// desk. The band is lit only by the front lights, which are off in the stored look.
constexpr const char* Title = "Northern Lights";
constexpr const char* ViewArea = "1000x590+12+31";
constexpr const char* AirAboveTheBand = "760x180+130+60";
constexpr const char* BandArea = "440x150+290+380";
constexpr const char* ExternalTile = "100x90+505+640";
constexpr Point External{553, 680};

// A moving spot on the ring, the row of buttons that its selection shows, and the control pane.
constexpr Point RingSpot{570, 172};
constexpr const char* RingSpotLens = "14x10+565+185";
constexpr const char* SelectionButtons = "160x40+393+204";
constexpr Point ControlButton{451, 224};
constexpr const char* ControlPaneArea = "90x80+14+440";
constexpr Point DimmerAtFull{223, 416};
constexpr Point DimmerAtZero{100, 416};

// The tiles of the looks other than the first, then the first, each with the strip of its frame below its name, which
// is blue while it is chosen.
struct LookTile {
    Point Centre;
    const char* Frame;
};
constexpr LookTile Looks[] = {{{192, 680}, "90x6+147+724"},
                              {{312, 680}, "90x6+267+724"},
                              {{431, 680}, "90x6+386+724"},
                              {{72, 680}, "90x6+27+724"}};

constexpr const char* ChosenBlue = "b > 0.65 && r < 0.3 && g > 0.4 && g < 0.7";
constexpr const char* SelectionRed = "r > 0.7 && g < 0.25 && b < 0.25";
constexpr const char* ControlPaneGrey = "abs(r - 0.1) < 0.03 && abs(g - 0.15) < 0.03 && abs(b - 0.16) < 0.03";

// The menus: where each title is, and how far down its items are.
constexpr int ViewMenu = 58;
constexpr int WindowMenu = 111;
constexpr int HelpMenu = 163;
constexpr int WireframeItem = 11;
constexpr int PlotItem = 33;
constexpr int LiveItem = 55;
constexpr int CustomItem = 77;
constexpr int SaveImageItem = 279;
constexpr int RenderingSettingsItem = 33;
constexpr int UniversesItem = 55;
constexpr int AboutItem = 11;

// In the Universes pane: the row of the front lights, and the levels of their first five channels.
constexpr Point FrontUniverse{40, 74};
constexpr const char* FirstFiveLevels = "240x10+305+59";

// In the dialog of the Save image command.
constexpr const char* ResolutionBox = "200x20+14+76";
constexpr const char* ProgressLine = "100x14+10+157";

const std::string FullFrontLights = "255,255,255,255,255,255,255,255,255,255,255,255";
const std::string DarkFrontLights = "0,0,0,0,0,0,0,0,0,0,0,0";

/// The demo show as a newcomer meets it, in a network of its own. Each step waits for what it should show, as the
/// picture comes slowly from the software renderer on a busy machine.
class DemoShow : public testing::Test {
protected:
    /// The band in the stored look, and with its front lights on.
    static constexpr double DarkBand = 0.37;
    static constexpr double LitBand = 0.43;

    DemoShow() { EnterPrivateNetwork(); }

    /// Starts it, and waits for the stage to be lit.
    void Start(const std::vector<std::string>& environment = {}) {
        program = std::make_unique<RunningProgram>("lumaret-demo", environment);
        ASSERT_TRUE(program->UseWindow(Title)) << program->DescribeWindows() << program->GetErrors();
        ASSERT_TRUE(Eventually([&] { return program->MeasureBrightness(ViewArea) > 0.05; })) << program->GetErrors();
    }

    /// Stops the looks, so that the show follows the network and keeps the stored levels of the rest.
    void ChooseExternal() const {
        ASSERT_TRUE(ClickUntil(External, [&] { return program->MeasureBrightness(ExternalTile) < 0.75; }));
        ASSERT_TRUE(Eventually([&] { return Band() < DarkBand; })) << Band();
    }

    void Click(Point point) const { program->Click(point.x, point.y); }

    /// Clicks again when a busy machine has lost the click, which shows as nothing happening for a long while.
    template <typename Condition>
    [[nodiscard]] bool ClickUntil(Point point, Condition done) const {
        return Eventually([&] {
            Click(point);
            return Eventually(done, 20s);
        });
    }

    double Band() const { return program->MeasureBrightness(BandArea); }

    /// Asks Save image for `file` and presses `key` in its window until `area` of it changes, pressing again while it
    /// drops keys, as it does until it is active.
    void PressInSaveImage(const std::filesystem::path& file, const std::string& key, const char* area) const {
        ASSERT_TRUE(program->ChooseFromMenu(ViewMenu, SaveImageItem));
        ASSERT_TRUE(program->SaveFile("Save Image", file));
        ASSERT_TRUE(program->UseWindow("Save image"));
        const std::filesystem::path before = program->Photograph(area);
        ASSERT_TRUE(Eventually([&] {
            program->Send("windowfocus --sync " + program->GetWindow() + " sleep 0.3 key " + key);
            return Eventually([&] { return RunningProgram::MeasureChange(before, program->Photograph(area)) > 0.02; },
                              10s);
        })) << key
            << " changes nothing";
    }

    double Change(const std::filesystem::path& before) const {
        return RunningProgram::MeasureChange(before, program->Photograph(ViewArea));
    }

    void Exit() const {
        ASSERT_TRUE(program->UseWindow(Title));
        program->ChooseExit();
        EXPECT_EQ(program->WaitForExit(), 0) << program->GetErrors();
        EXPECT_FALSE(program->HasLeftProcesses());
    }

    std::unique_ptr<RunningProgram> program;
};

TEST_F(DemoShow, OpensWithoutADialogOnBeamsInHazeThatMove) {
    Start();
    EXPECT_THAT(program->DescribeWindows(), testing::Not(testing::HasSubstr("Open Project")));
    EXPECT_TRUE(Eventually([&] { return program->MeasureBrightness(AirAboveTheBand) > 0.1; }));

    const std::filesystem::path first = program->Photograph(ViewArea);
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(Eventually([&] { return Change(first) > 0.02; }));
    Exit();
}

TEST_F(DemoShow, PlaysEachLookAndExitsFromTheMenu) {
    Start();
    for (const LookTile& look : Looks) {
        const std::filesystem::path before = program->Photograph(ViewArea);
        ASSERT_TRUE(ClickUntil(look.Centre, [&] { return program->MeasureShare(look.Frame, ChosenBlue) > 0.8; }))
            << look.Frame;
        EXPECT_TRUE(Eventually([&] { return Change(before) > 0.02; })) << look.Frame;
    }
    Exit();
}

TEST_F(DemoShow, FollowsOlaOverSacnAndThenOverArtNet) {
    OlaConsole console("both");
    ASSERT_TRUE(console.IsReady());
    Start();
    ChooseExternal();

    // OLA's universe 1 is sACN's first, and its universe 16 Art-Net's.
    for (const auto& [protocol, universe] : {std::pair{"sacn", 1}, {"artnet", 16}}) {
        console.Set(protocol, universe, FullFrontLights);
        EXPECT_TRUE(Eventually([&] { return Band() > LitBand; })) << protocol << ": " << Band();
        console.Set(protocol, universe, DarkFrontLights);
        EXPECT_TRUE(Eventually([&] { return Band() < DarkBand; })) << protocol << ": " << Band();
    }

    ASSERT_TRUE(program->ChooseFromMenu(WindowMenu, UniversesItem));
    ASSERT_TRUE(program->UseWindow("Universes"));
    Click(FrontUniverse);
    console.Set("artnet", 16, FullFrontLights);
    EXPECT_TRUE(Eventually([&] { return program->MeasureBrightness(FirstFiveLevels) < 0.9; }));
    console.Set("artnet", 16, DarkFrontLights);
    EXPECT_TRUE(Eventually([&] { return program->MeasureBrightness(FirstFiveLevels) > 0.97; }));
    Exit();
}

TEST_F(DemoShow, FollowsSacnMulticastOverACableThatIsPluggedInAfterTheStart) {
    OlaConsole console("sacn", std::nullopt, OlaConsole::Cables::Unplugged);
    ASSERT_TRUE(console.IsReady());
    const auto started = std::chrono::steady_clock::now();
    Start();
    ChooseExternal();
    std::this_thread::sleep_until(started + 5s);

    // The program has only loopback until the console's cable is plugged in. Within 3 s of the link it has joined the
    // group of universe 1 there, as the system's own list shows, and the band is lit as soon as the renderer draws it.
    // The cable is pulled out once the console has darkened the band again, which it does itself as the show keeps the
    // last levels of a console that has gone, and plugged in once more.
    const auto hasStage = [](bool connected) {
        return std::ranges::any_of(Platform::NetworkAdapter::All(), [&](const Platform::NetworkAdapter& adapter) {
                   return adapter.Name == "stage" && adapter.HasLink;
               }) == connected;
    };
    for (int plugging = 0; plugging < 2; ++plugging) {
        console.Set(1, FullFrontLights);
        console.Plug();
        ASSERT_TRUE(Eventually([&] { return hasStage(true); }));
        EXPECT_TRUE(Eventually([] { return GroupMemberships("stage").contains(IPv4(239, 255, 0, 1)); }, 3s));
        EXPECT_TRUE(Eventually([&] { return Band() > LitBand; })) << plugging << ": " << Band();
        console.Set(1, DarkFrontLights);
        EXPECT_TRUE(Eventually([&] { return Band() < DarkBand; })) << plugging << ": " << Band();
        console.Unplug();
        ASSERT_TRUE(Eventually([&] { return hasStage(false); }));
    }
    Exit();
}

TEST_F(DemoShow, DrivesTheSpotThatAClickSelectsAndOrbitsOnADrag) {
    Start();
    ChooseExternal();
    ASSERT_TRUE(Eventually([&] { return program->MeasureBrightness(RingSpotLens) > 0.35; }));

    ASSERT_TRUE(ClickUntil(RingSpot, [&] { return program->MeasureShare(SelectionButtons, SelectionRed) > 0.02; }));
    ASSERT_TRUE(
        ClickUntil(ControlButton, [&] { return program->MeasureShare(ControlPaneArea, ControlPaneGrey) > 0.3; }));
    program->Drag(1, DimmerAtFull.x, DimmerAtFull.y, DimmerAtZero.x, DimmerAtZero.y);
    EXPECT_TRUE(Eventually([&] { return program->MeasureBrightness(RingSpotLens) < 0.3; }));

    const std::filesystem::path fromTheDesk = program->Photograph(ViewArea);
    program->Drag(2, 700, 300, 850, 300);
    EXPECT_TRUE(Eventually([&] { return Change(fromTheDesk) > 0.3; }));
    Exit();
}

TEST_F(DemoShow, ShowsItsFourViewTypesAndItsWindows) {
    Start();
    const struct {
        int Item;
        double Least;
        double Most;
    } types[] = {{WireframeItem, 0.03, 0.2}, {PlotItem, 0.75, 0.97}, {CustomItem, 0.25, 0.6}, {LiveItem, 0.1, 0.4}};
    for (const auto& type : types) {
        const std::filesystem::path before = program->Photograph(ViewArea);
        ASSERT_TRUE(program->ChooseFromMenu(ViewMenu, type.Item));
        EXPECT_TRUE(Eventually([&] {
            const double brightness = program->MeasureBrightness(ViewArea);
            return brightness > type.Least && brightness < type.Most && Change(before) > 0.3;
        })) << type.Item;
    }

    // Each has text on a light ground, and a Close button at the bottom right.
    const struct {
        int Menu;
        int Item;
        std::string Title;
        Point Close;
    } windows[] = {{WindowMenu, RenderingSettingsItem, "Rendering settings", {290, 316}},
                   {HelpMenu, AboutItem, "About Lumaret", {500, 316}}};
    for (const auto& window : windows) {
        ASSERT_TRUE(program->UseWindow(Title));
        ASSERT_TRUE(program->ChooseFromMenu(window.Menu, window.Item));
        ASSERT_TRUE(program->UseWindow(window.Title));
        EXPECT_TRUE(Eventually([&] { return program->MeasureShare("300x200+20+20", "r < 0.3") > 0.01; }));
        Click(window.Close);
        EXPECT_TRUE(program->WaitUntilClosed(window.Title));
    }
    Exit();
}

TEST_F(DemoShow, SavesAnImageThatAnotherProgramReads) {
    TemporaryFolder folder;
    Start();
    // The smallest size is the first.
    PressInSaveImage(folder.Path() / "Stage.png", "Home", ResolutionBox);
    program->Send("key Return");
    ASSERT_TRUE(program->WaitUntilClosed("Save image", std::chrono::seconds(300)));
    const ByteVector decoded = RunTool(folder.Path(), "identify -format '%m %w x %h' Stage.png");
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), "PNG 1280 x 720");
    const ByteVector brightness = RunTool(folder.Path(), "convert Stage.png -format '%[fx:int(mean*1000)]' info:");
    EXPECT_GT(std::atoi(std::string(brightness.begin(), brightness.end()).c_str()), 50);
    Exit();
}

// A still at the dialog's defaults takes half a minute and more, on the thread that draws the windows. SIGTERM stops
// it at its next step, and the program ends in order.
TEST_F(DemoShow, EndsInOrderOnSigtermDuringAStillAndLeavesNoFile) {
    TemporaryFolder folder;
    const std::filesystem::path log = folder.Path() / "log";
    Start({"LUMARET_LOG=" + log.string()});
    // The progress that the still shows tells that it renders.
    PressInSaveImage(folder.Path() / "Stage.png", "Return", ProgressLine);

    program->Signal(SIGTERM);
    EXPECT_EQ(program->WaitForExit(), 0) << program->GetErrors();
    EXPECT_FALSE(program->HasLeftProcesses());
    const ByteVector lines = ReadFile(log);
    EXPECT_THAT(std::string(lines.begin(), lines.end()), testing::HasSubstr("Stage.png was stopped."));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Stage.png"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Stage.png.part"));
}

TEST_F(DemoShow, IsAFileThatTheOpenDialogTakesWholeAndRefusesCutInHalf) {
    const std::filesystem::path whole = BuildFolder() / "Demo.qvp";
    program = std::make_unique<RunningProgram>("lumaret");
    ASSERT_TRUE(program->OpenProject(whole)) << program->DescribeWindows();
    ASSERT_TRUE(program->UseWindow(Title)) << program->DescribeWindows() << program->GetErrors();
    EXPECT_TRUE(Eventually([&] { return program->MeasureBrightness(AirAboveTheBand) > 0.1; }));
    Exit();

    TemporaryFolder folder;
    const std::filesystem::path half = folder.Path() / "Demo.qvp";
    std::filesystem::copy_file(whole, half);
    std::filesystem::resize_file(half, std::filesystem::file_size(whole) / 2);
    program = std::make_unique<RunningProgram>("lumaret");
    ASSERT_TRUE(program->OpenProject(half)) << program->DescribeWindows();
    ASSERT_TRUE(program->UseWindow("Startup error")) << program->DescribeWindows() << program->GetErrors();
    program->Send("key Return");
    EXPECT_EQ(program->WaitForExit(), 1);
    EXPECT_THAT(program->GetErrors(), testing::HasSubstr(half.string() + ": the file is unreadable or cut short.\n"));
}

} // namespace
} // namespace Tests
