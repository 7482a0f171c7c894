/*
 * Checks the scenery and shapes that wizards generate from their parameters: geometry, pixel
 * masks, labels, materials and stored forms. A wizard builds the bodies of its parts in Generate;
 * one that is in the project has them without that call and rebuilds them when a property is set.
 * Equal parameters share a model, so tests pin hashes and triangle counts and compare model
 * pointers. Stored forms are read on both sides of the versions at which they changed and are
 * written back to compare the bytes.
 */
#include "Core/Imaging/Image.h"
#include "Core/Log.h"
#include "Model/Base/Bodies/BodyModel.h"
#include "Model/Base/Resources/Resources.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Scene/Objects/TextMetrics.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"
#include "Model/Plots/PlotStyle.h"
#include "Model/Services.h"
#include "Model/Wizards/BodyResource.h"
#include "Model/Wizards/PanelMaskTextureCache.h"
#include "Model/Wizards/Scenery/Actor.h"
#include "Model/Wizards/Scenery/BlackBox.h"
#include "Model/Wizards/Scenery/Curtain.h"
#include "Model/Wizards/Scenery/FlatScreen.h"
#include "Model/Wizards/Scenery/Panel.h"
#include "Model/Wizards/Scenery/Proscenium.h"
#include "Model/Wizards/Scenery/Speaker.h"
#include "Model/Wizards/Scenery/StageDeck.h"
#include "Model/Wizards/Scenery/Staircase.h"
#include "Model/Wizards/Shapes/Arch.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Model/Wizards/Shapes/Cylinder.h"
#include "Model/Wizards/Shapes/CylinderHull.h"
#include "Model/Wizards/Shapes/SphereHull.h"
#include "Model/Wizards/Shapes/Triangle.h"
#include "Tests/Support/Model/ChangeLog.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/Model/StoredForms.h"

#include <gmock/gmock.h>

namespace Model::Wizards {
namespace {

using Base::WithoutUndo;
using Base::WithUndo;

// EveryClassSurvivesEachFormAndCloning walks the types 0 to 14 by number, so a new type needs a
// larger count here to be covered.
constexpr std::uint32_t TypeCount = 15;
/// How a stream holds a part without a material.
constexpr std::uint8_t NoMaterial = 0;

class WizardTest : public Tests::ProjectTest {
protected:
    template <typename Class>
    Class& Add() {
        // The project owns the object, so the reference is good for as long as the object stays
        // there. The cast holds because the object was just made as a Class.
        return static_cast<Class&>(project.Selectables.Add(std::make_unique<Class>(&project)));
    }

    // The wizard stays outside the project, so Generate has to be called here.
    std::unique_ptr<Wizard> Generated(WizardTypes type) {
        auto wizard = Wizard::Create(type, &project);
        wizard->Generate();
        return wizard;
    }

    template <typename Class>
    std::unique_ptr<Class> Read(Core::IO::ByteSpan bytes, FileVersion version) {
        auto selectable = Tests::FromStream<Base::Selectable>(bytes, version, &project);
        // Ownership passes through release and the cast, and a null result stays null. The caller
        // must name the class that the bytes hold, as a static cast does not check it.
        return std::unique_ptr<Class>(static_cast<Class*>(selectable.release()));
    }

    /// A record whose own fields, after the part that all wizards share, are written by hand.
    template <typename Class, typename... Fields>
    std::unique_ptr<Class> ReadFields(FileVersion version, const Fields&... fields) {
        // A box ends in its three sizes and the byte of an absent material: 3 × 4 + 1 = 13 bytes.
        constexpr std::size_t BoxFieldsSize = 3 * sizeof(float) + sizeof(NoMaterial);
        std::vector<std::uint8_t> bytes = Tests::StreamOf(Box(&project), version);
        // What is left is the shared part, in the form that the given version has.
        bytes.resize(bytes.size() - BoxFieldsSize);
        // The type number starts at byte 8, and its low byte is enough for 15 types.
        bytes[8] = static_cast<std::uint8_t>(Class::Class.Type);
        Buffer own;
        // The C++ type of an argument sets its width in the stream: 0 takes four bytes, true and
        // NoMaterial one each. A literal of another type would shift the fields behind it.
        Core::IO::MemoryStreamWriter(own).WriteFields(fields...);
        bytes.insert(bytes.end(), own.Bytes().begin(), own.Bytes().end());
        auto wizard = Read<Class>(bytes, version);
        // Writing the record back at the same version shows that nothing in it was dropped or
        // moved.
        EXPECT_EQ(Tests::StreamOf(*wizard, version), bytes);
        return wizard;
    }

    // The hash comes from the parameters and not from the finished triangles, so two models may
    // look the same and still differ here.
    static std::vector<std::uint32_t> HashesOf(const Wizard& wizard) {
        std::vector<std::uint32_t> hashes;
        for (const WizardPart* part : wizard.GetParts())
            hashes.push_back(part->Body->StoredModel.Get()->GetHash());
        return hashes;
    }

    static std::vector<std::size_t> TrianglesOf(const Wizard& wizard) {
        std::vector<std::size_t> counts;
        for (const WizardPart* part : wizard.GetParts())
            counts.push_back(part->Body->GetModel()->GetTriangleCount());
        return counts;
    }

    // Needs a part that has a material; the tests for an absent one look at the pointer itself.
    static Color ColorOf(const WizardPart& part) { return part.Material.Material->BaseColor.Get().ToColor(); }

    // A lit texel has 0xFF in all four bytes and a dark one in none, so the number of such bytes
    // divided by 4 is the number of lit texels.
    static int LitTexels(const Image& mask) { return std::ranges::count(mask.Pixels(), 0xFF) / Image::BytesPerPixel; }

    std::unique_ptr<Base::Resources> resources = Base::Resources::Create();
    ServicesScope services{{.Resources = resources.get()}};
};

TEST_F(WizardTest, DefaultsHaveTheirHashesAndTriangles) {
    using enum WizardTypes;
    // Because of the using enum above, Box, Panel and the like name the types in this test and not
    // the classes.
    const struct {
        WizardTypes Type;
        // One entry for each part, in the order of GetParts.
        std::vector<std::uint32_t> Hashes;
        std::vector<std::size_t> Triangles;
    } cases[] = {{Box, {0x52EC66BA}, {12}},
                 {Triangle, {0x128B5464}, {8}},
                 {Arch, {0x07657451}, {72}},
                 {Curtain, {0x05CE7C04}, {266}},
                 {Cylinder, {0xDF99A407}, {40}},
                 {CylinderHull, {0xBC194B66}, {84}},
                 {Staircase, {0x45316BF0}, {152}},
                 {SphereHull, {0x7A10C218}, {990}},
                 {BlackBox, {0xB577DE36, 0x7C3B1E51}, {2, 8}},
                 {StageDeck, {0x7204DE12, 0x93B23736}, {12, 132}},
                 {Panel, {0x5CA1BE19, 0x28106BD2}, {2, 12}},
                 {Speaker, {0x9CE531EB, 0xE579645C}, {10, 2}},
                 {Proscenium, {0x98357E33, 0xB82E3CF1}, {6, 12}}};
    for (const auto& [type, hashes, triangles] : cases) {
        const auto wizard = Generated(type);
        EXPECT_EQ(HashesOf(*wizard), hashes);
        EXPECT_EQ(TrianglesOf(*wizard), triangles) << static_cast<int>(type);
    }
    using testing::_;
    EXPECT_THAT(TrianglesOf(*Generated(FlatScreen)), testing::ElementsAre(12, 60));
    // The wildcards leave those parts unpinned. The fifth part is held to its triangle count as
    // well.
    EXPECT_THAT(HashesOf(*Generated(Actor)), testing::ElementsAre(0x4B26949F, _, _, _, 0xB429E188, _, 0x9881B621));
    EXPECT_EQ(TrianglesOf(*Generated(Actor))[4], 860u);
}

TEST_F(WizardTest, DefaultsHaveTheirBounds) {
    using enum WizardTypes;
    const struct {
        WizardTypes Type;
        // The default prism shows how such numbers come about: its sides are 2 long, so its depth
        // is 2 × 0.866, the height of an equilateral triangle.
        Vector3f Min, Max;
    } cases[] = {{Arch, {-3.5f, 0, -0.5f}, {0, 5.5f, 0.5f}},
                 {Staircase, {-1, 0, -2.5f}, {1, 3, 2.5f}},
                 {Proscenium, {-10, 0, -22}, {10, 8, 4}},
                 {Triangle, {-1, -0.5f, -0.866f}, {1, 0.5f, 0.866f}},
                 {Curtain, {-2, -1.25f, -0.06f}, {2, 1.25f, 0.06f}},
                 {CylinderHull, {0, 0, 0}, {2.25f, 2, 2.25f}},
                 {SphereHull, {-1, 0, 0}, {0, 1, 1}},
                 {FlatScreen, {-0.22304f, -0.17478f, -0.03f}, {0.22304f, 0.17478f, 0.01f}}};
    for (const auto& [type, min, max] : cases) {
        const Base::Box3f extent = Generated(type)->GetExtent({});
        // One limit covers the errors of both corners together.
        EXPECT_LT(Distance(extent.Min, min) + Distance(extent.Max, max), 1e-3f) << static_cast<int>(type);
    }
    const auto screen = Generated(WizardTypes::FlatScreen);
    const Base::Box3f picture = screen->GetParts()[0]->Body->GetTransformedBounds(Matrix4f::Identity());
    // A diagonal of 0.4826 m at 4:3 gives 0.4826 × 0.8 = 0.38608 and 0.4826 × 0.6 = 0.28956. The
    // full extent in the table adds a border of 0.03 on each side: 0.19304 + 0.03 = 0.22304.
    EXPECT_LT(Distance(picture.GetSize(), {0.38608f, 0.28956f, 0.005f}), 1e-5f);
}

TEST_F(WizardTest, FacesCarryTheirTextureCoordinatesNormalsAndEdges) {
    struct Corner {
        Vector3f Position;
        Vector2f Texture;
        std::optional<Vector3f> Normal; ///< Only where it is smooth.
    };
    // The change is stored before Generate runs, so the bodies are built from the changed
    // parameters.
    const auto make = [&](WizardTypes type, const auto& change) {
        auto wizard = Wizard::Create(type, &project);
        change(*wizard);
        wizard->Generate();
        return wizard;
    };
    const auto asIs = [](Wizard&) {};
    // The default curtain has 266 triangles over 4 m, or 133 segments of about 0.03 m, so a width
    // of 0.045 m leaves a single segment.
    const auto narrowCurtain = [](Wizard& wizard) { static_cast<Curtain&>(wizard).Width.Store(0.045f); };
    // A quarter turn over 15 steps is 6 degrees a step. On the inner radius of 0.5 the first step
    // ends at 0.5 × cos 6° = 0.49726 and 0.5 × sin 6° = 0.05226.
    const auto curvedStairs = [](Wizard& wizard) { static_cast<Staircase&>(wizard).Rotation.Store(90); };
    // The hull's quarter turn has 10 segments of 9 degrees. Its texture runs along the chord and
    // not the arc: 2 × 1.75 × sin 4.5° = 0.27461 on the inner surface.
    constexpr float Cos9 = 0.98768834f, Sin9 = 0.15643447f;

    using enum WizardTypes;
    const struct {
        std::unique_ptr<Wizard> Shape;
        std::size_t Triangle;
        std::array<Corner, 3> Corners;
        // Bit n marks the side from corner n to the next one as an outline edge. In a quad the
        // third side is the diagonal, so bit 2 is clear except for the triangular top of the
        // prism.
        std::uint8_t Edges;
    } cases[] = {
        // The top of the prism, then the second half of the side along its bottom edge.
        {make(Triangle, asIs),
         0,
         {{{{-1, 0.5f, 0.8660254f}, {0, 0}},
           {{0, 0.5f, -0.8660254f}, {1, -1.7320508f}},
           {{1, 0.5f, 0.8660254f}, {2, 0}}}},
         0b111},
        {make(Triangle, asIs),
         3,
         {{{{1, 0.5f, 0.8660254f}, {2, 1}}, {{1, -0.5f, 0.8660254f}, {2, 0}}, {{-1, -0.5f, 0.8660254f}, {0, 0}}}},
         0b001},
        // The inner and the outer surface of the first segment of the hull, 1.75 and 2.25 from the centre.
        {make(CylinderHull, asIs),
         2,
         {{{{1.75f, 0, 0}, {0, 0}, Vector3f(1, 0, 0)},
           {{1.75f, 2, 0}, {0, 2}, Vector3f(1, 0, 0)},
           {{1.7284546f, 2, 0.2737603f}, {0.2746068f, 2}, Vector3f(Cos9, 0, Sin9)}}},
         0b011},
        {make(CylinderHull, asIs),
         4,
         {{{{2.25f, 0, 0}, {0, 0}, Vector3f(1, 0, 0)},
           {{2.25f, 2, 0}, {0, 2}, Vector3f(1, 0, 0)},
           {{2.2222988f, 2, 0.3519775f}, {-0.3530659f, 2}, Vector3f(Cos9, 0, Sin9)}}},
         0b011},
        // The underside of the arch, from its foot up by 9 degrees.
        {make(Arch, asIs),
         12,
         {{{{-2.963065f, 0.7821723f, 0.5f}, {0, 0.7830439f}, Vector3f(-Cos9, Sin9, 0)},
           {{-2.963065f, 0.7821723f, -0.5f}, {1, 0.7830439f}, Vector3f(-Cos9, Sin9, 0)},
           {{-3, 0, -0.5f}, {1, 0}, Vector3f(-1, 0, 0)}}},
         0b011},
        // A sheet of one segment shows its whole outline; the texture runs only upwards.
        {make(Curtain, narrowCurtain),
         0,
         {{{{-0.0225f, 1.25f, -0.0140067f}, {0, 2.5f}},
           {{0.0225f, 1.25f, 0.0140067f}, {0, 2.5f}},
           {{0.0225f, -1.25f, 0.0140067f}, {0, 0}}}},
         0b011},
        {make(Curtain, narrowCurtain),
         1,
         {{{{0.0225f, -1.25f, 0.0140067f}, {0, 0}},
           {{-0.0225f, -1.25f, -0.0140067f}, {0, 0}},
           {{-0.0225f, 1.25f, -0.0140067f}, {0, 2.5f}}}},
         0b011},
        // The inner side of the first step, which runs on into the next one's unless the flight is curved.
        {make(Staircase, asIs),
         6,
         {{{{-1, 0, 2.1666667f}, {0.3333333f, 0}},
           {{-1, 0.2f, 2.1666667f}, {0.3333333f, 0.2f}},
           {{-1, 0.2f, 2.5f}, {0, 0.2f}}}},
         0},
        {make(Staircase, curvedStairs),
         6,
         {{{{0.4972609f, 0, 0.0522642f}, {0.0523360f, 0}},
           {{0.4972609f, 0.2f, 0.0522642f}, {0.0523360f, 0.2f}},
           {{0.5f, 0.2f, 0}, {0, 0.2f}}}},
         0b011},
        // The left side of the speaker, textured across its slanting length.
        {make(Speaker, asIs),
         6,
         {{{{-0.17f, 0.455f, -0.38f}, {-0.3832754f, 0.455f}},
           {{-0.27f, 0.455f, 0.38f}, {0.3832754f, 0.455f}},
           {{-0.27f, -0.455f, 0.38f}, {0.3832754f, -0.455f}}}},
         0b011},
    };
    for (const auto& [wizard, index, corners, edges] : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(wizard->GetWizardType()) << " triangle " << index);
        // Triangles are numbered in the order in which the shape adds them, so a case also fails
        // when that order changes.
        const Base::BodyModel::Triangle triangle = wizard->GetParts()[0]->Body->GetModel()->GetTriangle(index);
        for (std::size_t corner = 0; corner < 3; ++corner) {
            EXPECT_LT(Distance(triangle.Polygon.Vertices[corner], corners[corner].Position), 1e-5f) << corner;
            EXPECT_LT(Distance(triangle.TextureCoordinates[corner], corners[corner].Texture), 1e-5f) << corner;
            // Flat faces leave the normal out of their case, and it is then not compared.
            if (corners[corner].Normal) {
                EXPECT_LT(Distance(triangle.Polygon.Normals[corner], *corners[corner].Normal), 1e-5f) << corner;
            }
        }
        EXPECT_EQ(triangle.EdgeBits, edges);
    }
}

TEST_F(WizardTest, AnActorStandsOnTheFloorAndScalesWithHeight) {
    auto& actor = Add<Actor>();
    actor.LegsPose.Set(Actor::LegPoses::Straight, WithoutUndo);
    const Base::Box3f usual = actor.GetExtent({});
    EXPECT_NEAR(usual.Min.y, 0, 0.01);
    EXPECT_NEAR(usual.Max.y, 1.78, 0.05);

    actor.Height.Set(3.5f, WithoutUndo);
    const Base::Box3f tall = actor.GetExtent({});
    // 3.5 is twice the usual height of 1.75, so both corners of the extent double.
    EXPECT_LT(Distance(tall.Min, usual.Min * 2) + Distance(tall.Max, usual.Max * 2), 1e-4f);
    const std::size_t plainPants = TrianglesOf(actor)[5];
    actor.ShoeType.Set(Actor::ShoeStyles::HighHeel, WithoutUndo);
    EXPECT_NEAR(actor.GetExtent({}).Min.y, 0, 0.02);
    // The heel of 0.042 scales with the figure, hence the factor 2.
    EXPECT_NEAR(actor.GetExtent({}).Max.y, tall.Max.y + 0.042 * 2, 1e-3) << "The heels lift the whole figure";
    // The sixth part carries the plain feet, and both go when the heels are put on. The right
    // foot's count serves for the left one too.
    EXPECT_EQ(TrianglesOf(actor)[5], plainPants - 2 * resources->ActorShoePlainRightFoot->GetModel().GetTriangleCount())
        << "High heels cover the feet";
}

TEST_F(WizardTest, EqualParametersShareAModelAlsoAfterUndo) {
    auto& box = Add<Box>();
    // A second box with the same parameters gives the model to compare with, and it still uses
    // that model after the first box has changed.
    const Base::BodyModel* shared = Add<Box>().Part->Body->GetModel();
    EXPECT_EQ(box.Part->Body->GetModel(), shared);

    Tests::ChangeLog changes(box);
    // Recorded for undo, so that the call below has a step to take back.
    box.Width.Set(3, WithUndo);
    EXPECT_EQ(HashesOf(box).front(), 0xB6A62E27u);
    // Other notices may come along, but a new width has to announce both the look and the shadow.
    EXPECT_THAT(changes.Take(), testing::IsSupersetOf({Box::AppearanceChangedId, Box::ShadowCastingChangedId}));
    Undo();
    EXPECT_EQ(box.Part->Body->GetModel(), shared);
}

TEST_F(WizardTest, PanelMasksShowOnePixelCell) {
    auto& panel = Add<Panel>();
    EXPECT_EQ(panel.GetPixelCounts(), Vector2f(36, 36));
    EXPECT_NEAR(panel.GetFillFraction(), 0.10125, 1e-6);
    const Ref<Image> mask = panel.GetPixelMaskStore().GetTexture();
    // The mask has 128 × 128 texels. Its lit block is 60 wide and 30 high, 1800 of 16384 or
    // 0.1099; whole texels can only come near the exact fraction of 0.10125.
    EXPECT_EQ(LitTexels(*mask), 1800);
    // These are two opposite corners of the block. Rows 49 to 78 and columns 34 to 93 leave
    // margins of 49 and 34 on both sides, and the factor 4 is the bytes of a texel.
    EXPECT_TRUE(mask->Row(49)[34 * 4] && mask->Row(78)[93 * 4]);
    // Panels with equal pixels share one image.
    EXPECT_EQ(Add<Panel>().GetPixelMaskStore().GetTexture(), mask);
    EXPECT_FALSE(panel.GetStripMaskStore().GetTexture());

    using enum PanelMaskTexture::Kinds;
    // Gaps are dark, and 0.1 × 128 rounds to 13 texels: 0.1 with 0 darkens 13 × 128 = 1664, and
    // 0.1 with 0.1 darkens 13 × 13 = 169. A pixel of size 0 still lights 2 × 2 texels, while a
    // negative or undefined size lights none.
    const std::pair<PanelMaskTexture, int> cases[] = {{{StripGap, 0.1f, 0}, 16384 - 1664},
                                                      {{StripGap, 0.1f, 0.1f}, 16384 - 169},
                                                      {{Pixel, 1, 1}, 16384},
                                                      {{Pixel, 0, 0}, 4},
                                                      {{Pixel, -3, 1}, 0},
                                                      {{Pixel, NAN, 1}, 0}};
    for (const auto& [texture, lit] : cases)
        EXPECT_EQ(LitTexels(*texture.CreateImage()), lit) << texture.XFraction;

    panel.PixelPitch.Set(0, WithoutUndo);
    // A pitch of 0 must not spoil the result with a division. What comes out is 1 / 16384, the
    // share of a single texel.
    EXPECT_EQ(panel.GetFillFraction(), 0x1p-14f);
    panel.FrameWidth.Set(0.02f, WithoutUndo);
    panel.RibWidth.Set(0.02f, WithoutUndo);
    panel.RibHeight.Set(0.02f, WithoutUndo);
    // Five boxes of 12 triangles, where the default panel has one box in this part.
    EXPECT_EQ(TrianglesOf(panel)[1], 5 * 12u);
}

TEST_F(WizardTest, AbsurdCountsGiveNoRepeats) {
    // Takes the property as a pointer to member. The calls below each add a new wizard, so a bad
    // value does not carry over to the next check.
    const auto trianglesAfter = [](auto& wizard, auto property, auto value) {
        (wizard.*property).Set(value, WithoutUndo);
        return TrianglesOf(wizard).front();
    };
    EXPECT_EQ(trianglesAfter(Add<Cylinder>(), &Cylinder::Sections, -1), 0u);
    // Repeating a section this often would exhaust memory, so the shape has to come out empty
    // instead.
    EXPECT_EQ(trianglesAfter(Add<Cylinder>(), &Cylinder::Sections, 2000000000), 0u);
    EXPECT_EQ(trianglesAfter(Add<Curtain>(), &Curtain::WaveLength, -0.3f), 0u);
    EXPECT_EQ(trianglesAfter(Add<Curtain>(), &Curtain::WaveLength, 0), 0u);
    // Over the curtain's 4 m this would be four million waves.
    EXPECT_EQ(trianglesAfter(Add<Curtain>(), &Curtain::WaveLength, 1e-6f), 0u);
    EXPECT_EQ(trianglesAfter(Add<CylinderHull>(), &CylinderHull::Sections, -5), 0u);
    EXPECT_EQ(trianglesAfter(Add<CylinderHull>(), &CylinderHull::Sections, 2000000000), 0u);
    // A hull has 8 triangles for a section and 2 for each end wall: 8 + 4 = 12 here, and 84 for
    // the usual 10 sections.
    EXPECT_EQ(trianglesAfter(Add<CylinderHull>(), &CylinderHull::Sections, 1), 12u);
    EXPECT_EQ(trianglesAfter(Add<Arch>(), &Arch::ArchAngle, NAN), 12u);
    EXPECT_EQ(trianglesAfter(Add<Staircase>(), &Staircase::Sections, 100000), 0u);
    EXPECT_EQ(trianglesAfter(Add<SphereHull>(), &SphereHull::HeightRotationSections, INT32_MAX), 0u);
    EXPECT_EQ(trianglesAfter(Add<SphereHull>(), &SphereHull::HeightRotationSections, 0), 30u);
}

TEST_F(WizardTest, ReadHandWrittenRecordsOnBothSidesOfTheirGates) {
    // Red 1, green 2 and blue 3 when red comes first; red 3, green 2 and blue 1 in the form 0xAARRGGBB.
    constexpr std::uint32_t Bytes1234 = 0xFF030201;
    constexpr std::uint32_t Bytes567 = 0xFF070605;

    // The field for the sides is an int at 220000008 and a bool at 220000009. At 240000018 the
    // byte for a material stands where the colour was.
    const auto oldStairs = ReadFields<Staircase>(220000008, 1.0f, 2.0f, 3.0f, 4.0f, 0.0f, 0.5f, 15, 0, Bytes1234);
    EXPECT_EQ(oldStairs->Length.Get(), 4);
    EXPECT_EQ(ColorOf(*oldStairs->Part), Color(1, 2, 3));
    // With its sides off, the flight has two triangles for each of its 15 steps.
    EXPECT_EQ(TrianglesOf(*oldStairs).front(), 30u);
    EXPECT_TRUE(ReadFields<Staircase>(220000009, 1.0f, 2.0f, 3.0f, 4.0f, 0.0f, 0.5f, 15, true, Bytes1234)->Sides.Get());
    EXPECT_FALSE(ReadFields<Staircase>(240000018, 1.0f, 2.0f, 3.0f, 4.0f, 0.0f, 0.5f, 15, true, NoMaterial)
                     ->Part->Material.Material);

    // Text form 00112233-4455-6677-8899-aabbccddeeff, and two texts of four letters.
    constexpr std::array<std::uint8_t, 16> Identifier = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                                         0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    constexpr std::array<char, 4> Acme = {'A', 'c', 'm', 'e'}, Tile = {'T', 'i', 'l', 'e'};
    // The stored length counts a terminator that does not follow in the bytes: 5 stands before
    // four letters.
    constexpr std::uint32_t WithTerminator = 5;
    // This form has no Editable flag, no frame or rib sizes and no strip gaps, so the height comes
    // straight after the width.
    const auto oldPanel =
        ReadFields<Panel>(220000001, Identifier, 7, 8, 9, WithTerminator, Acme, WithTerminator, Tile, 1.0f, 0.5f, 0.1f,
                          0.01f, 0.004f, 0.002f, 900.0f, 0.5f, 12.0f, 300.0f, NoMaterial);
    EXPECT_EQ(oldPanel->LibraryIdentifier, Uuid::FromLiteral("00112233-4455-6677-8899-aabbccddeeff"));
    EXPECT_TRUE(oldPanel->Make.Get() == "Acme" && oldPanel->Name.Get() == "Tile");
    EXPECT_EQ(oldPanel->LibrarySchemeRevisionRecognizedAtSave, 9);
    EXPECT_EQ(oldPanel->Height.Get(), 0.5f);
    EXPECT_EQ(oldPanel->PixelHeight.Get(), 0.002f);
    EXPECT_EQ(oldPanel->Weight.Get(), 12);
    EXPECT_EQ(oldPanel->Rating.Get(), 300);
    // One version later the flag stands in front of the identifier, and six more lengths are mixed
    // in: RibHeight is the sixth float and PixelStripGapHeight the twelfth.
    const auto panel = ReadFields<Panel>(220000002, true, Identifier, 7, 8, 9, WithTerminator, Acme, WithTerminator,
                                         Tile, 1.0f, 0.1f, 0.2f, 0.5f, 0.3f, 0.4f, 0.1f, 0.01f, 0.004f, 0.002f, 0.001f,
                                         0.003f, 900.0f, 0.5f, 12.0f, 300.0f, NoMaterial);
    EXPECT_TRUE(panel->Editable);
    EXPECT_EQ(panel->RibHeight.Get(), 0.4f);
    EXPECT_EQ(panel->PixelStripGapHeight.Get(), 0.003f);
    EXPECT_EQ(panel->Luminance.Get(), 900);

    // This form has no weight, and the deck gets 30; one version later the weight follows the
    // total height. The support's colour has blue in the lowest byte, so 0xFF030201 is red 3,
    // green 2 and blue 1.
    const auto oldDeck = ReadFields<StageDeck>(230000002, 0, 3.0f, 2.0f, 0.2f, NoMaterial, Bytes1234, 0.5f);
    EXPECT_EQ(ColorOf(*oldDeck->Support), Color(3, 2, 1));
    EXPECT_EQ(oldDeck->TotalHeight.Get(), 0.5f);
    EXPECT_EQ(oldDeck->Weight.Get(), 30);
    EXPECT_EQ(ReadFields<StageDeck>(230000003, 0, 3.0f, 2.0f, 0.2f, NoMaterial, Bytes1234, 0.5f, 45.0f)->Weight.Get(),
              45);
    EXPECT_FALSE(ReadFields<StageDeck>(240000018, 0, 3.0f, 2.0f, 0.2f, NoMaterial, NoMaterial, 0.5f, 45.0f)
                     ->Support->Material.Material);

    // The writer has to put this same value back for the record to come out unchanged, so it
    // cannot be replaced by another colour here.
    constexpr std::uint32_t Ignored = 0xFF646464;
    // The weight is missing here as well and becomes 3. One version later it stands between the
    // ignored colour and the material.
    const auto oldScreen = ReadFields<FlatScreen>(230000002, 0.05f, 2, 0.5f, 0.02f, Ignored, NoMaterial);
    EXPECT_EQ(oldScreen->Aspect.Get(), FlatScreen::AspectRatio::SixteenByNine);
    EXPECT_EQ(oldScreen->BorderWidth.Get(), 0.02f);
    EXPECT_EQ(oldScreen->Weight.Get(), 3);
    EXPECT_EQ(ReadFields<FlatScreen>(230000003, 0.05f, 2, 0.5f, 0.02f, Ignored, 7.5f, NoMaterial)->Weight.Get(), 7.5f);

    // The first colour is the hair's, the second the skin's and the last the shoes'.
    const auto oldActor = ReadFields<Actor>(240000017, 1.8f, 2, true, false, 5, 0, 1, Bytes1234, Bytes567, Bytes1234,
                                            Bytes1234, Bytes567);
    EXPECT_EQ(oldActor->ArmsPose.Get(), Actor::ArmPoses::Singing);
    EXPECT_TRUE(oldActor->Moustache.Get() && !oldActor->Beard.Get());
    EXPECT_EQ(oldActor->ShoeType.Get(), Actor::ShoeStyles::HighHeel);
    EXPECT_EQ(ColorOf(*oldActor->Hair), Color(1, 2, 3));
    EXPECT_EQ(ColorOf(*oldActor->Skin), Color(5, 6, 7));
    EXPECT_EQ(ColorOf(*oldActor->Shoes), Color(5, 6, 7));
    // From this version on a part can be stored without a material, which a plain colour could not
    // express.
    const auto actor = ReadFields<Actor>(240000018, 1.8f, 2, true, false, 5, 0, 1, NoMaterial, NoMaterial, NoMaterial,
                                         NoMaterial, NoMaterial);
    EXPECT_FALSE(actor->Shoes->Material.Material);

    // The byte order goes with the class and not with the version alone: the black box has blue in
    // the lowest byte, the speaker and the proscenium have red there.
    const auto room = ReadFields<BlackBox>(230000000, 1.0f, 2.0f, 3.0f, Bytes1234, Bytes567);
    EXPECT_EQ(ColorOf(*room->Floor), Color(3, 2, 1));
    EXPECT_EQ(ColorOf(*room->Walls), Color(7, 6, 5));
    const auto speaker = ReadFields<Speaker>(240000017, 1.0f, 2.0f, 3.0f, 4.0f, Bytes1234, Bytes567);
    EXPECT_EQ(speaker->FrontWidth.Get(), 1);
    EXPECT_EQ(speaker->BackWidth.Get(), 2);
    EXPECT_EQ(ColorOf(*speaker->Front), Color(5, 6, 7));
    // Eight lengths come before the colours, and the apron's depth is the last of them.
    const auto stage =
        ReadFields<Proscenium>(240000017, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, Bytes1234, Bytes567);
    EXPECT_EQ(stage->ApronDepth.Get(), 8);
    EXPECT_EQ(ColorOf(*stage->Walls), Color(5, 6, 7));
}

TEST_F(WizardTest, OldFormsOfAPartWithoutAMaterialGiveTheDefaultColour) {
    // Two opaque greys close the record. Their red, green and blue are equal, so the check holds
    // for either byte order.
    constexpr std::array<std::uint8_t, 8> TwoGreys = {200, 200, 200, 255, 200, 200, 200, 255};
    for (const WizardTypes type : {WizardTypes::BlackBox, WizardTypes::Speaker, WizardTypes::Proscenium}) {
        const std::vector<std::uint8_t> bytes = Tests::StreamOf(*Wizard::Create(type, &project), 240000017);
        EXPECT_TRUE(std::equal(TwoGreys.begin(), TwoGreys.end(), bytes.end() - TwoGreys.size()))
            << static_cast<int>(type);
    }
    Base::ProjectSerializationContext context(Tests::LatestVersion);
    BlockTree parent("Parent");
    // The speaker is a temporary, but the element that it wrote is still used after it has gone.
    const BlockTree* selectable = Speaker(&project).WriteElement(context, parent);
    // The fields of the class lie one level down, under its name.
    const BlockTree* element = selectable ? selectable->FindChild("Speaker") : nullptr;
    ASSERT_TRUE(element);
    Color front;
    EXPECT_TRUE(element->GetColor(context, "FrontColor", front));
    EXPECT_EQ(front, Color(200, 200, 200));
}

TEST_F(WizardTest, KeyedElementsGiveColoursAndTheLabelsPlace) {
    StreamingContext writing;
    const auto read = [&](const BlockTree& element, FileVersion version) {
        Base::ProjectDeserializationContext context(version);
        return Wizard::CreateFromBlockTree(context, element, &project);
    };

    BlockTree deck("StageDeck");
    // The element gives no colour. Before 200000000 the parts then get greys of 127 and 200; at
    // 200000000 the first part stays without a material.
    deck.Put(writing, "DeckWidth", 3.0f);
    const auto old = read(deck, 199999999);
    EXPECT_EQ(ColorOf(*old->GetParts()[0]), Color(127, 127, 127));
    EXPECT_EQ(ColorOf(*old->GetParts()[1]), Color(200, 200, 200));
    EXPECT_FALSE(read(deck, 200000000)->GetParts()[0]->Material.Material);
    // Class names are matched with their case, so a small b is not a box.
    EXPECT_FALSE(read(BlockTree("box"), 200000000));

    BlockTree box("Box");
    box.Put(writing, "Color", Color(10, 20, 30));
    box.Put(writing, "Transparency", 0.0f);
    const Matrix4f moved = Matrix4f::Translation(0, 0.5f, 0);
    // The front view is the one stored here, so the label's top view falls back to the
    // transformation of the box itself.
    box.Put(writing, "UnitAnnotationPlotFrontTransformation", moved);
    const auto oldBox = read(box, 199999999);
    EXPECT_EQ(ColorOf(*oldBox->GetParts()[0]), Color(10, 20, 30));
    EXPECT_EQ(oldBox->Label->FindPlotTransformation(Base::TransformViews::PlotFront)->Get(), moved);
    EXPECT_EQ(oldBox->Label->FindPlotTransformation(Base::TransformViews::PlotTop)->Get(),
              oldBox->FindPlotTransformation(Base::TransformViews::PlotTop)->Get());
    // At this version the Color value no longer makes a material.
    EXPECT_FALSE(read(box, 200000000)->GetParts()[0]->Material.Material);

    const std::array<Color, 2> grey = {Color(200, 200, 200), Color(200, 200, 200)};
    // For these three, an absent colour means grey at the latest version too, unlike for the deck.
    for (const char* name : {"BlackBox", "Speaker", "Proscenium"}) {
        const auto wizard = read(BlockTree(name), Tests::LatestVersion);
        EXPECT_EQ((std::array{ColorOf(*wizard->GetParts()[0]), ColorOf(*wizard->GetParts()[1])}), grey) << name;
    }

    BlockTree shortWidth("Box");
    // A 16-bit value where a float belongs has to fail the read and must not pass as an absent
    // width.
    shortWidth.PutUInt16(writing, "Width", 2);
    EXPECT_FALSE(read(shortWidth, Tests::LatestVersion));
}

TEST_F(WizardTest, EveryClassSurvivesEachFormAndCloning) {
    for (std::uint32_t type = 0; type < TypeCount; ++type) {
        SCOPED_TRACE(type);
        auto& wizard = static_cast<Wizard&>(project.Selectables.Add(Generated(WizardTypes(type))));
        // The versions lie around the gates of the stream form, and a read followed by a write has
        // to give back the same bytes at each of them.
        for (const FileVersion version : {220000004, 240000017, 240000018, Tests::LatestVersion}) {
            const auto bytes = Tests::StreamOf(wizard, version);
            EXPECT_EQ(Tests::StreamOf(*Read<Wizard>(bytes, version), version), bytes);
        }
        Tests::ExpectEveryCutFails<Base::Selectable>(Tests::StreamOf(wizard), Tests::LatestVersion, &project);

        const auto& clone = static_cast<Wizard&>(project.Selectables.Add(wizard.Clone(&project)));
        EXPECT_EQ(HashesOf(clone), HashesOf(wizard));

        Base::ProjectSerializationContext context(210000000);
        BlockTree parent("Parent");
        const BlockTree* element = wizard.WriteElement(context, parent);
        // At 210000000 the keyed form knows no panel, so for that class a null element is the
        // right answer.
        ASSERT_EQ(element == nullptr, wizard.GetWizardType() == WizardTypes::Panel);
        if (element) {
            const auto& read =
                project.Selectables.Add(Tests::FromTree<Base::Selectable>(*element, 210000000, &project));
            EXPECT_EQ(HashesOf(static_cast<const Wizard&>(read)), HashesOf(wizard));
        }
    }

    auto& panel = Add<Panel>();
    panel.Name.Set("Tile", WithoutUndo);
    panel.Width.Set(1, WithoutUndo);
    // LibraryRevision is assigned like a plain field and has no Set, so it shows that cloning
    // copies more than the properties.
    panel.LibraryRevision = 7;
    const auto& clone = static_cast<Panel&>(project.Selectables.Add(panel.Clone(&project)));
    EXPECT_EQ(HashesOf(clone), HashesOf(panel));
    EXPECT_TRUE(clone.Name.Get() == "Tile" && clone.LibraryRevision == 7);
}

TEST_F(WizardTest, MappingFollowsOnlyTheMappedParts) {
    auto& panel = Add<Panel>();
    panel.Transformation.Set(Matrix4f::Translation(10, 0, 0), WithoutUndo);
    EXPECT_FALSE(panel.GetMaterialMappingExtent().Valid);

    panel.Front->Material.Material.Set(std::make_unique<Base::Material>(&project), WithoutUndo);
    panel.ResetMaterialMappingTransformation(WithoutUndo);
    panel.TransformMaterialMapping(Matrix4f::Translation(0, 1, 0), WithUndo);
    // The panel is centred on x = 10 and reaches 0.2 to each side. Moving the mapping up by 1 thus
    // gives 10 − 0.2 = 9.8 and 1 − 0.2 = 0.8.
    EXPECT_LT(Distance(panel.GetMaterialMappingExtent().Min, {9.8f, 0.8f, 0}), 1e-5f);
    EXPECT_EQ(panel.Front->Material.Style.Get(), Base::MaterialProperty::MappingStyle::Manual);

    panel.SetMaterialMappingTransformation(Matrix4f::Translation(1, 2, 3), WithoutUndo);
    // The mapping covers a unit square, so its far corner is at 1 + 1, 2 + 1 and 3. The panel's
    // own place at x = 10 does not come into it.
    EXPECT_LT(Distance(panel.GetMaterialMappingExtent().Max, {2, 3, 3}), 1e-5f);

    const Matrix4f onScreen = Add<FlatScreen>().GetMaterialMappingTransformation(*panel.Front->Material.Material);
    // The origin of the mapping is the lower left corner of the picture, half its width and height
    // from the centre.
    EXPECT_LT(Distance(Vector3f().Transformed(onScreen), {-0.38608f / 2, -0.28956f / 2, 0}), 1e-5f);

    const auto offers = [](const Wizard& wizard, Base::EditOperations operation) {
        Base::OperationsMask mask;
        wizard.GetOperationFlags(mask);
        return mask.IsSupported(operation);
    };
    // Keeps a material that the part already has, so the panel's front goes on with the one that
    // was mapped above.
    const auto givePicture = [&](WizardPart& part) {
        if (!part.Material.Material)
            part.Material.Material.Set(std::make_unique<Base::Material>(&project), WithoutUndo);
        part.Material.Material->Image.Set(
            Base::ImageStoredImage::FindOrCreate(Image::Create(2, 2, false), &project.GetImageStore()), WithoutUndo);
    };
    EXPECT_FALSE(offers(panel, Base::EditOperations::MapMaterial)) << "Without a picture";
    givePicture(*panel.Front);
    EXPECT_TRUE(offers(panel, Base::EditOperations::MapMaterial));
    auto& stairs = Add<Staircase>();
    givePicture(*stairs.Part);
    EXPECT_FALSE(offers(stairs, Base::EditOperations::MapMaterial)) << "Its material follows the steps";
    EXPECT_TRUE(offers(stairs, Base::EditOperations::DropMaterial));
}

TEST_F(WizardTest, ShapesFollowTheirOtherParameters) {
    auto& stairs = Add<Staircase>();
    stairs.EndWidth.Set(3, WithoutUndo);
    EXPECT_FLOAT_EQ(stairs.GetExtent({}).Max.x, 1.5f);
    stairs.Rotation.Set(90, WithoutUndo);
    // The inner radius of 0.5 and the start width of 2 put the outer edge at 2.5, and half of the
    // growth from 2 to 3 brings it to 3.
    EXPECT_NEAR(stairs.GetExtent({}).Max.z, 3, 1e-4) << "The outer edge widens by half of the growth";

    auto& hull = Add<SphereHull>();
    hull.HeightRotationOffset.Set(10, WithoutUndo);
    // The usual 990 are 900 for the surfaces and 30 each for the bottom rim and the two end walls.
    EXPECT_EQ(TrianglesOf(hull).front(), 990u + 30) << "A top rim";
    hull.Rotation.Set(-360, WithoutUndo);
    hull.HeightRotation.Set(500, WithoutUndo);
    EXPECT_EQ(TrianglesOf(hull).front(), 900u + 30) << "No end walls, and no rim at the pole";

    // A quarter turned the other way is closed by walls where it is cut, in the planes x = 0 and z = 0.
    auto& backwards = Add<SphereHull>();
    backwards.Rotation.Set(-90, WithoutUndo);
    const Base::BodyModel& shell = *backwards.Part->Body->GetModel();
    // Counts the triangles that lie in the plane where one coordinate is 0. The pointer to member
    // chooses between x and z.
    const auto trianglesIn = [&](float Vector3f::*axis) {
        int count = 0;
        for (std::size_t index = 0; index < shell.GetTriangleCount(); ++index) {
            const auto& corners = shell.GetTriangle(index).Polygon.Vertices;
            // The pole lies in both planes, so a triangle that has collapsed there could be
            // counted by mistake. The length of the cross product is twice the triangle's area.
            const bool hasArea = Cross(corners[1] - corners[0], corners[2] - corners[0]).Length() > 1e-6f;
            count += hasArea && std::ranges::all_of(
                                    corners, [&](const Vector3f& corner) { return std::abs(corner.*axis) < 1e-6f; });
        }
        return count;
    };
    EXPECT_EQ(trianglesIn(&Vector3f::x), 30);
    EXPECT_EQ(trianglesIn(&Vector3f::z), 30);
    // The usual quarter spans x from −1 to 0, while this one reaches the other side.
    EXPECT_GT(backwards.GetExtent({}).Max.x, 0.99f);

    auto& triangle = Add<Triangle>();
    triangle.LeftSide.Set(0.1f, WithoutUndo);
    triangle.RightSide.Set(0.2f, WithoutUndo);
    // The bottom cannot be longer than the two other sides together: 0.1 + 0.2 = 0.3, half of
    // which is 0.15, and no depth is left.
    EXPECT_LT(Distance(triangle.GetExtent({}).Max, {0.15f, 0.5f, 0}), 1e-3f);

    // The sides are made to fit after hashing, so these two are flat and equal, but stored apart.
    const auto flat = [&](float bottom) -> Triangle& {
        auto& shape = Add<Triangle>();
        shape.LeftSide.Set(1, WithoutUndo);
        shape.RightSide.Set(1, WithoutUndo);
        shape.BottomSide.Set(bottom, WithoutUndo);
        return shape;
    };
    // Both bottoms come down to 1 + 1 = 2, whether they were asked to be 5 or 4.
    const Triangle &longer = flat(5), &shorter = flat(4);
    EXPECT_NE(HashesOf(longer), HashesOf(shorter));
    EXPECT_EQ(longer.GetExtent({}).Max, shorter.GetExtent({}).Max);
    EXPECT_EQ(longer.GetExtent({}).GetSize().z, 0);

    auto& sheet = Add<Box>();
    sheet.Height.Set(0, WithoutUndo);
    // Without height, one rectangle of two triangles is left of the usual 12.
    EXPECT_EQ(TrianglesOf(sheet).front(), 2u);
}

TEST_F(WizardTest, MaterialsAreCopiedByPartAndAnnounceAllButTheirName) {
    auto& room = Add<BlackBox>();
    room.Floor->Material.Material.Set(std::make_unique<Base::Material>(&project), WithoutUndo);
    auto& box = Add<Box>();
    // The box has a single part, which takes the material of the room's floor. The copy belongs to
    // the box but keeps the identifier.
    box.CopyPropertiesFrom(room);
    ASSERT_TRUE(box.Part->Material.Material);
    Base::Material& material = *box.Part->Material.Material;
    EXPECT_EQ(material.GetIdentifier(), room.Floor->Material.Material->GetIdentifier());

    Tests::ChangeLog changes(box);
    material.Name.Set("Oak", WithoutUndo);
    // A name does not show in a view, so changing it must not ask for a redraw.
    EXPECT_THAT(changes.Take(), testing::Not(testing::Contains(Box::AppearanceChangedId)));
    material.Transparency.Set(0.5f, WithoutUndo);
    EXPECT_THAT(changes.Take(), testing::Contains(Box::AppearanceChangedId));
}

TEST_F(WizardTest, TheLabelShowsTheUnitUnlessThePlotHidesIt) {
    // A width of 1 for each character keeps the layout independent of fonts.
    struct SquareLetters final : Base::TextMetrics {
        float GetTextWidth(const String& text) const override { return static_cast<float>(text.View().size()); }
    } metrics;
    auto& box = Add<Box>();
    // A new box has no unit, so there is nothing to lay out.
    EXPECT_FALSE(box.Label->LayoutLabel({.Metrics = &metrics}, {}).Valid);

    box.Unit.Set("B12", WithoutUndo);
    EXPECT_TRUE(box.Label->LayoutLabel({.Metrics = &metrics}, {}).Valid);
    Plots::PlotStyle style(&project);
    style.ObjectAnnotations.Set(false, WithoutUndo);
    EXPECT_FALSE(box.Label->LayoutLabel({.Style = &style, .Metrics = &metrics}, {}).Valid);
}

TEST_F(WizardTest, ADumpShowsTheLabelBelowTheWizard) {
    struct Lines final : Core::Log::Sink {
        void Write(Core::Log::Level, const String&, const String& message) override { Texts.push_back(message); }
        std::vector<String> Texts;
    } lines;
    Core::Log::SetSink(&lines);
    Add<Staircase>().Dump("Test", 2);
    // The sink is a local object, so the log must let go of it before the test ends.
    Core::Log::SetSink(nullptr);
    // The indent of 2 stands before the wizard, and its label is set in by 2 more.
    EXPECT_THAT(lines.Texts, testing::ElementsAre("  + Wizard", "    + Registrant"));
}

TEST_F(WizardTest, AWalkOfObjectsAndViewsLeavesOutThePartsMaterials) {
    struct Counter final : Base::ProjectVisitor {
        using ProjectVisitor::ProjectVisitor;
        using ProjectVisitor::Visit;
        // The using declaration for Visit keeps the base's other overloads visible, which the two
        // here would otherwise hide.
        void Visit(Base::Material&) override { ++Materials; }
        void Visit(Base::Annotation&) override { ++Labels; }
        int Materials = 0;
        int Labels = 0;
    };
    auto& room = Add<BlackBox>();
    for (WizardPart* part : room.GetParts())
        part->Material.Material.Set(std::make_unique<Base::Material>(&project), WithoutUndo);

    using Scopes = Base::ProjectVisitor::Scopes;
    // The black box has two parts with a material and one label. The narrower scopes drop first
    // the materials and then the label too.
    const std::tuple<Scopes, int, int> cases[] = {
        {Scopes::Project, 2, 1}, {Scopes::ObjectsAndViews, 0, 1}, {Scopes::Objects, 0, 0}};
    for (const auto& [scope, materials, labels] : cases) {
        Counter counter(Base::ProjectVisitor::FilterModes::All, scope);
        EXPECT_TRUE(room.AcceptChildren(counter));
        EXPECT_EQ(counter.Materials, materials) << static_cast<int>(scope);
        EXPECT_EQ(counter.Labels, labels) << static_cast<int>(scope);
    }
}

TEST(BodyResource, IsNullForAnUnknownFileOrAnotherTree) {
    EXPECT_GT(BodyResource::Load("Models/ActorHeadBase.qvr")->GetModel().GetTriangleCount(), 100u);
    EXPECT_FALSE(BodyResource::Load("Models/Nobody.qvr"));

    // A picture lies on the head as seen from the front, in metres.
    const Ref<BodyResource> head = BodyResource::Load("Models/ActorHeadBase.qvr");
    // The projection compares by y, so the two results span the height of the head, about 0.26 m.
    const auto [lowest, highest] = std::ranges::minmax(head->GetModel().TextureCoordinates, {}, &Vector2f::y);
    EXPECT_NEAR(lowest.y, 0, 0.01);
    EXPECT_NEAR(highest.y, 0.26, 0.03);

    StreamingContext context;
    // Here the name is right but the model is missing. Below, the child is there but the name has
    // an s too many, so each tree fails for one reason.
    EXPECT_FALSE(BodyResource::Read(context, BlockTree("BodyResource")));
    BlockTree misnamed("BodyResources");
    misnamed.AddChild("BodyModel");
    EXPECT_FALSE(BodyResource::Read(context, misnamed));
}

} // namespace
} // namespace Model::Wizards
