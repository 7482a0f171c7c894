/*
 * Plays recorded frames through PlaySnapshotOperation and checks what they override: live levels,
 * the picture and laser of a stream, camera placement and the levels of a texture generator.
 * Record adds a head and its levels to the shared frame, while WithPicture builds a separate frame
 * for one stream; Play runs either with the same context. Clear then ends the override of levels
 * and pictures. The last test plays from a second thread while the fixtures are deleted.
 */
#include "Communication/Base/LaserImage.h"
#include "Core/IO/Buffer.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Scene/Selection/Selection.h"
#include "Model/Operations/Playback/PlaySnapshotOperation.h"
#include "Tests/Model/Operations/OperationTest.h"
#include "Tests/Support/Model/MediaFeed.h"

#include <thread>

namespace Model::Operations {

class PlaybackTest : public MediaFeed, public OperationTest {
protected:
    /// Patches a new head, and records levels for it.
    void Record(std::uint16_t address, bool isInItsMode) {
        LightingFixture& head = AddSelected(CreateHead());
        head.Patch(1, &universe, address, WithoutUndo);
        const Uuid mode = head.Controllers.GetAt(0)->GetActiveMode()->LibraryIdentifier;
        // A fresh Uuid matches no mode of the head, so playback has to pass over such a record.
        // The three levels cover only the first three of the head's 16 channels.
        frame.AddDmxLevelsRecord({head.GetIdentifier(), isInItsMode ? mode : Uuid::Create(), {1, 2, 3}});
    }

    void Play(const Snapshot::Frame& played) { PlaySnapshotOperation(played, context.Get()).Run(project); }
    void Play() { Play(frame); }

    /// A picture of one colour, as a JPEG or PNG file.
    static std::vector<std::uint8_t> Encode(int width, int height, bool isJpeg) {
        const Ref<Image> picture = Image::Create(width, height, false);
        // A flat mid grey comes through JPEG's lossy coding unchanged, which the exact check of
        // the first pixel needs.
        std::ranges::fill(picture->Pixels(), 0x80);
        std::vector<std::uint8_t> file;
        EXPECT_TRUE(isJpeg ? picture->EncodeJpeg(file) : picture->EncodePng(file));
        return file;
    }

    static Snapshot::Frame WithPicture(std::vector<std::uint8_t> file, std::vector<std::uint8_t> laser = {}) {
        Snapshot::Frame frame;
        // The stream name has to equal the one the test's bindings use, or the record would reach
        // neither of them.
        frame.AddMediaStreamRecord(
            {.StreamName = "Server/Feed", .VideoFrameData = std::move(file), .LaserFrameData = std::move(laser)});
        return frame;
    }

    // Initialized after the base classes, so project already exists.
    Universe& universe = AddUniverse(project, 1);
    Snapshot::Frame frame;
    // Play makes a new operation for each frame, so this context is shared by all frames of a
    // test.
    Ref<PlaySnapshotOperationContext> context = MakeRef<PlaySnapshotOperationContext>();
};

TEST_F(PlaybackTest, OverridesTheRecordedChannelsUntilItIsCleared) {
    Record(0, true);
    Record(16, false);
    ReceiveLevels(universe, 0, std::vector<std::uint8_t>(32, 9));
    Play();
    // Channel 2 takes the third recorded level. Channel 3 lies past the end of the record and
    // keeps the live 9.
    EXPECT_EQ(universe.GetOutputLevel(2), 3);
    EXPECT_EQ(universe.GetOutputLevel(3), 9);
    // The second head's record is for another mode, so its live level stays.
    EXPECT_EQ(universe.GetOutputLevel(16), 9);

    PlaySnapshotOperation::Clear(project);
    EXPECT_EQ(universe.GetOutputLevel(2), 9);
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(PlaybackTest, RecordedPicturesStandInForTheStream) {
    const Ref<Image> live = Image::Create(1, 1, false);
    const auto stream = Publish(live);
    LightingFixture& projector = Add(Tools::Fixtures::CreateProjector(&project));
    Material& material = project.Materials.AddWithoutUndo(std::make_unique<Material>(&project));
    for (auto* binding : {&projector.VideoStream, &material.VideoStream})
        binding->Set({.StreamName = "Server/Feed"}, WithoutUndo);
    ASSERT_EQ(projector.GetBroker().GetFrame(), live);

    const Ref<Communication::Base::LaserImage> laser = Communication::Base::LaserImage::Create(1);
    laser->SetPoints(std::vector<Communication::Base::LaserImage::RawVertex>{{0.5f, 0.5f, 255}});
    Buffer blob;
    ASSERT_TRUE(laser->Serialize(blob));
    const std::vector<std::uint8_t> laserBlob(blob.Bytes().begin(), blob.Bytes().end());
    const auto first = WithPicture(Encode(4, 2, true), laserBlob);
    const struct {
        // A reference bound in a braced aggregate keeps its temporary alive as long as the array,
        // so the rows can build their frames in place.
        const Snapshot::Frame& Frame;
        Vector2i Size;
        bool IsNewPicture;
        std::uint32_t Counter;
    } frames[] = {
        {first, {4, 2}, true, 1},
        {WithPicture(Encode(4, 2, true)), {4, 2}, false, 2},
        {WithPicture(Encode(3, 3, false)), {3, 3}, true, 1},
        {WithPicture(Encode(3, 3, false)), {3, 3}, false, 2},
    };
    // No picture has been seen yet, so the first one differs from this and counts as new.
    Uuid identifier;
    // The order of the rows matters. A second picture like the one before keeps the image's Id and
    // raises its revision to 2; the third row, of another size and format, starts a new image at
    // 1.
    for (const auto& [played, size, isNewPicture, counter] : frames) {
        SCOPED_TRACE(counter);
        Play(played);
        const Ref<Image> shown = projector.GetBroker().GetFrame();
        ASSERT_TRUE(shown);
        EXPECT_EQ(Vector2i(shown->Width(), shown->Height()), size);
        EXPECT_EQ(shown->Pixels()[0], 0x80);
        EXPECT_EQ(shown->Id() != identifier, isNewPicture);
        EXPECT_EQ(shown->Revision(), counter);
        EXPECT_EQ(material.GetBroker().GetFrame(), shown);
        identifier = shown->Id();
    }
    // The later frames carried no laser, so the first is played again to bring one in.
    Play(first);
    ASSERT_TRUE(projector.GetBroker().GetLaserImage());
    EXPECT_EQ(projector.GetBroker().GetLaserImage()->GetPoints(), laser->GetPoints());
    // The material is bound to the same stream but gets only its picture.
    EXPECT_FALSE(material.GetBroker().GetLaserImage());

    // Not a picture: the laser still counts.
    Play(WithPicture({0xFF, 0xD8, 0xFF, 0xD9, 0}, laserBlob));
    // The live picture comes back, not the last recorded one.
    EXPECT_EQ(projector.GetBroker().GetFrame(), live);
    EXPECT_TRUE(projector.GetBroker().GetLaserImage());

    PlaySnapshotOperation::Clear(project);
    EXPECT_EQ(projector.GetBroker().GetFrame(), live);
    EXPECT_EQ(material.GetBroker().GetFrame(), live);
    EXPECT_FALSE(projector.GetBroker().GetLaserImage());
}

TEST_F(PlaybackTest, OnlyAPatchedCameraFollowsItsRecord) {
    Camera& patched = Add(Camera::Create(&project));
    // The patch is the only difference between the two cameras; their records ask for the same
    // placement.
    patched.DMXPatch.Set({&universe, 0}, WithoutUndo);
    const Camera& unpatched = Add(Camera::Create(&project));
    const Matrix4f placed = Matrix4f::Translation(1, 2, 3);
    // std::as_const gives both pointers the same type, which a braced list in a range-based for
    // needs.
    for (const Camera* camera : {&std::as_const(patched), &unpatched})
        frame.AddCameraRecord({camera->GetIdentifier(), placed});
    Play();
    EXPECT_EQ(patched.Transformation.Get(), placed);
    EXPECT_EQ(unpatched.Transformation.Get(), Matrix4f());
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(PlaybackTest, ATextureGeneratorTakesTheRecordOfItsPatchMode) {
    TextureGenerator& generator = project.TextureGenerators.AddWithoutUndo(TextureGenerator::Create(&project));
    generator.Patch.Set({&universe, 100}, WithoutUndo);
    const struct {
        TextureGenerator::PatchModes Mode;
        Uuid Identifier;
    } modes[] = {
        {TextureGenerator::PatchModes::RGB, Uuid::FromLiteral("402EAC60-BF26-4F5E-AEAD-B827D49FB127")},
        {TextureGenerator::PatchModes::WRGB, Uuid::FromLiteral("44B5ABE7-9F3C-4B31-A5FF-38DE2227EC8D")},
        {TextureGenerator::PatchModes::Dimmer, Uuid::FromLiteral("D32CA1A7-F336-4235-8A09-F15B5815DDCF")},
    };
    for (const auto& [mode, identifier] : modes) {
        generator.PatchMode.Set(mode, WithoutUndo);
        Snapshot::Frame levels;
        // The generator gets a record for each of the three modes, and the level tells which one
        // was played. The plus one keeps a mode of value 0 from looking like the cleared channel.
        for (const auto& [other, otherIdentifier] : modes)
            levels.AddDmxLevelsRecord(
                {generator.GetIdentifier(), otherIdentifier, {static_cast<std::uint8_t>(static_cast<int>(other) + 1)}});
        Play(levels);
        EXPECT_EQ(universe.GetOutputLevel(100), static_cast<int>(mode) + 1);
        PlaySnapshotOperation::Clear(project);
        // No live levels were received here, so the channel falls back to 0.
        EXPECT_EQ(universe.GetOutputLevel(100), 0);
    }
}

TEST_F(PlaybackTest, PlaysWhileFixturesAreDeleted) {
    // The records are complete before the thread starts, because it reads frame while the test
    // goes on. Record also selects each head, which lets DeleteSelected remove all four.
    for (std::uint16_t address = 0; address < 64; address += 16)
        Record(address, true);
    // The destructor of a jthread requests a stop and joins, so the loop ends with the test.
    const std::jthread player([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            Play();
            std::this_thread::yield();
        }
    });
    Selection::DeleteSelected(project);
    // The player is still running, so the count is read under a guard. Being declared after
    // player, the guard is released before the join, and a Play that waits for the project can
    // finish.
    const ReadGuard guard(project);
    EXPECT_EQ(project.Selectables.GetCount(), 0u);
}

} // namespace Model::Operations
