#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Scene/Effects/TextureGenerator.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Operations/CrossProjectCloneSelectionOperation.h"
#include "Model/Operations/MaterialOperations.h"
#include "Model/Operations/Replacing/FixtureOperations.h"
#include "Model/Operations/Replacing/ReplaceOperations.h"
#include "Tests/Model/Operations/OperationTest.h"

namespace Model::Operations {

using ReplacingTest = OperationTest;

TEST_F(ReplacingTest, AFixtureHangsFromTheTopOfTheStaticThatItReplaces) {
    Static& block = Add(CreateBlock({1, 0.4f, 1}), {2, 6, 0});
    Add(CreateBlock());
    block.Highlighted.Set(true, WithoutUndo);
    const auto item = Tools::Fixtures::CreateMovingSpot(nullptr);
    ReplaceWithLightingFixtureOperation::Run(project, *item);

    ASSERT_EQ(project.Selectables.GetCount(), 2u);
    const LightingFixture* spot = LightingFixture::AsLightingFixture(project.Selectables.GetAt(1));
    ASSERT_TRUE(spot);
    EXPECT_TRUE(spot->Selected.Get());
    EXPECT_THAT(spot->GetPosition(), IsNear(Vector3f(2, 6.2f - item->GetBodyBounds({}).Max.y, 0)));
    Undo();
    EXPECT_EQ(project.Selectables.GetAt(0), &block);
}

TEST_F(ReplacingTest, AnAccessoryMountsOnlyWhereItFits) {
    LightingFixture& profile = Add(Tools::Fixtures::CreateProfile(&project));
    LightingFixture& scanner = Add(Tools::Fixtures::CreateScanner(&project));
    profile.Highlighted.Set(true, WithoutUndo);
    scanner.Highlighted.Set(true, WithoutUndo);
    AttachLightingFixtureOperation::Run(project, *Tools::Fixtures::CreateScroller(nullptr));
    EXPECT_TRUE(profile.FrontMount.Get());
    EXPECT_FALSE(scanner.FrontMount.Get());
}

TEST_F(ReplacingTest, RemovingFiltersLeavesTheGobos) {
    LightingFixture& profile = AddSelected(Tools::Fixtures::CreateProfile(&project));
    AddToSlot(profile, Tools::Fixtures::Filters::Red);
    AddToSlot(profile, Tools::Fixtures::Gobos::Star);
    RemoveSlotFramesOperation::Run(project, RemoveSlotFramesOperation::Frames::Filters);
    ASSERT_EQ(profile.SlotFrames->Frames.GetCount(), 1u);
    EXPECT_TRUE(profile.SlotFrames->Frames.GetAt(0)->Gobo.Get());
}

TEST_F(ReplacingTest, ACloneIntoAnotherProjectBringsWhatItUses) {
    Layer& used = project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
    project.Layers.AddWithoutUndo(std::make_unique<Layer>(&project));
    Material material(&project);
    material.TextureGenerator.Set(&project.TextureGenerators.AddWithoutUndo(TextureGenerator::Create(&project)),
                                  WithoutUndo);
    std::vector<Selectable*> blocks;
    for (int count = 0; count < 2; ++count) {
        Static& block = AddSelected(CreateBlock());
        block.Layer.Set(&used, WithoutUndo);
        block.Highlighted.Set(true, WithoutUndo);
        blocks.push_back(&block);
    }
    SetMaterialOperation::Run(project, material);

    const auto target = Project::Create();
    const auto countItems = [&] {
        return std::array<std::size_t, 4>{target->Selectables.GetCount(), target->Materials.GetCount(),
                                          target->TextureGenerators.GetCount(), target->Layers.GetCount()};
    };
    CrossProjectCloneSelectionOperation::Run(blocks, &project, *target,
                                             CrossProjectCloneSelectionOperation::LayerModes::Used, {});
    ASSERT_THAT(countItems(), testing::ElementsAre(2, 1, 1, 1));
    for (Selectable& copy : target->Selectables) {
        EXPECT_TRUE(copy.Marked.Get());
        EXPECT_EQ(static_cast<Static&>(copy).Material.Material->TextureGenerator.Get(),
                  target->TextureGenerators.GetAt(0));
    }
    target->GetUndo().Undo();
    EXPECT_THAT(countItems(), testing::Each(0));
}

} // namespace Model::Operations
