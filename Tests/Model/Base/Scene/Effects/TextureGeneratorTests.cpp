/*
 * Checks how a matrix of cells turns DMX levels into an image with two by two pixels per cell.
 * Levels are drawn as they arrive, without a wait for an update thread, and a change of layout or
 * patch redraws from the levels the universe already holds. The stored form is checked at the
 * version where the dimmer mode came in.
 */
#include "Core/Imaging/Image.h"
#include "Model/Base/Scene/Effects/TextureGenerator.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"

#include <thread>

namespace Model::Base {
namespace {

using namespace Tests;

class CellMatrix : public ProjectTest {
protected:
    using enum TextureGenerator::PatchModes;

    void Arrange(int columns, int rows, TextureGenerator::PatchModes mode, std::uint16_t start = 0) {
        generator.MatrixColumns.Set(columns, WithUndo);
        generator.MatrixRows.Set(rows, WithUndo);
        generator.PatchMode.Set(mode, WithUndo);
        generator.Patch.Set({&universe, start}, WithUndo);
    }

    /// The last of the cell's four pixels.
    Color Cell(int column, int row = 0) const {
        // Reading the lower right pixel shows that the cell was filled over its full width and
        // height.
        const auto pixel = generator.GetImage()->Row(2 * row + 1).subspan((2 * column + 1) * Image::BytesPerPixel);
        return {pixel[Image::Red], pixel[Image::Green], pixel[Image::Blue], pixel[Image::Alpha]};
    }

    Universe& universe = AddUniverse(project, 1);
    TextureGenerator& generator = project.TextureGenerators.Add(TextureGenerator::Create(&project));
};

TEST_F(CellMatrix, EncodesLevelsAsSrgbRowByRow) {
    Arrange(3, 2, Dimmer, 10);
    EXPECT_EQ(Cell(0), Color());

    ReceiveLevels(universe, 10, {0, 1, 2, 100, 200, 255});
    const std::uint8_t encoded[] = {0, 13, 22, 168, 229, 255};
    for (int cell = 0; cell < 6; ++cell)
        EXPECT_EQ(Cell(cell % 3, cell / 3), Color(encoded[cell], encoded[cell], encoded[cell]));

    const auto revision = generator.GetImage()->Revision();
    // The six cells use channels 10 to 15. Channel 16 is the first one past them, so the image
    // must not be touched.
    ReceiveLevels(universe, 16, {255});
    EXPECT_EQ(generator.GetImage()->Revision(), revision);
}

TEST_F(CellMatrix, StopsAtTheEndOfTheUniverse) {
    ReceiveLevels(universe, 508, {200, 100, 0, 255});
    Arrange(20, 10, WRGB);
    // The layout asks for 20 * 10 * 4 = 800 channels but is cut to the 512 of a universe. Channel
    // 508 starts cell 127, which is column 7 of row 6, and the cell after it stays black.
    EXPECT_EQ(generator.GetChannelCount(), 512);
    EXPECT_EQ(Cell(7, 6), Color(202, 168, 242));
    EXPECT_EQ(Cell(8, 6), Color(0, 0, 0));

    // The second cell would use channels 511 to 513. Just its red channel exists, and the other
    // two count as 0.
    Arrange(4, 1, RGB, 508);
    EXPECT_EQ(Cell(1), Color(255, 0, 0));

    // The picture of the last patch must not stay lit.
    generator.Patch.Channel.Set(60000, WithUndo);
    EXPECT_EQ(Cell(1), Color(0, 0, 0));
}

TEST_F(CellMatrix, BoundsItsSizeNamesItsChannelsAndIsRenamedByANewLayout) {
    const Uuid before = generator.GetIdentifier();
    Arrange(100000, -3, RGB);
    EXPECT_NE(generator.GetIdentifier(), before);
    // The columns are limited to 255 and the rows raised to 1, at two pixels per cell.
    EXPECT_EQ(std::pair(generator.GetImage()->Width(), generator.GetImage()->Height()), std::pair(510, 2));
    // Channels count from 0 and cells from 1: 5 / 3 = 1 makes it the second cell, and the
    // remainder 2 is blue.
    EXPECT_EQ(generator.GetChannelName(5), "Blue 2");
    Arrange(2, 1, WRGB);
    EXPECT_EQ(generator.GetChannelName(4), "White 2");
}

TEST_F(CellMatrix, BearsEditsWhileLevelsArrive) {
    std::jthread console([&](std::stop_token stop) {
        for (std::uint8_t level = 0; !stop.stop_requested(); ++level)
            ReceiveLevels(universe, 0, {level});
        // A last known level after the loop makes the outcome certain whatever the timing was. The
        // final size, 30, is even and so uses dimmer cells, where 255 is white.
        ReceiveLevels(universe, 0, {255});
    });
    for (int size = 1; size <= 30; ++size)
        Arrange(size, size, size % 2 ? RGB : Dimmer);
    console.request_stop();
    console.join();
    EXPECT_EQ(Cell(0), Color(255, 255, 255));
}

TEST_F(CellMatrix, IsWrittenAsRgbForVersionsWithoutDimmerCells) {
    const auto head = ByteBuilder().Fill(16, 1).U16(0).I32(4).I32(2).U16(10).Fill(16);
    const auto bytes = ByteBuilder(head).I32(0);
    const auto read = FromStream<TextureGenerator>(bytes, LatestVersion, &project);
    EXPECT_EQ(read->GetChannelCount(), 8);
    EXPECT_EQ(StreamOf(*read, 240000010), bytes.Bytes());
    // Mode 0 has one channel per cell. Version 240000009 can't express it and gets 1 instead.
    EXPECT_EQ(StreamOf(*read, 240000009), ByteBuilder(head).I32(1).Bytes());
    ExpectEveryCutFails<TextureGenerator>(bytes, LatestVersion, &project);
}

} // namespace
} // namespace Model::Base
