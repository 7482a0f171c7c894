/*
 * Plays generated clips and pictures through a video and checks what arrives in its frame, its
 * state and the media listings. ffmpeg makes the sources in a temporary folder, and StepVideos
 * carries them on to the image of the video's conduit. Playback follows a stepped clock, so a test
 * has to move the clock and step the manager for a clip to advance. A frame may arrive some steps
 * after the request, which is why colours are awaited with Shows.
 */
#include "Communication/Base/Manager.h"
#include "Core/Imaging/Image.h"
#include "Model/RealTime/Manager.h"
#include "Model/RealTime/Video.h"
#include "Model/Services.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/OutsideTools.h"
#include "Tests/Support/SteppedClock.h"

namespace Model::RealTime {

class VideoStream : public testing::Test {
protected:
    using States = Video::States;

    String PathOf(const std::string& name) const { return Tests::PathString(m_folder.Path() / name); }
    Ref<Image> Frame() const { return m_video->GetConduit()->GetImage(); }

    /// One second of red, then one of blue.
    String MakeClip() const {
        // Both sources run at 10 frames a second for 1 second, so the clip has 20 frames and lasts
        // 2 seconds.
        Tests::RunTool(m_folder.Path(),
                       "ffmpeg -v error -f lavfi -i color=red:32x32:10:1 -f lavfi -i color=blue:32x32:10:1 "
                       "-filter_complex concat -c:v mpeg4 clip.mp4");
        return PathOf("clip.mp4");
    }

    /// Red on the left, blue on the right.
    String MakePicture() const {
        Tests::RunTool(m_folder.Path(), "ffmpeg -v error -f lavfi -i color=c=red:s=2x2,pad=w=4:h=2:color=blue "
                                        "-frames:v 1 -c:v png -f image2 still.PNG");
        return PathOf("still.PNG");
    }

    bool FirstPixelIs(Image::Channel color) const { return Frame()->Pixels()[color] > 200; }

    /// Steps until the frame shows the colour, with the clock moving on by `tick` each time.
    bool Shows(Image::Channel color, std::chrono::milliseconds tick = {}) {
        return Tests::Eventually([&] {
            m_clock.Step(tick);
            m_manager.StepVideos();
            // The last pixel is the one at the bottom right, which is blue in the picture while
            // its first pixel is red.
            return Frame()->Pixels().last(Image::BytesPerPixel)[color] > 200;
        });
    }

    Tests::TemporaryFolder m_folder;
    Tests::SteppedClock m_clock;
    std::unique_ptr<Communication::Base::Manager> m_communication =
        Communication::Base::Manager::CreateWithoutProviders();
    Manager m_manager{m_communication.get()};
    ServicesScope m_services{{.RealTimeManager = &m_manager}};
    Uuid m_id = Uuid::Create();
    // Members are destroyed in reverse order, so the video goes before the services, the manager
    // and the clock.
    Ref<Video> m_video = Video::Create(m_id, "Intro", {16, 8});
};

TEST_F(VideoStream, IsListedUnderTheProgramsServerForAsLongAsItLives) {
    const auto servers = m_communication->GetMediaServerEntries();
    ASSERT_EQ(servers.size(), 1u);
    EXPECT_EQ(servers[0].Address, "(in-process)");

    m_video->SetName("Finale");
    const auto streams = m_communication->GetMediaStreamEntries();
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(streams[0].Id, m_id);
    EXPECT_EQ(streams[0].ServerName, "Video Players");
    EXPECT_EQ(streams[0].Path, "VideoPlayers/Finale");

    m_video = nullptr;
    EXPECT_TRUE(m_communication->GetMediaStreamEntries().empty());
    m_manager.StepVideos();
}

TEST_F(VideoStream, AClipLoops) {
    m_video->SetFileSource(MakeClip());
    // The clip has a single red second, so red after blue shows that it has started again.
    for (const auto color : {Image::Red, Image::Blue, Image::Red})
        ASSERT_TRUE(Shows(color, std::chrono::milliseconds(10)));
}

TEST_F(VideoStream, PauseThenRestartHoldsAClipAtItsStart) {
    m_video->SetFileSource(MakeClip());
    ASSERT_TRUE(Shows(Image::Blue, std::chrono::milliseconds(10)));
    m_video->Pause();
    m_video->Restart();
    // The tick is zero here: the jump back to red has to show while the clip is paused and the
    // clock stands still.
    ASSERT_TRUE(Shows(Image::Red));

    const std::uint32_t revision = Frame()->Revision();
    // Fifteen steps of 100 ms pass 1.5 s, enough to reach blue from the start if the clip were
    // running.
    for (int step = 0; step < 15; ++step) {
        m_clock.Step(std::chrono::milliseconds(100));
        m_manager.StepVideos();
    }
    EXPECT_EQ(m_video->GetState(), States::Paused);
    EXPECT_EQ(Frame()->Revision(), revision) << "a held frame is not uploaded again";

    m_video->Resume();
    m_manager.StepVideos();
    m_video->Pause();
    m_video->Resume();
    EXPECT_TRUE(Shows(Image::Blue, std::chrono::milliseconds(10)));
}

TEST_F(VideoStream, APictureIsCopiedOnceForEachSize) {
    const String picture = MakePicture();
    // The second round asks for the same file at the same size, and the revision has to be 1
    // again.
    for (int request = 0; request < 2; ++request) {
        m_video->SetFileSource(picture);
        m_video->Pause();
        ASSERT_TRUE(Shows(Image::Blue));
        EXPECT_TRUE(FirstPixelIs(Image::Red));
        EXPECT_EQ(m_video->GetState(), States::StillImage);
        EXPECT_EQ(Frame()->Revision(), 1u);
    }

    m_video->SetOutputSize({40, 30});
    ASSERT_TRUE(Shows(Image::Blue));
    EXPECT_TRUE(FirstPixelIs(Image::Red));
    EXPECT_EQ(Frame()->Width(), 40);
}

TEST_F(VideoStream, ASourceThatFailsLeavesTheLastPicture) {
    m_video->SetFileSource(MakePicture());
    ASSERT_TRUE(Shows(Image::Blue));
    Tests::WriteFile(m_folder.Path() / "broken.mp4", Tests::ByteVector(1000, 7));

    for (const char* name : {"broken.mp4", "missing.jpg", "missing"}) {
        m_video->SetFileSource(PathOf(name));
        EXPECT_TRUE(Shows(Image::Blue));
        EXPECT_EQ(m_video->GetState(), States::Nothing) << name;
    }
    m_video->SetDeviceSource("No such camera");
    EXPECT_TRUE(Shows(Image::Blue));
}

} // namespace Model::RealTime
