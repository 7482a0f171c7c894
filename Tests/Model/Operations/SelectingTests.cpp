#include "Model/Base/Trusses/Truss.h"
#include "Model/Operations/Selecting/LightingFixtureLocator.h"
#include "Model/Operations/Selecting/SelectionByCriteria.h"
#include "Model/Operations/Selecting/SelectionQueries.h"
#include "Model/Wizards/Scenery/Panel.h"
#include "Tests/Model/Operations/OperationTest.h"

namespace Model::Operations {

class SelectingTest : public OperationTest {
protected:
    Truss& AddTruss(float x) {
        auto truss = Truss::Create(&project);
        truss->Type.Store(TrussTypes::RectangularSection);
        return Add(std::move(truss), {x, 0, 0});
    }
};

TEST_F(SelectingTest, AdjacencyFollowsJointsUpToAGap) {
    const Truss* last = &AddTruss(6.002f);
    const Truss* third = &AddTruss(4);
    const Truss* second = &AddTruss(2);
    AddTruss(0).SetSelected(true);
    SelectAdjacentTrussOperation::Run(project);
    EXPECT_TRUE(second->Selected.Get() && third->Selected.Get());
    EXPECT_FALSE(last->Selected.Get());
}

TEST_F(SelectingTest, ASmallFixtureBelongsToATrussWithinHalfAMetre) {
    Truss& truss = AddTruss(0);
    AddTruss(2);
    const auto addFixture = [&](float y) -> LightingFixture& {
        auto fixture = LightingFixture::Create(&project, LightingFixture::Types::Fixed);
        fixture->FinishLoading();
        return Add(std::move(fixture), {0, y, 0.145f});
    };
    const LightingFixture& near = addFixture(-0.545f);
    const LightingFixture& far = addFixture(-0.745f);
    EXPECT_EQ(LightingFixtureLocator(project).FindTruss(near), &truss);

    truss.SetSelected(true);
    SelectByTrussOperation::Run(project);
    EXPECT_TRUE(near.Selected.Get());
    EXPECT_FALSE(far.Selected.Get());
}

TEST_F(SelectingTest, TheInformationSumsTheSelection) {
    for (const int channel : {5, 1, 2, 3})
        AddSelected(Tools::Fixtures::CreateProfile(&project)).Channel.Set(channel, WithoutUndo);
    const float lamps = 4 * Add(Tools::Fixtures::CreateProfile(&project)).Weight.Get();
    AddSelected(std::make_unique<Wizards::Panel>(&project));

    const Information information = GetSelectionInformationOperation::Run(project);
    EXPECT_EQ(information.FixtureCount, 4u);
    EXPECT_FLOAT_EQ(information.TotalWeight, lamps + 10);
    EXPECT_FLOAT_EQ(information.TotalRating, 4 * 750 + 400);
    EXPECT_THAT(information.GetText().ToUtf8(), testing::HasSubstr("Channels used: 1-3, 5"));
}

} // namespace Model::Operations
