/*
 * Tests how the importer turns object and material texts into calls on a conveyor. A recording
 * class is importer and conveyor in one: it passes itself to Load, and the tests then compare the
 * calls, problems and last values it has noted. The texts come from a replaced built-in resource
 * or from files on disk. Further tests cover number parsing under another locale, progress and
 * cancelling, and a set of models installed on the system.
 */
#include "Interoperability/LightWave/ImportConveyor.h"

#include "Core/Imaging/Image.h"
#include "Platform/System/Clock.h"
#include "Tests/Support/ChangedBuiltInFile.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/OutsideTools.h"
#include "Tests/Support/SteppedClock.h"

#include <gmock/gmock.h>

#include <clocale>
#include <cstdlib>
#include <fstream>

namespace Interoperability::LightWave {
namespace {

using testing::Contains;
using testing::ElementsAre;

/// Notes every call as a line of text, in which a position stands as its x.
class RecordingImporter : public Importer, public ImportConveyor {
public:
    // The replaced file is a named local so that it lives through Load. Its folder matters too,
    // because a material library is looked up relative to Models/.
    bool LoadText(const std::string& text) {
        const Tests::ChangedBuiltInFile file("Models/Test.obj", text);
        return Load(Source::Resource, "Models/Test.obj", *this);
    }

    bool LoadFile(const std::filesystem::path& path) {
        return Load(Source::File, String::FromUtf8(path.string()), *this);
    }

    std::vector<std::string> Calls;
    std::vector<std::string> Problems;
    // Holds the corners of the latest call, not of the whole import; a test that wants several
    // positions must put them into one line or face.
    std::vector<Vector3f> Positions;
    // Texture coordinate of the first corner in the latest call; a line resets it to zero.
    Vector2f LastTexture;
    const Importer::Material* LastMaterial = nullptr;
    // Answers the importer's question whether to cancel, so a test can count the questions, move a
    // clock or stop the import by returning true.
    std::function<bool()> OnLine = [] { return false; };
    int ProgressCalls = 0;
    int FinishCalls = 0;

private:
    using Material = Importer::Material;

    bool IsCancelled() override { return OnLine(); }
    void Progress() override { ++ProgressCalls; }
    void Report(Level level, const String& message) override {
        if (level == Level::Problem)
            Problems.push_back(message.ToUtf8());
    }

    void BeginGroup(const String& name) override { Calls.push_back("group " + name.ToUtf8()); }
    void AddLine(const Material* material, const Vector3f& start, const Vector3f& end) override {
        Note("line", material, Vectors<2>{start, end}, {});
    }
    void AddTriangle(const Material* material, const Vectors<3>& at, const TextureCoordinates<3>& texture) override {
        Note("face", material, at, texture[0]);
    }
    void AddTriangleWithNormals(const Material* material, const Vectors<3>& at, const Vectors<3>&,
                                const TextureCoordinates<3>& texture) override {
        // The normals themselves are not kept; the word "smooth" is their sole trace.
        Note("smooth", material, at, texture[0]);
    }
    void AddQuad(const Material* material, const Vectors<4>& at, const TextureCoordinates<4>& texture) override {
        // Shares the word "face" with plain triangles, so the number of positions after it tells
        // the two apart.
        Note("face", material, at, texture[0]);
    }
    void Finish() override { ++FinishCalls; }

    void Note(std::string call, const Material* material, std::span<const Vector3f> positions, Vector2f texture) {
        // Positions are written without decimals, so corners at x = 1, 2 and 3 give "face 1 2 3".
        for (const Vector3f& position : positions)
            call += " " + String::FromFloat(position.x, 0).ToUtf8();
        Calls.push_back(call);
        Positions.assign(positions.begin(), positions.end());
        LastMaterial = material;
        LastTexture = texture;
    }
};

TEST(Importer, DeliversOrReportsEachStatement) {
    const std::string head = "# one\r\nv 1 0 0\rv 2 0 0\nv 3 0 0\n  v 4 0 0 \nv 5  0 0\nv 6 0 0\nvt 0 0 0\nvn 0 0 1\n";
    const std::string badFace = "Broken or unsupported vertex indexes in face 'f' statement on line 10.";
    const struct {
        const char* Line;
        std::vector<std::string> Calls;
        // Empty means that the statement must pass without a report.
        std::string Problem{};
    } cases[] = {{"f 1 2 3 4 5 6", {"face 1 2 3", "face 1 3 4", "face 1 4 5", "face 1 5 6"}},
                 {"f 1 2 3 4", {"face 1 2 3 4"}},
                 {"f 1/1/1 2//1 +3/-1/1/9", {"smooth 1 2 3"}},
                 {"f 1//1 2//1 3//1 4//1 5", {"face 1 2 3", "face 1 3 4", "face 1 4 5"}},
                 {"f 1 9 3 4 5", {"face 1 3 4", "face 1 4 5"}, badFace},
                 {"f -1 -2 -3", {}, badFace},
                 {"f 1/2 2 3", {}, badFace},
                 {"f 1 2 3//x", {}, badFace},
                 {"f 1 2", {}, "Broken or unsupported face 'f' statement on line 10."},
                 {"f\t1 2 3", {}},
                 {"l 1 2/9 3 7",
                  {"line 1 2", "line 2 3"},
                  "Broken or unsupported vertex indexes in line 'l' statement on line 10."},
                 {"l 1", {}, "Broken or unsupported line 'l' statement on line 10."},
                 {"v 1 2 3  ", {}, "Broken vertex 'v' statement on line 10."},
                 {"vt 1", {}, "Broken or unsupported texture coordinate 'vt' statement on line 10."},
                 {"vn 1 2", {}, "Broken normal 'vn' statement on line 10."},
                 {"g a  b", {"group a  b"}},
                 {"g ", {"group "}},
                 {"g", {}},
                 {"usemtl \"a b\"", {}, "Missing material 'a b'."},
                 {"usemtl a b", {}, "Broken material reference 'usemtl' statement on line 10."},
                 {"mtllib sub\\x.mtl", {}, "Failed to locate resource 'Models/sub/x.mtl'."}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Line);
        RecordingImporter importer;
        // A broken statement does not make Load fail; it shows up among the problems.
        EXPECT_TRUE(importer.LoadText(head + test.Line));
        EXPECT_EQ(importer.Calls, test.Calls);
        EXPECT_EQ(importer.Problems, std::vector(test.Problem.empty() ? 0 : 1, test.Problem));
    }
}

TEST(Importer, ReadsTheLeadingNumberOfATokenOrZero) {
    RecordingImporter importer;
    // The first token gives 15 despite its trailing x, the tab before -.25 is skipped, and 2,5
    // stops at the comma. Infinity, not-a-number and the overflowing 1e300 become 0. The line
    // brings both positions into one call.
    importer.LoadText("v +1.5e1x \t-.25 2,5\nv inf nan 1e300\nl 1 2");
    EXPECT_THAT(importer.Positions, ElementsAre(Vector3f(15, -0.25f, 2), Vector3f()));
    EXPECT_EQ(importer.GetLineCount(), 1u);
}

/// Numbers in the C library then have a decimal comma, as under a desktop set to German.
class GermanNumbers {
public:
    // LOCPATH must be set before setlocale, which searches that folder for the locale just built.
    // Both settings apply to the whole process.
    GermanNumbers() {
        // A path, for a bare name would go into the system's locale archive.
        Tests::RunTool(m_folder.Path(), "localedef -i de_DE -f ISO-8859-1 ./de_DE");
        setenv("LOCPATH", m_folder.Path().c_str(), 1);
        // False if the locale could not be built or loaded, or has no comma; the test must check
        // this, or it would compare two runs under the same rules.
        IsActive = std::setlocale(LC_ALL, "de_DE") && std::localeconv()->decimal_point == std::string(",");
    }
    // Runs before m_folder is destroyed, so the process has left the locale by the time its folder
    // goes.
    ~GermanNumbers() {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }

    bool IsActive = false;

private:
    const Tests::TemporaryFolder m_folder;
};

TEST(Importer, ReadsNumbersAlikeInALocaleWithADecimalComma) {
    // The face repeats corner 2 so that one call carries both positions and a texture coordinate.
    // "2,5" tells the locales apart: it must stay 2 where a comma is the decimal sign.
    const std::string text = "v 1.5 -2.25e1 0.125\nv 2,5 3 4\nvt 0.75 0.5\nf 1/1 2/1 2/1\n";
    RecordingImporter plain;
    ASSERT_TRUE(plain.LoadText(text));

    // Created after the plain import, which must run with the decimal point.
    const GermanNumbers german;
    ASSERT_TRUE(german.IsActive);
    RecordingImporter local;
    ASSERT_TRUE(local.LoadText(text));
    for (const RecordingImporter* importer : {&plain, &local}) {
        EXPECT_THAT(importer->Positions,
                    ElementsAre(Vector3f(1.5f, -22.5f, 0.125f), Vector3f(2, 3, 4), Vector3f(2, 3, 4)));
        EXPECT_EQ(importer->LastTexture, Vector2f(0.75f, 0.5f));
    }
}

TEST(Importer, ReadsMaterialsBesideAFile) {
    const Tests::TemporaryFolder folder;
    ASSERT_TRUE(Image::Create(3, 1, false)->SaveFile(String::FromUtf8((folder.Path() / "oak board.png").string())));
    // The first Kd comes before a material is named and is passed over without a report.
    std::ofstream(folder.Path() / "a.mtl") << "Kd 1 1 1\nnewmtl oak\nKd 1.2 0.5 0\nKa spectral a b\nKs 1\n"
                                              "map_Kd -s 2 3 \"oak board.png\"\nmap_Kd -s 5 -o missing.png\nnewmtl \n";
    std::ofstream(folder.Path() / "a.obj") << "mtllib a.mtl\nv 1 0 0\nvt 0.5 2\nusemtl oak\nf 1/1 1 1\n";

    RecordingImporter importer;
    ASSERT_TRUE(importer.LoadFile(folder.Path() / "a.obj"));
    ASSERT_TRUE(importer.LastMaterial);
    EXPECT_EQ(importer.LastMaterial->Diffuse, Color(50, 127, 0));
    // The rejected Ka statement leaves the ambient colour white.
    EXPECT_EQ(importer.LastMaterial->Ambient, Color(255, 255, 255));
    // The width of 3 identifies the saved image: the quoted name with a space was read whole, and
    // the later map_Kd naming missing.png did not replace it.
    EXPECT_EQ(importer.LastMaterial->DiffuseTexture->Width(), 3);
    // The scale 2 3 of the texture is applied to the coordinates: (0.5, 2) becomes (1, 6).
    EXPECT_EQ(importer.LastTexture, Vector2f(1, 6));
    EXPECT_THAT(importer.Problems, ElementsAre("Unsupported ambient reflection 'Ka' statement on line 4.",
                                               "Broken specular reflection 'Ks' statement on line 5.",
                                               "Broken material 'newmtl' statement on line 8."));

    RecordingImporter missing;
    // Unlike a broken statement, an unreadable file makes Load fail.
    EXPECT_FALSE(missing.LoadFile(folder.Path() / "b.obj"));
    EXPECT_THAT(missing.Problems, Contains(testing::StartsWith("Failed to read file '")));
}

TEST(Importer, ReportsProgressOnceASecondAndCanBeCancelled) {
    Tests::SteppedClock clock;
    RecordingImporter importer;
    int lines = 0;
    importer.OnLine = [&] {
        // The question on the 4501st line cancels, after 4501 * 0.6 ms = 2.7 s, so two whole
        // seconds have passed; one more progress call comes on top.
        clock.Step(std::chrono::microseconds(600));
        return ++lines > 4500;
    };
    EXPECT_FALSE(importer.LoadText(std::string(9000, '\n')));
    EXPECT_EQ(importer.ProgressCalls, 2 + 1);
    // Finish is called once even after a cancelled import, and also for an empty text.
    EXPECT_EQ(importer.FinishCalls, 1);

    RecordingImporter empty;
    EXPECT_TRUE(empty.LoadText(""));
    EXPECT_EQ(empty.FinishCalls, 1);
}

TEST(Importer, SurvivesTheSoundAndBrokenModelsOfAnotherProject) {
    const std::filesystem::path models = "/usr/share/assimp/models";
    if (!std::filesystem::exists(models))
        GTEST_SKIP() << "The package assimp-testmodels is not installed.";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(models)) {
        if (entry.path().extension() == ".obj") {
            // Broken models count here too: their contents may cause reports but must not make
            // Load fail.
            EXPECT_TRUE(RecordingImporter().LoadFile(entry.path())) << entry.path();
        }
    }

    // Counted apart by the statement rules: a quad stays whole, a polygon is a fan of triangles, a face with an index
    // out of range is dropped, and a position with colours after it is no position.
    const struct {
        const char* Name;
        // Triangles includes those with normals, and a polygon counts with each triangle of its
        // fan.
        std::size_t Triangles, WithNormals, Quads, Lines;
    } counts[] = {
        {"box.obj", 0, 0, 6, 0},
        {"box_longline.obj", 934, 0, 5, 0},
        {"box_UTF16BE.obj", 0, 0, 0, 0},
        {"concave_polygon.obj", 64, 64, 0, 0},
        {"cube_with_vertexcolors.obj", 0, 0, 0, 0},
        {"number_formats.obj", 1, 0, 0, 0},
        {"regr_3429812.obj", 2, 0, 1, 0},
        {"regr01.obj", 2710, 0, 0, 0},
        {"spider.obj", 1368, 1368, 0, 0},
        {"testmixed.obj", 0, 0, 6, 18},
        {"WusonOBJ.obj", 3732, 3732, 0, 0},
    };
    for (const auto& each : counts) {
        SCOPED_TRACE(each.Name);
        RecordingImporter importer;
        EXPECT_TRUE(importer.LoadFile(models / "OBJ" / each.Name));
        // A call has one space before each position, so the number of spaces is the number of
        // corners: "face 1 2 3 4" is a quad.
        const auto count = [&](std::string_view kind, std::size_t corners) {
            return std::ranges::count_if(importer.Calls, [&](const std::string& call) {
                return call.starts_with(kind) && std::ranges::count(call, ' ') == static_cast<std::ptrdiff_t>(corners);
            });
        };
        const std::size_t withNormals = count("smooth", 3);
        EXPECT_EQ(count("face", 3) + withNormals, each.Triangles);
        EXPECT_EQ(withNormals, each.WithNormals);
        EXPECT_EQ(count("face", 4), each.Quads);
        EXPECT_EQ(count("line", 2), each.Lines);
        // The importer's own count takes a quad as one face and leaves out dropped faces, so it
        // must agree with the calls.
        EXPECT_EQ(importer.GetFaceCount(), each.Triangles + each.Quads);
        EXPECT_EQ(importer.GetLineCount(), each.Lines);
    }
}

} // namespace
} // namespace Interoperability::LightWave
