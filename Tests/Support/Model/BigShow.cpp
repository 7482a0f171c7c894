/*
 * Builds a project of any size for benchmarks in three passes: trusses on a grid, moving heads
 * hung from them and patched to universes, and boxes on the ground that fill up the object count.
 * The heads use the truss positions noted in the first pass, and the boxes use its row length to
 * cover the same area. Everything follows from the index, so equal head counts give equal shows.
 */
#include "Tests/Support/Model/BigShow.h"

#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Base/Bodies/BodyModelStore.h"
#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Objects/Static.h"
#include "Model/Base/Trusses/Truss.h"
#include "Tools/Fixtures/GenericFixtures.h"

#include <cmath>

namespace Tests {

using namespace Model::Base;

namespace {

constexpr std::uint16_t HeadChannels = 16;
constexpr std::size_t BigShowUniverses = 64;
constexpr std::size_t HeadsPerTruss = 8;
constexpr std::size_t ObjectsPerHead = 10;
constexpr std::size_t BoxSizes = 8;

} // namespace

std::unique_ptr<Project> CreateRiggedShow(std::size_t headCount) {
    auto project = Project::Create();
    // `headCount` must be a multiple of 8: the division drops a remainder, and heads beyond it
    // would index past the last truss.
    const std::size_t trussCount = headCount / HeadsPerTruss;
    // Makes the grid about as many trusses wide as deep: 2,000 heads give 250 trusses, in rows of
    // 16.
    const auto rowLength = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(trussCount))));
    std::vector<Vector3f> trussPlaces;
    for (std::size_t index = 0; index < trussCount; ++index) {
        auto truss = Truss::Create(project.get());
        truss->Type.Store(TrussTypes::RectangularSection);
        truss->SectionLength.Store(8);
        truss->Weight.Store(40);
        truss->Unit.Store(index % 4 == 0 ? String::FromUInt(static_cast<std::uint32_t>(index)) : String::Empty);
        // In rows of 16, truss 17 is the second of the second row, at (10, 4, 6).
        const Vector3f place(static_cast<float>(index % rowLength) * 10, static_cast<float>(index / rowLength) * 4, 6);
        truss->Transformation.Store(Matrix4f::Translation(place));
        trussPlaces.push_back(place);
        project->Selectables.AddWithoutUndo(std::move(truss));
    }

    // Each universe takes its share of the heads, which is never more than 32 of 16 channels.
    const std::size_t universeCount = (headCount * BigShowUniverses + BigShowHeads - 1) / BigShowHeads;
    std::vector<Universe*> universes;
    for (std::size_t index = 0; index < universeCount; ++index)
        universes.push_back(&project->Universes.AddWithoutUndo(std::make_unique<Universe>(project.get())));
    std::size_t universeStart = 0;
    for (std::size_t index = 0; index < headCount; ++index) {
        // Spreads the heads evenly in consecutive runs. With 2,000 heads on 64 universes, head 31
        // gives 1984 / 2000 = 0 and head 32 gives 2048 / 2000 = 1, so the first universe holds 32
        // heads.
        const std::size_t universe = index * universeCount / headCount;
        // The first head of a run restarts the addresses at 0. Index 0 is tested first because
        // `index - 1` would wrap around.
        if (index == 0 || universe != (index - 1) * universeCount / headCount)
            universeStart = index;
        auto head = Tools::Fixtures::CreateMovingHead(project.get());
        // Channels count down to 1, so their order is the reverse of the order in which the heads
        // are added.
        head->Channel.Store(static_cast<std::int32_t>(headCount - index));
        head->Circuit.Store(String::FromUInt(static_cast<std::uint32_t>(index % 97)));
        if (index % 3 == 0)
            head->LabelText.Store(String("Pipe ") + String::FromUInt(static_cast<std::uint32_t>(index % 50)));
        const Vector3f place =
            trussPlaces[index / HeadsPerTruss] + Vector3f(static_cast<float>(index % HeadsPerTruss) - 4, 0, -0.3f);
        head->Transformation.Store(Matrix4f::Translation(place));
        auto& added = project->Selectables.AddWithoutUndo(std::move(head));
        // Each head starts 16 channels after the last. The 32nd head of a universe starts at 31 *
        // 16 = 496 and ends at 511, the last of 512 addresses counted from 0.
        added.Patch(0, universes[universe], static_cast<std::uint16_t>((index - universeStart) * HeadChannels),
                    WithoutUndo);
    }

    // The set: boxes of a few sizes, which share their models, spread over the area of the trusses.
    std::vector<Ref<StoredBodyModel>> boxes;
    for (std::size_t size = 1; size <= BoxSizes; ++size) {
        BodyModelBuilder builder;
        builder.AddBox(Vector3f(static_cast<float>(size), 1, 0.5f * static_cast<float>(size)));
        const Ref<BodyModel> model = builder.Finish();
        // Looks the model up by its hash in the project's store, so that all boxes of one size
        // refer to one stored model.
        boxes.push_back(StoredBodyModel::FindOrCreate(model->Hash, model, &project->GetBodyModelStore()));
    }
    // The trusses and heads count towards the ten objects per head: 2,000 heads leave 20,000 - 250
    // - 2,000 = 17,750 boxes.
    const std::size_t objectCount = headCount * ObjectsPerHead - trussCount - headCount;
    const auto setRow = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(objectCount))));
    // Fits a row of boxes to the width of a truss row: 160 / 134, or about 1.19, for 2,000 heads.
    // The factor of 0.4 below matches the trusses, which are 4 apart in depth and 10 in width.
    const float spacing = static_cast<float>(rowLength) * 10 / static_cast<float>(setRow);
    for (std::size_t index = 0; index < objectCount; ++index) {
        auto box = Static::Create(project.get());
        box->Body->StoredModel.Set(boxes[index % BoxSizes], WithoutUndo);
        const Vector3f place(static_cast<float>(index % setRow) * spacing,
                             static_cast<float>(index / setRow) * spacing * 0.4f, 0);
        box->Transformation.Store(Matrix4f::Translation(place));
        project->Selectables.AddWithoutUndo(std::move(box));
    }
    return project;
}

} // namespace Tests
