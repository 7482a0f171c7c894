/*
 * Drives video players through two received levels, one for control and one for the playlist
 * entry, and checks what they show by reading pixels. The fixture makes a clip that is red and
 * then blue, so the colour tells whether playback has advanced or restarted. Time moves only when
 * a test steps the clock, and a player's picture is read after stepping the real-time manager.
 */
#include "Communication/Base/Manager.h"
#include "Core/IO/File.h"
#include "Core/Imaging/Image.h"
#include "Model/Base/Project/Media/VideoInput.h"
#include "Model/Base/Project/Media/VideoPlayer.h"
#include "Model/RealTime/Manager.h"
#include "Model/RealTime/Video.h"
#include "Model/Services.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/OutsideTools.h"
#include "Tests/Support/SteppedClock.h"

namespace Model::Base {
namespace {

struct VideoServices {
    // Declaration order matters: the manager takes the communication pointer and the scope takes
    // the manager's address, so each must outlive what follows it.
    Tests::SteppedClock clock;
    std::unique_ptr<Communication::Base::Manager> communication =
        Communication::Base::Manager::CreateWithoutProviders();
    RealTime::Manager realTime{communication.get()};
    ServicesScope services{{.RealTimeManager = &realTime}};
};

// VideoServices comes first among the bases, so the services exist before the project is built and
// are destroyed after it.
class VideoNodes : protected VideoServices, public Tests::ProjectTest {
protected:
    /// Three entries, each one second of red and then one of blue, that have moved to the project's folder.
    void SetUp() override {
        Tests::RunTool(folder.Path(),
                       "ffmpeg -v error -f lavfi -i color=red:32x32:10:1 -f lavfi -i color=blue:32x32:10:1 "
                       "-filter_complex concat -c:v mpeg4 clip.mp4");
        project.SourceFile = MakeRef<Core::IO::File>(Tests::PathString(folder.Path() / "Show.qvp"));
        for (int entry = 0; entry < 3; ++entry)
            player.Playlist.AddWithoutUndo(std::make_unique<VideoPlayer::PlaylistEntry>(&project, "D:\\Old\\clip.mp4"));
        // Patching at address 0 matches Send, which writes the control level there and the entry
        // level right after it.
        player.Patch.Set({&universe, 0}, WithoutUndo);
    }

    void Send(std::uint8_t control, std::uint8_t entry = 0) {
        const WriteGuard guard(project);
        Tests::ReceiveLevels(universe, 0, {control, entry});
    }

    // With the default zero tick the clock stands still, so polling waits for a frame without
    // playing further. With Tick, red's one second takes about 100 polls to pass.
    bool Shows(Image::Channel color, std::chrono::milliseconds tick = {}) {
        return Tests::Eventually([&] {
            clock.Step(tick);
            realTime.StepVideos();
            const ReadGuard guard(project);
            // Above 200 rather than equal to 255, because mpeg4 is lossy.
            return player.GetVideo()->GetConduit()->GetImage()->Pixels()[color] > 200;
        });
    }

    static constexpr std::chrono::milliseconds Tick{10};

    Tests::TemporaryFolder folder;
    Universe& universe = Tests::AddUniverse(project, 1);
    VideoPlayer& player = project.VideoPlayers.AddWithoutUndo(std::make_unique<VideoPlayer>(&project));
};

TEST_F(VideoNodes, APlayerActsOnceForEachControlRange) {
    Send(20);
    ASSERT_TRUE(Shows(Image::Blue, Tick));
    // 22 follows 20 without a restart, which would show red at this frozen time.
    for (const std::uint8_t control : {22, 10}) {
        Send(control);
        realTime.StepVideos();
        EXPECT_TRUE(Shows(Image::Blue));
        EXPECT_EQ(player.GetVideo()->GetState(), RealTime::Video::States::Playing);
    }

    Send(10, 64);
    EXPECT_EQ(player.GetCurrentEntry(), 2);
    Send(10, 255);
    EXPECT_EQ(player.GetCurrentEntry(), 2);
}

TEST_F(VideoNodes, APulseWhileAFrameIsDrawnIsNotLost) {
    Send(10);
    ASSERT_TRUE(Shows(Image::Blue, Tick));
    {
        const ReadGuard slowFrame(project);
        // The temporary jthread joins at the end of this statement, so both levels arrive while
        // the read guard is held. Using Send here would deadlock on its write guard.
        std::jthread([&] {
            for (const std::uint8_t control : {20, 10})
                Tests::ReceiveLevels(universe, 0, {control});
        });
    }
    EXPECT_TRUE(Shows(Image::Red));
}

TEST_F(VideoNodes, APlayerPlaysAgainAfterItsDeletionIsUndone) {
    Send(10);
    // Set without undo, so the single Undo below reverts the removal and the resolution stays.
    player.OutputResolution.Set(VideoPlayer::OutputResolutions(41), WithoutUndo);
    project.VideoPlayers.Remove(player);
    EXPECT_TRUE(communication->GetMediaStreamEntries().empty());
    Undo();
    ASSERT_TRUE(Shows(Image::Blue, Tick));
    EXPECT_EQ(player.GetVideo()->GetConduit()->GetImage()->Height(), 360);
}

TEST_F(VideoNodes, AnInputNamesItsStream) {
    VideoInput& input = project.VideoInputs.Add(std::make_unique<VideoInput>(&project));
    input.Name.Set("Front", WithUndo);
    // The device need not exist: the stream is listed by name regardless.
    input.DeviceLink.Set("/dev/no-such-camera", WithUndo);
    realTime.StepVideos();
    EXPECT_TRUE(std::ranges::any_of(communication->GetMediaStreamEntries(),
                                    [](const auto& entry) { return entry.Name == "Front"; }));
}

} // namespace
} // namespace Model::Base
