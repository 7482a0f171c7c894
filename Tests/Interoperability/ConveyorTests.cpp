/*
 * Feeds small object texts, put in place of a built-in file, to the mesh, plot symbol and laser
 * importers. The tests show what each of them keeps of the same statements: faces, lines, normals,
 * or a path of dark and coloured points.
 */
#include "Communication/Base/LaserImage.h"
#include "Core/Types/Color.h"
#include "Interoperability/LightWave/LaserImageImporter.h"
#include "Interoperability/LightWave/MeshImporter.h"
#include "Interoperability/LightWave/PlotSymbolImporter.h"
#include "Tests/Support/ChangedBuiltInFile.h"

#include <gmock/gmock.h>

namespace Interoperability::LightWave {
namespace {

// Height is the same throughout and z is x + 4, so a flattened point shows which axes it took. The
// normal is not of unit length, which shows whether it is rescaled.
const std::string FourCorners = "v 1 9 5\nv 2 9 6\nv 3 9 7\nv 4 9 8\nvn 0 2 0\n";

TEST(Conveyors, AMeshTakesTrianglesAndASymbolTakesEverything) {
    const std::string text = FourCorners + "f 1 2 3\nf 1//1 2//1 3//1\nf 1//1 2//1 3//1 4//1\nl 4 1";
    const Tests::ChangedBuiltInFile file("Test.obj", text);

    const auto mesh = MeshImporter::ImportResource("Test.obj");
    // The mesh leaves out the quad and the line; a face without normals gets zero vectors.
    ASSERT_EQ(mesh->Polygons.size(), 2u);
    EXPECT_EQ(mesh->Polygons[0].Normals[0], Vector3f());
    EXPECT_EQ(mesh->Polygons[1].Normals[2], Vector3f(0, 2, 0));

    const auto shapes = PlotSymbolImporter::ImportResource("Test.obj").value();
    ASSERT_EQ(shapes.size(), 4u);
    EXPECT_EQ(shapes[2].Points.size(), 4u);
    EXPECT_EQ(shapes[3].Type, Model::Plots::PlotSymbol::Shape::Types::Line);
    // A symbol point is (x, z): corner 4 at (4, 9, 8) becomes (4, 8).
    EXPECT_THAT(shapes[3].Points, testing::ElementsAre(Vector2f(4, 8), Vector2f(1, 5)));
}

TEST(Conveyors, ALaserMovesDarkToTheStartOfEachChain) {
    // A dot is a dark point and a star a coloured one. A line that starts where the last one ended
    // adds just its end point, but a group or a face in between breaks the chain, even at the same
    // corner.
    const std::pair<const char*, const char*> cases[] = {{"l 1 2\nl 2 3", ".**"},
                                                         {"l 1 2\nl 3 4", ".*.*"},
                                                         {"l 1 2\ng next\nl 2 3", ".*.*"},
                                                         {"l 1 2\nf 1 2 3\nl 2 3", ".*.*"},
                                                         {"", ""}};
    for (const auto& [statements, expected] : cases) {
        const std::string text = FourCorners + statements;
        const Tests::ChangedBuiltInFile file("Test.obj", text);
        std::string pattern;
        for (const auto& point : LaserImageImporter::ImportResource("Test.obj", Color(9, 0, 0))->GetPoints()) {
            pattern += point.Red == 9 ? '*' : '.';
            // The laser's y is the negated z: corner 3 at (3, 9, 7) gives (3, -7).
            EXPECT_EQ(point.y, -(point.x + 4));
        }
        EXPECT_EQ(pattern, expected) << statements;
    }
}

} // namespace
} // namespace Interoperability::LightWave
