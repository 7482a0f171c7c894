/*
 * Fills an Information by hand, with no selection to gather it from, and compares the text that
 * GetText makes of it. The entries go in unsorted, so the tests show that sorting, merging and
 * counting happen on the way to the text.
 */
#include "Model/Base/Fixtures/Filter.h"
#include "Model/Base/Scene/Selection/Information.h"
#include "Tests/Model/Base/Scene/Objects/SceneTest.h"

namespace Model::Base {

struct InformationTest : SceneTest {
    Layer& AddLayer(const String& name) {
        Layer& layer = SceneTest::AddLayer();
        layer.Name.Set(name, WithoutUndo);
        return layer;
    }

    void AddFilter(const String& code) {
        Filter filter(&project);
        filter.Code.Set(code, WithoutUndo);
        information.AddFilter(filter);
    }

    Information information;
};

TEST_F(InformationTest, ListsRunsOfChannelsPatchesInOrderAndNamesNaturally) {
    information.FixtureCount = 6;
    // Three neighbours make the run 1-3, two are enough for 7-8, and 5 stands alone.
    information.Channels = {8, 1, 3, 2, 7, 5};
    // A leading 0 is dropped and the second number printed as it is, so {0, 4} gives 4. Otherwise
    // the second number is counted from 1, so {2, 9} gives 2.10.
    information.Patches = {{2, 9}, {1, 0}, {0, 4}};
    information.Layers = {&AddLayer("Layer 10"), &AddLayer("Layer 9")};
    // Equal codes are counted together, but case matters, so l201 gets an entry of its own.
    for (const char* code : {"L201", "L106", "l201", "L201"})
        AddFilter(code);
    information.TotalRating = 2000;

    EXPECT_EQ(information.GetText(), "Fixtures: 6\n"
                                     "Channels used: 1-3, 5, 7-8\n"
                                     "Patch used: 4, 1.1, 2.10\n"
                                     "Layers used: Layer 9, Layer 10\n"
                                     "Filters used: L106, L201 x 2, l201\n"
                                     "Total weight: No\n"
                                     "Total rating: 2kW");
}

TEST_F(InformationTest, AlwaysNamesLayersAndTotalsEvenWithoutFixtures) {
    EXPECT_EQ(information.GetText(), "Layers used: No\nTotal weight: No\nTotal rating: No");

    information.Channels = {12};
    // NAN is not zero, so the weight must not be reported as No.
    information.TotalWeight = NAN;
    EXPECT_THAT(information.GetText().ToUtf8(), testing::StartsWith("Channels used: 12\n"));
    EXPECT_THAT(information.GetText().ToUtf8(), testing::Not(testing::HasSubstr("Total weight: No")));
}

} // namespace Model::Base
