/*
 * Numbers three selected fixtures through NumberChannelsOperation with several block sizes and
 * gaps, and checks their channels, the start stored for the next run and that a single undo takes
 * that start back.
 */
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Operations/Numbering/NumberChannelsOperation.h"
#include "Tests/Model/Operations/OperationTest.h"

namespace Model::Operations {

TEST_F(OperationTest, ChannelsGoInTheOrderOfSelectionAndBlockByBlock) {
    std::vector<LightingFixture*> heads;
    for (int index = 0; index < 3; ++index)
        heads.push_back(&Add(Tools::Fixtures::CreateMovingHead(&project)));
    // Selected last to first.
    for (auto head = heads.rbegin(); head != heads.rend(); ++head)
        (*head)->SetSelected(true);
    project.SequentialChannelStart.Store(10);

    // Unlike units, the next start leaves out the gap.
    const struct {
        std::int32_t PerBlock, Gap;
        std::array<std::int32_t, 3> Channels; ///< From the last head to the first.
        std::int32_t NextStart;
    } cases[] = {{1, 0, {10, 11, 12}, 13}, {1, 2, {10, 13, 16}, 17}, {2, 0, {10, 10, 11}, 12}};
    // With a gap of 2 and one head per channel the step is 3, so 10, 13 and 16, and the next start
    // is 16 + 1 = 17. With two per channel the first two share 10 and the third opens 11.
    for (const auto& [perBlock, gap, channels, nextStart] : cases) {
        project.SequentialChannelOverlap.Store(perBlock);
        project.SequentialChannelGap.Store(gap);
        NumberChannelsOperation::Run(project);
        EXPECT_EQ(heads[2]->Channel.Get(), channels[0]) << perBlock << ", " << gap;
        EXPECT_EQ(heads[1]->Channel.Get(), channels[1]) << perBlock << ", " << gap;
        EXPECT_EQ(heads[0]->Channel.Get(), channels[2]) << perBlock << ", " << gap;
        EXPECT_EQ(project.SequentialChannelStart.Get(), nextStart);
        // Puts the start back to 10, from which the next case counts.
        project.GetUndo().Undo();
        EXPECT_EQ(project.SequentialChannelStart.Get(), 10) << "one edit";
    }
}

} // namespace Model::Operations
