/*
 * Drives a camera through DMX levels and checks what arrives in its properties, then checks how
 * cameras and camera positions are read from and written to stored forms. Levels enter through the
 * universe and the project's update thread carries them over to the camera, so a test has to wait
 * for that thread before it looks at the result. The storage tests build their input by hand and
 * need no project.
 */
#include "Model/Base/Bodies/Body.h"
#include "Model/Base/Bodies/BodyModel.h"
#include "Model/Base/Project/ProjectUpdateThread.h"
#include "Model/Base/Project/Scene.h"
#include "Model/Base/Scene/Cameras/CameraPosition.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Base/Scene/Layers/FilterSet.h"
#include "Model/Base/Scene/Markers/ReportItem.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/ChangeLog.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"
#include "Tests/Support/VectorMatchers.h"

#include <thread>

namespace Model::Base {
namespace {

using namespace Tests;

class PatchedCamera : public ProjectTest {
protected:
    // The members below are already initialised when this body runs. Patching without undo keeps
    // the undo stack empty, which the first test relies on when it expects a count of zero.
    PatchedCamera() { camera.Patch(0, &universe, 0, WithoutUndo); }

    void Receive(std::size_t start, const std::vector<std::uint8_t>& levels) {
        ReceiveLevels(universe, start, levels);
        project.GetUpdateThread().WaitUntilIdle();
    }

    Universe& universe = AddUniverse(project, 1);
    SimulatorView& view =
        project.SimulatorViews.AddWithoutUndo(SimulatorView::CreateDefault(&project, 1, {0, 0, 9}, {}));
    Camera& camera = *view.Camera;
};

TEST_F(PatchedCamera, FollowsItsChannelsOnceTheyLeaveZero) {
    EXPECT_THAT(camera.GetPosition(), IsNear({0, 0, 9}));

    // A coordinate takes two channels, high byte first, centred on 32768: 129 * 256 - 32768 = 256
    // centimetres, so x is 2.56, while 128, 0 gives 0. Channel 13 at 255 is full ambient light,
    // and channel 14 at 255 is an exposure of 3.
    Receive(0, {129, 0, 128, 0, 128, 0, 64, 0, 128, 0, 128, 0, 0, 255, 255});
    EXPECT_THAT(camera.GetPosition(), IsNear({2.56f, 0, 0}));
    EXPECT_THAT(camera.Transformation.Get().GetAxis(0), IsNear({0, 0, -1}));
    EXPECT_FLOAT_EQ(camera.AmbientLighting.Get(), 1);
    EXPECT_FLOAT_EQ(camera.Exposure_v2.Get(), 3);

    // Tilted down, and rolled before that.
    camera.PatchPrecision.Set(Camera::PatchPrecisions::Decimeters, WithoutUndo);
    // Channels 0 to 5 keep their levels. The 256 steps of x now count as decimetres and give 25.6.
    Receive(6, {128, 0, 64, 0, 64, 0});
    EXPECT_THAT(camera.Transformation.Get(),
                IsNearMatrix(Matrix4f::FromAxes({0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {25.6f, 0, 0})));
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(PatchedCamera, IgnoresItsNeighboursAndReadsZeroPastTheUniverse) {
    ChangeLog changes(camera);
    Receive(16, {9, 9, 9});
    EXPECT_THAT(changes.Take(), testing::IsEmpty());

    // Just the two channels for x exist here: 128 * 256 + 100 - 32768 = 100 centimetres. Those for
    // y and z read as 0, which is the low end of the range, -327.68, and not its middle.
    camera.Patch(0, &universe, 510, WithoutUndo);
    Receive(510, {128, 100});
    EXPECT_THAT(camera.GetPosition(), IsNear({1, -327.68f, -327.68f}));
}

TEST_F(PatchedCamera, WaitsForAReaderWithoutHoldingUpTheLevels) {
    {
        // The camera can't change while this guard is held, yet the levels must get through. If
        // their delivery waited for the reader, the join below would never return.
        const ReadGuard guard(project);
        std::thread([&] { ReceiveLevels(universe, 13, {255}); }).join();
        EXPECT_EQ(universe.GetOutputLevel(13), 255);
        EXPECT_EQ(camera.AmbientLighting.Get(), 0);
    }
    project.GetUpdateThread().WaitUntilIdle();
    EXPECT_EQ(camera.AmbientLighting.Get(), 1);
    EXPECT_FALSE(project.IsInTransaction());
}

TEST_F(PatchedCamera, PicksALayerSetInExtendedMode) {
    FilterSet& third = project.FilterSets.Add(std::make_unique<FilterSet>(&project));
    third.DMXControlSlot.Set(3, WithUndo);
    Receive(16, {8});
    EXPECT_EQ(camera.GetChannelName(16), "");

    ChangeLog universeChanges(universe);
    camera.PatchMode.Set(Camera::PatchModes::Extended, WithUndo);
    EXPECT_THAT(universeChanges.Take(), testing::ElementsAre(Universe::PatchChangedId));
    EXPECT_EQ(camera.GetChannelName(16), "Layer set");

    // Level 8 selects slot 3, and neither 7 nor 11 does. Since 8 was already on the channel before
    // the mode changed, these levels also make the next 8 a fresh change.
    for (const std::uint8_t level : {11, 7}) {
        Receive(16, {level});
        EXPECT_FALSE(view.LayerSet);
    }
    Receive(16, {8});
    EXPECT_EQ(view.LayerSet.Get(), &third);
}

TEST_F(PatchedCamera, SwitchesScenesAndKeepsWhatEachLookedLike) {
    ReportItem& prop = project.Selectables.Add(std::make_unique<ReportItem>(&project));
    prop.IncludeInScenes.Set(true, WithUndo);
    for (const int slot : {2, 3})
        project.Scenes.Add(std::make_unique<Scene>(&project)).DMXControlSlot.Set(slot, WithUndo);
    camera.PatchMode.Set(Camera::PatchModes::Extended, WithUndo);

    // Level 4 selects slot 2 and level 8 selects slot 3. What is edited while a scene is current
    // belongs to that scene, so returning to level 4 has to bring back x = 1 and the visible
    // state.
    Receive(17, {4});
    prop.Transformation.Set(Matrix4f::Translation(1, 0, 0), WithUndo);
    Receive(17, {8});
    prop.Transformation.Set(Matrix4f::Translation(2, 0, 0), WithUndo);
    prop.Hidden.Set(true, WithUndo);

    Receive(17, {4});
    EXPECT_EQ(project.CurrentScene.Get(), project.Scenes.GetAt(0));
    EXPECT_EQ(prop.GetPosition().x, 1);
    EXPECT_FALSE(prop.Hidden.Get());
    Receive(17, {8});
    EXPECT_EQ(prop.GetPosition().x, 2);
    EXPECT_TRUE(prop.Hidden.Get());
}

TEST_F(PatchedCamera, SharesItsBodyAndCopiesNeitherPatchNorFillLight) {
    camera.VerticalFieldOfView.Set(30, WithUndo);
    camera.FillLighting.Set(false, WithUndo);
    camera.SetFocalDistance(7);
    Camera copy(&project);
    copy.CopyPropertiesFrom(camera);

    EXPECT_EQ(copy.Body->GetModel(), camera.Body->GetModel());
    EXPECT_EQ(copy.Body->GetModel()->GetTriangleCount(), 120u);
    EXPECT_EQ(copy.GetName(), "Alpha");
    EXPECT_EQ(copy.VerticalFieldOfView.Get(), 30);
    EXPECT_EQ(copy.GetFocalDistance(), 7);
    EXPECT_TRUE(copy.FillLighting.Get());
    EXPECT_FALSE(copy.DMXPatch.IsPatched());
}

/// A camera's record up to the end of its object part.
ByteBuilder CameraHead(const Matrix4f& placement) {
    ByteBuilder bytes;
    bytes.U32(0).U32(0).Fill(16, 7).U16(0).Value(placement).Value(Matrix4f()).Value(Matrix4f()).Value(Matrix4f());
    return bytes.Fill(16 + 16 + 3).String("").String("");
}

TEST(CameraStorage, ReadsAndWritesEveryGenerationOfTheStream) {
    // The versions sit on both sides of the points where the layout changes, so a field is tested
    // just before and just after it appears or goes.
    for (const FileVersion version : {230000018, 230000019, 230000020, 230000022, 230000023, 240000007, 240000008,
                                      240000015, 240000016, 2019000008, 2019000009}) {
        SCOPED_TRACE(version);
        ByteBuilder bytes = CameraHead(Matrix4f::Translation(1, 2, 3));
        // The comparison serves as a byte count, 0 or 1. Versions 230000023 and 240000007
        // therefore carry both the zero byte and the byte of 1.
        bytes.F32(12).F32(60).I32(2).Fill(version < 240000008).Fill(version > 230000022, 1);
        if (version > 2019000008)
            bytes.F32(3200);
        if (version > 240000015)
            bytes.F32(0.5f);
        bytes.F32(0.3f).U8(0);
        if (version >= 230000019)
            bytes.U8(1).F32(2);
        bytes.F32(0.4f).Hex(version >= 230000020 ? "01020304" : "").U8(0).F32(-1).U16(5).Fill(16).I32(1).I32(1);

        const auto selectable = FromStream<Selectable>(bytes, version, nullptr);
        const auto& camera = dynamic_cast<const Camera&>(*selectable);
        EXPECT_EQ(camera.GetFocalDistance(), 12);
        // Where the stream has no such field, the reader supplies 6500, a white ambient colour and
        // fill lighting that is off, although a new camera has it on.
        EXPECT_EQ(camera.WhiteBalance.Get(), version > 2019000008 ? 3200 : 6500);
        EXPECT_EQ(camera.FillLighting.Get(), version >= 230000019);
        EXPECT_EQ(camera.AmbientLightingColor.Get(), version >= 230000020 ? Color(1, 2, 3, 4) : Color(255, 255, 255));
        EXPECT_EQ(camera.Exposure_v2.Get(), -1);
        EXPECT_EQ(StreamOf(camera, version), bytes.Bytes());
    }
}

TEST(CameraStorage, RepairsWhatAnOldElementGetsWrong) {
    StreamingContext context;
    BlockTree element("Camera");
    element.PutFloat(context, "FocalDistance", 5000);
    element.PutInt32(context, "BloomEffect", 0);
    const auto camera = FromTree<Camera>(element, 0, nullptr);
    EXPECT_EQ(camera->GetFocalDistance(), 2000);
    EXPECT_EQ(camera->BloomAmount.Get(), 0);
    EXPECT_FALSE(camera->FillLighting.Get());

    // With this translation the focal distance falls back to 20, although the element still says
    // 5000, which was merely limited to 2000 above.
    element.PutMatrix(context, "Transformation", Matrix4f::Translation(100001, 0, 0));
    EXPECT_EQ(FromTree<Camera>(element, 0, nullptr)->GetFocalDistance(), 20);
}

TEST(CameraPositionStorage, IsTheItemAMatrixAndAFloat) {
    const auto bytes = ByteBuilder().Fill(16, 7).U16(0).Value(Matrix4f::Translation(1, 2, 3)).F32(4);
    const auto position = FromStream<CameraPosition>(bytes, LatestVersion, nullptr);
    EXPECT_THAT(position->GetFrame().GetFocusPoint(), IsNear({1, 2, -1}));
    EXPECT_EQ(StreamOf(*position), bytes.Bytes());
    ExpectEveryCutFails<CameraPosition>(bytes, LatestVersion, nullptr);
}

} // namespace
} // namespace Model::Base
