/*
 * Puts the different kinds of objects into a group within a group and checks that the whole tree
 * survives a stream byte for byte. A truncated stream has to fail instead of giving a partial
 * tree. An old version drops the one member it can't hold and keeps the rest readable.
 */
#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Base/Bodies/BodyModelStore.h"
#include "Model/Base/Scene/Effects/Smoke.h"
#include "Model/Base/Scene/Markers/Measure.h"
#include "Model/Base/Scene/Markers/ReportItem.h"
#include "Model/Base/Scene/Markers/Symbol.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Scene/Motion/MotionFixture.h"
#include "Model/Base/Scene/Objects/Group.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"

namespace Model::Base {
namespace {

using namespace Tests;

using NestedGroup = ProjectTest;

TEST_F(NestedGroup, OfEveryKindSurvivesAStreamButNoCut) {
    Group outer(&project);
    Group& inner = outer.Members.Add(Group::Create(&project));

    BodyModelBuilder builder;
    builder.AddFlatTriangle({{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, {}, 0b111);
    const Ref<BodyModel> model = builder.Finish();
    Static& flat = inner.Members.Add(Static::Create(&project));
    // The model is looked up by its hash in the project's store, so equal geometry is stored once
    // and shared.
    flat.Body->StoredModel.Store(StoredBodyModel::FindOrCreate(model->Hash, model, &project.GetBodyModelStore()));
    flat.Material.Material.Set(std::make_unique<Material>(&project), WithoutUndo);

    inner.Members.Add(std::make_unique<Measure>(&project, Measure::Types::Angle));
    inner.Members.Add(std::make_unique<Symbol>(&project))
        .PlotSymbol.Store(Plots::PlotSymbol::FromImport("Hook", {{.Points = {{0, 0}, {1, 0}, {0, 1}}}}));
    outer.Members.Add(Smoke::Create(&project));
    outer.Members.Add(std::make_unique<ReportItem>(&project));
    outer.Members.Add(std::make_unique<MotionFixture>(&project, MotionFixture::Types::Rotation));

    // Reading into a second project shows that the stream brings what it needs and doesn't lean on
    // the models and materials of the first.
    const auto other = Project::Create();
    const std::vector<std::uint8_t> bytes = StreamOf(outer);
    EXPECT_EQ(StreamOf(*FromStream<Selectable>(bytes, LatestVersion, other.get())), bytes);
    ExpectEveryCutFails<Selectable>(bytes, LatestVersion, other.get());

    // Version 240000001 comes just before report items can be written. Of the four outer members,
    // the inner group, the smoke and the motion fixture remain.
    const auto withoutReportItem = FromStream<Selectable>(StreamOf(outer, 240000001), 240000001, other.get());
    EXPECT_EQ(dynamic_cast<Group&>(*withoutReportItem).Members.GetCount(), 3u);
}

} // namespace
} // namespace Model::Base
