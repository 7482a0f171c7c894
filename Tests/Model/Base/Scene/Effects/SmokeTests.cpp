/*
 * Checks how a smoke volume gets its size, its surface grid and its DMX values, and what survives
 * storage and cloning. The fixture adds one smoke object to the project before a test starts, so
 * further objects begin at index 1. With automatic sizing the volume is refitted whenever the
 * scene changes, and that refit belongs to the same undo step as the edit that caused it.
 */
#include "Model/Base/Bodies/Body.h"
#include "Model/Base/Bodies/BodyModel.h"
#include "Model/Base/Project/ProjectUpdateThread.h"
#include "Model/Base/Scene/Effects/Smoke.h"
#include "Model/Base/Scene/Markers/Measure.h"
#include "Model/Base/Scene/Markers/ReportItem.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"
#include "Tests/Support/VectorMatchers.h"

namespace Model::Base {
namespace {

using namespace Tests;

class Haze : public ProjectTest {
protected:
    /// An object whose extent is one point.
    Object& AddPoint(const Vector3f& position) {
        auto point = std::make_unique<Measure>(&project, Measure::Types::Angle);
        point->Transformation.Store(Matrix4f::Translation(position));
        return project.Selectables.Add(std::move(point));
    }

    std::size_t CountTriangles() const { return smoke.Body->GetModel()->GetTriangleCount(); }

    Smoke& smoke = project.Selectables.Add(Smoke::Create(&project));
};

TEST_F(Haze, FitsItselfAroundTheSceneAndFollowsIt) {
    AddPoint({-3, 0, -2});
    Object& corner = AddPoint({7, 6, 2});
    project.Selectables.Add(std::make_unique<ReportItem>(&project))
        .Transformation.Set(Matrix4f::Translation(90, 0, 0), WithUndo);

    smoke.AutoSize.Set(true, WithUndo);
    // The two points span x -3 to 7, y 0 to 6 and z -2 to 2. The margins are 4 at the sides, 5
    // below and 10 above, which gives a width of 4 + 10 + 4 = 18 and a centre at x = 2. The report
    // item at x = 90 doesn't count.
    EXPECT_EQ(smoke.GetPosition(), Vector3f(2, 5.5f, 0));
    EXPECT_EQ(smoke.GetSize(), Vector3f(18, 21, 12));
    EXPECT_EQ(smoke.GetExtent({}), Box3f({-7, -5, -6}, {11, 16, 6}));
    EXPECT_EQ(smoke.Body->StoredModel.Get()->GetHash(), 0x5F1A504Cu);
    EXPECT_EQ(CountTriangles(), 188u);
    OperationsMask mask;
    smoke.GetOperationFlags(mask);
    EXPECT_TRUE(mask.IsBlocked(EditOperations::Move) && mask.IsEnabled(EditOperations::Delete));

    corner.Transformation.Set(Matrix4f::Translation(2000, 6, 2), WithUndo);
    EXPECT_EQ(smoke.Width.Get(), 1000);
    // One undo takes back both the moved corner and the width that followed it, which had been
    // limited to 1000.
    Undo();
    EXPECT_EQ(smoke.Width.Get(), 18);
    Undo();
    EXPECT_EQ(smoke.GetExtent({}), Box3f({-5, -5, -5}, {5, 5, 5}));
}

TEST_F(Haze, StartsAtItsDefaultSizeInAnOldProjectUntilTheSceneChanges) {
    project.AddDefaultSmoke();
    const auto& added = dynamic_cast<const Smoke&>(*project.Selectables.GetAt(1));
    EXPECT_EQ(added.GetExtent({}), Box3f({-20, 0, -15}, {20, 20, 15}));

    // The report item has no say in the fit, but adding it triggers one. With nothing to enclose,
    // just the margins around the origin remain.
    project.Selectables.Add(std::make_unique<ReportItem>(&project));
    EXPECT_EQ(added.GetExtent({}), Box3f({-4, -5, -4}, {4, 10, 4}));
}

TEST_F(Haze, BoundsItsGridWhateverTheSize) {
    // Cells are 4 long and counts round down, so 400 gives 100 along and 10 gives 2 across. A
    // width of 404 would need 101, so the cells become ten times as long: 10 along and at least 1
    // across. Widths that are negative or not finite end up as one cell.
    const struct {
        float Width;
        std::size_t CellsAlongX, CellsAcross;
    } cases[] = {{400, 100, 2}, {404, 10, 1}, {1e30f, 100, 1}, {-5, 1, 2}, {NAN, 1, 2}, {INFINITY, 1, 2}};
    for (const auto& [width, along, across] : cases) {
        smoke.Width.Set(width, WithUndo);
        EXPECT_EQ(CountTriangles(), 4 * (2 * along * across + across * across)) << width;
    }
}

TEST_F(Haze, TakesEachOfItsTwoValuesFromDmxOnceItChanges) {
    Universe& universe = AddUniverse(project, 1);
    const auto receive = [&](std::size_t start, const std::vector<std::uint8_t>& levels) {
        ReceiveLevels(universe, start, levels);
        project.GetUpdateThread().WaitUntilIdle();
        return std::pair(smoke.Density.Get(), smoke.Variation.Get());
    };
    smoke.DMXPatch.Set({&universe, 10}, WithUndo);
    // Both values are 16 bits, high byte first. The second pair is still 0 as before, so the
    // variation keeps its 0.75 instead of dropping to 0.
    EXPECT_EQ(receive(10, {255, 255, 0, 0}), std::pair(1.0f, 0.75f));
    EXPECT_EQ(receive(10, {0, 128, 128, 0}), std::pair(128 / 65535.0f, 32768 / 65535.0f));
    smoke.DMXPatch.Set({&universe, 511}, WithUndo);
    // Channel 511 is the last one, so its level is the high byte, 1 * 256, and what follows reads
    // as 0.
    EXPECT_EQ(receive(511, {1}), std::pair(256 / 65535.0f, 0.0f));
}

TEST_F(Haze, LosesItsEdgeSoftnessInOldStreamsAndInClones) {
    smoke.Width.Set(12, WithUndo);
    smoke.EdgeSoftness.Set(0.9f, WithUndo);
    const ByteVector bytes = StreamOf(smoke, 230000022);
    const auto fields = ByteBuilder().U8(0).Floats({12, 10, 10, 0.15f, 0.75f, 0.9f}).U16(0).Fill(16).Bytes();
    EXPECT_EQ(ToVector(std::span(bytes).last(fields.size())), fields);

    // Version 230000021 is the last without edge softness, and reading it gives 0.3, while a clone
    // starts at 0.5.
    const auto old = FromStream<Selectable>(StreamOf(smoke, 230000021), 230000021, &project);
    const auto clone = smoke.Clone(&project);
    for (const auto& [copy, softness] : {std::pair(old.get(), 0.3f), std::pair(clone.get(), 0.5f)}) {
        EXPECT_EQ(dynamic_cast<Smoke&>(*copy).EdgeSoftness.Get(), softness);
        EXPECT_EQ(dynamic_cast<Smoke&>(*copy).Body->GetModel(), smoke.Body->GetModel());
    }
}

} // namespace
} // namespace Model::Base
