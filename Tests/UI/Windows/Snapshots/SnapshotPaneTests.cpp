/*
 * Drives the snapshot pane with simulated mouse input and checks what plays, what is selected and
 * what is drawn. The fixture fills a project, creates the pane in a host window, starts the first
 * snapshot and shows the host before a test begins. Tests address tiles by index and poll with
 * PumpUntil, because playback and painting catch up only while messages are pumped.
 */
#include "UI/Windows/Snapshots/SnapshotPane.h"

#include "Model/Base/Project/Media/Snapshot.h"
#include "Model/Base/Project/Project.h"
#include "Tests/Support/Desktop/DesktopTest.h"
#include "UI/Support/Coordination/ProjectCoordinator.h"
#include "UI/Support/Playback/SnapshotPlayback.h"
#include "UI/Windows/Snapshots/SnapshotPaneContentView.h"

namespace UI::Windows {
namespace {

using Core::Windows::Rect2i;
using Core::Windows::Window;
using Model::Base::Snapshot;

constexpr Color Red{255, 0, 0};
constexpr Color Green{0, 255, 0};

class SnapshotPaneTest : public Tests::DesktopTest {
protected:
    struct Host final : Window {};

    // The snapshots are added in the reverse of their natural order, Intro, Scene 2, Scene 10. A
    // pane that kept the insertion order, or put "10" before "2" as plain text does, would fail.
    SnapshotPaneTest() {
        AddSnapshot("Scene 10", nullptr);
        AddSnapshot("Scene 2", MakePicture(50, 20, Green));
        AddSnapshot("Intro", MakePicture(200, 100, Red));
        host = *Window::Create(std::make_unique<Host>(), {}, "Host", {}, 0, 0, 600, SnapshotPane::Height);
        pane = SnapshotPane::Create(host, *project, coordinator);
        pane->Move(host.GetClientArea());
        pane->PlayFirst();
        Tests::ShowAndActivate(host);
        Tests::Settle();
    }
    // The window goes first, while the project and the coordinator that the pane was given still
    // exist.
    ~SnapshotPaneTest() override { host.Destroy(); }

    static Ref<Image> MakePicture(int width, int height, Color color) {
        const Ref<Image> picture = Image::Create(width, height, false);
        // One source pixel is stretched over the whole picture, which gives it a single colour
        // that a screenshot can be searched for.
        picture->ScaleFrom32BitPixels(&color, 1, 1, sizeof color);
        return picture;
    }

    void AddSnapshot(const String& name, const Ref<Image>& thumbnail) {
        Snapshot& snapshot = project->Snapshots.Add(Snapshot::Create(project.get()));
        snapshot.Name.Store(name);
        snapshot.Thumbnail.Store(thumbnail);
    }

    String Playing() const {
        const Snapshot* snapshot = pane->GetPlayback().GetSnapshot();
        return snapshot ? snapshot->Name.Get() : "nothing";
    }

    // The horizontal middle of a tile 120 pixels wide: index 2 gives x = 2 * 120 + 60 = 300.
    static Vector2i Tile(int index) { return {120 * index + 60, 50}; }

    std::unique_ptr<Model::Base::Project> project = Model::Base::Project::Create();
    Support::ProjectCoordinator coordinator;
    Core::Windows::WindowHandle host;
    SnapshotPane* pane = nullptr;
};

TEST_F(SnapshotPaneTest, TilesPlayInNaturalOrderAndTheLastOneStops) {
    EXPECT_EQ(Playing(), "Intro");
    // Index 3 is the tile after the three snapshots, which stops playback. Index 4 lies at x =
    // 540, past the last tile's end at 480, so Scene 10 must go on playing.
    const std::pair<int, const char*> clicks[] = {{1, "Scene 2"}, {2, "Scene 10"}, {4, "Scene 10"}, {3, "nothing"}};
    for (const auto& [tile, playing] : clicks) {
        const String expected = playing;
        Tests::Click(*pane, Tile(tile));
        EXPECT_TRUE(Tests::PumpUntil([&] { return Playing() == expected; })) << "tile " << tile;
    }
}

TEST_F(SnapshotPaneTest, ThePressSelectsAndTheReleasePlays) {
    Tests::MouseAt(*pane, Tile(1), "mousedown 1");
    EXPECT_EQ(Playing(), "Intro");
    // The button goes down on tile 1 and up on tile 2: the release decides what plays, while the
    // selection stays where the press put it.
    Tests::MouseAt(*pane, Tile(2), "mouseup 1");
    EXPECT_TRUE(Tests::PumpUntil([&] { return Playing() == "Scene 10"; }));
    EXPECT_EQ(pane->GetContentView().GetSelectedIndex(), 1);
}

TEST_F(SnapshotPaneTest, ThumbnailsAreCentredAndOnlyShrunk) {
    ASSERT_TRUE(Tests::PumpUntil([&] { return Tests::Screenshot(pane->GetContentView()).At(60, 30) == Red; }));
    const Tests::Screenshot shot(pane->GetContentView());
    // Red shrinks from 200 by 100 to 106 by 53, leaving 7 pixels on both sides of a 120-pixel
    // tile. Green keeps its 50 by 20 and starts at 120 + (120 - 50) / 2 = 155.
    EXPECT_EQ(shot.Find([](Color color) { return color == Red; }), Rect2i::FromSize({7, 8}, {106, 53}));
    EXPECT_EQ(shot.Find([](Color color) { return color == Green; }), Rect2i::FromSize({155, 25}, {50, 20}));
}

TEST_F(SnapshotPaneTest, TheScrollBarShowsOnlyWhileTheTilesDoNotFit) {
    // Four tiles of 120 pixels, in a frame with a border of one pixel.
    const struct {
        // The outer width, borders included: 482 leaves exactly the 480 pixels that the tiles
        // need, while 479 leaves 477.
        int Width;
        bool Scrolls;
    } cases[] = {{600, false}, {479, true}, {480 + 2, false}, {300, true}, {600, false}};
    for (const auto& [width, scrolls] : cases) {
        pane->Move(0, 0, width, SnapshotPane::Height);
        const auto showsTheBar = [&] {
            constexpr int Borders = 2;
            return pane->GetContentView().GetClientSize().y < SnapshotPane::Height - Borders;
        };
        EXPECT_TRUE(Tests::PumpUntil([&] { return showsTheBar() == scrolls; })) << width << " pixels";
        // The second check catches a bar that reaches the right state and then flips back, as its
        // own layout change could cause.
        Tests::Settle();
        EXPECT_EQ(showsTheBar(), scrolls) << width << " pixels";
    }
}

} // namespace
} // namespace UI::Windows
