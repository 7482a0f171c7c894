/*
 * Plays video against a clock that the tests step by hand. A reader or session takes frames from a
 * source, either a clip made by FFmpeg or a scripted one, and UpdateImage brings the target image
 * up to date. Decoding still takes real time, so results are polled until they show instead of
 * being read once. The last test loses its camera and expects it back.
 */
#include "Core/Imaging/Video/VideoFramework.h"
#include "Core/Imaging/Video/VideoInputSession.h"
#include "Core/Imaging/Video/VideoReader.h"
#include "Tests/Core/Imaging/ImageChecks.h"
#include "Tests/Support/Eventually.h"
#include "Tests/Support/SteppedClock.h"

#include <gtest/gtest.h>

namespace Core::Imaging::Video {
namespace {

using namespace std::chrono_literals;
using Platform::Video::Source;

/// What a test sees and steers of a `ScriptedSource`.
struct Script {
    // These are atomic so that a test can read and change them while the source is used on another
    // thread.
    std::atomic<bool> Present = true;
    std::atomic<int> Seeks = 0;
    std::atomic<int> Conversions = 0;
};

/// One pixel a second, whose blue is the second. It has a key frame every 30 seconds.
class ScriptedSource final : public Source {
public:
    explicit ScriptedSource(Script& script) : m_script(script) {}

    int Width() const override { return 1; }
    int Height() const override { return 1; }
    // The time is read back from the blue byte, so a frame and its stamp cannot disagree.
    Time FrameTime() const override { return std::chrono::seconds(m_pixel[Image::Blue]); }

    // The short sleep keeps a reader that runs ahead from spinning. The second counts on even when
    // the call fails, and it is a byte, so it starts again at 0 after 255.
    Results Advance(std::stop_token) override {
        std::this_thread::sleep_for(100us);
        m_pixel[Image::Blue] = m_next++;
        return m_script.Present ? Results::Frame : Results::Failed;
    }

    Platform::Video::Picture FramePicture() override {
        ++m_script.Conversions;
        return {.Pixels = {m_pixel.data(), Image::BytesPerPixel}};
    }

    bool Seek(Time time) override {
        ++m_script.Seeks;
        // Whole division finds the key frame at or before the time: 84.5 s / 30 s is 2, so the
        // next frame is 60.
        m_next = static_cast<std::uint8_t>(time / 30s * 30);
        return true;
    }

private:
    Script& m_script;
    std::uint8_t m_next = 0;
    // Green is full in each frame, so a test can tell by it that some frame has arrived.
    std::array<std::uint8_t, 4> m_pixel{0, 255, 0, 0};
};

class Playback : public testing::Test {
protected:
    /// Updates the target until the channel is nearly full.
    bool ComesToShow(auto& player, Image::Channel channel) {
        // Lossy codecs and colour conversion need not give exactly 255, hence the bound of 240.
        // The channel is that of the first pixel.
        return Tests::Eventually([&] {
            player.UpdateImage();
            return m_target->Pixels()[channel] > 240;
        });
    }

    /// One second of red, then one of blue.
    String MakeClip(const std::string& options, const std::string& name) {
        // The ./ before the name keeps FFmpeg from taking the a of a:b.mp4 for a protocol.
        Tests::RunTool(m_folder.Path(), "ffmpeg -nostdin -v error -filter_complex "
                                        "'color=red:34x18:d=1[a];color=blue:34x18:d=1[b];[a][b]concat' " +
                                            options + " ./" + name);
        return Tests::PathString(m_folder.Path() / name);
    }

    Tests::SteppedClock m_clock;
    Tests::TemporaryFolder m_folder;
    Ref<Image> m_target = Image::Create(2, 2, false);
};

} // namespace

TEST_F(Playback, AFileFollowsTheClockPausesAndRewinds) {
    const std::pair<std::string, std::string> clips[] = {
        {"-c:v libx264", "a:b.mp4"},
        {"-c:v mpeg2video -bf 2", "stamps-start-late.ts"},
        {"-c:v libx264", "no-stamps.h264"},
        {"-c:v rawvideo -pix_fmt yuyv422", "yuy2.avi"},
        {"-c:v rawvideo -pix_fmt nv12", "nv12.nut"},
    };
    for (const auto& [options, name] : clips) {
        SCOPED_TRACE(name);
        const auto video = VideoReader::Create(MakeClip(options, name));
        ASSERT_TRUE(video);
        SourceReader& reader = video->Reader();
        reader.SetTarget(m_target);
        reader.UpdateImage();
        // The clips share one target, and the one before left it blue, so it must turn black
        // before playback starts.
        EXPECT_EQ(ToVector(m_target->Row(0)), Hex("000000ff 000000ff"));

        reader.Start();
        // Half a second falls in the red second of the clip, and 1.5 s in the blue one.
        m_clock.Step(500ms);
        ASSERT_TRUE(ComesToShow(reader, Image::Red));
        m_clock.Step(1s);
        ASSERT_TRUE(ComesToShow(reader, Image::Blue));

        reader.Pause();
        // An hour would be far past the end of a clip of two seconds if the pause did not hold its
        // time.
        m_clock.Step(1h);
        ASSERT_TRUE(ComesToShow(reader, Image::Blue));
        reader.Rewind();
        ASSERT_TRUE(ComesToShow(reader, Image::Red));
        EXPECT_FALSE(reader.IsEndOfStream());

        reader.Start();
        m_clock.Step(3s);
        ASSERT_TRUE(Tests::Eventually([&] { return reader.UpdateImage() && reader.IsEndOfStream(); }));
        // The reader is still started, so it plays from the beginning without another Start and is
        // blue again after 1.5 s.
        reader.Rewind();
        m_clock.Step(1500ms);
        ASSERT_TRUE(ComesToShow(reader, Image::Blue));
    }
}

TEST_F(Playback, OnlyLocalVideoFilesOpen) {
    const String clip = MakeClip("-c:v libx264", "clip.mp4");
    const ByteVector bytes = Tests::ReadFile(m_folder.Path() / "clip.mp4");
    // FFmpeg by default writes the index of an mp4 after the pictures, so the first half lacks it.
    Tests::WriteFile(m_folder.Path() / "cut.mp4", IO::ByteSpan(bytes).first(bytes.size() / 2));
    Tests::RunTool(m_folder.Path(), "ffmpeg -nostdin -v error -f lavfi -i anullsrc -t 0.1 sound.wav && mkfifo pipe");

    // Nobody writes to the pipe, so a plain open of it would wait. The empty name gives the folder
    // itself.
    for (const char* name : {"cut.mp4", "sound.wav", "pipe", "missing.mp4", ""})
        EXPECT_FALSE(VideoReader::Create(Tests::PathString(m_folder.Path() / name))) << name;
    // FFmpeg knows concat: as a protocol and would open the clip through it if it got the name as
    // it stands.
    EXPECT_FALSE(VideoReader::Create("concat:" + clip));
    EXPECT_FALSE(Platform::Video::OpenCamera(clip.ToUtf8()));
}

TEST_F(Playback, LateFramesAreDroppedAndALongLagSeeksOnce) {
    Script script;
    const auto reader = SourceReader::Create(std::make_unique<ScriptedSource>(script), SourceReader::Modes::MediaFile);
    reader->SetTarget(m_target);
    const auto reaches = [&](int second) {
        return Tests::Eventually([&] { return reader->UpdateImage() && m_target->Pixels()[Image::Blue] == second; });
    };

    reader->Start();
    ASSERT_TRUE(ComesToShow(*reader, Image::Green));
    m_clock.Step(4500ms);
    ASSERT_TRUE(reaches(5));
    // At 4.5 s the frames 1 to 4 are late and dropped, and 5 is the next one shown.
    EXPECT_EQ(reader->GetLateSamples(), 4u);
    EXPECT_EQ(script.Seeks, 0);

    // The key frame at 60 is itself more than ten seconds behind.
    m_clock.Step(80s);
    ASSERT_TRUE(reaches(85));
    EXPECT_EQ(script.Seeks, 1);
    // Frame 6 is dropped and its lag causes the seek to 60. Then 60 to 84, which are 25 frames,
    // are dropped on the way to 85; seeking again would only lead back to 60.
    EXPECT_EQ(reader->GetLateSamples(), 4u + 1 + 25);
    // Only the frames shown, 0, 5 and 85, are converted.
    EXPECT_EQ(script.Conversions, 3);
}

TEST_F(Playback, ALostCameraComesBackByItself) {
    Script script;
    const auto framework = VideoFramework::Create(m_folder.Path());
    ASSERT_TRUE(framework);
    VideoInputSession session("Front of house", [&](const std::string& name) {
        return name == "Front of house" && script.Present ? std::make_unique<ScriptedSource>(script) : nullptr;
    });
    session.Reconnect();
    session.SetTarget(m_target);
    session.Start();
    // Frames of a camera are shown even when their stamps are an hour behind the clock.
    m_clock.Step(1h);
    ASSERT_TRUE(ComesToShow(session, Image::Green));

    script.Present = false;
    ASSERT_TRUE(Tests::Eventually([&] { return !session.UpdateImage(); }));
    EXPECT_EQ(m_target->Pixels()[Image::Green], 255);

    // Cleared so that green can only come from a new frame.
    std::ranges::fill(m_target->Pixels(), 0);
    // The camera must be back before the file appears, because a session that looks for it at that
    // moment has to find it. Nothing else here tells the session to reconnect.
    script.Present = true;
    Tests::WriteFile(m_folder.Path() / "video0", {});
    EXPECT_TRUE(ComesToShow(session, Image::Green));
}

} // namespace Core::Imaging::Video
