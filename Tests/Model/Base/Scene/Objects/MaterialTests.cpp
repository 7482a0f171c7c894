/*
 * Checks how material colours convert, how a material is stored in each file version, and how the
 * copies of one material within a project stay equal. In MaterialTest a listed material is cloned
 * onto two objects; an edit of one copy must reach the others and give them all the same new
 * identifier. The later tests follow the texture sources, the generator references of clones, and
 * the mapping of a material onto a body.
 */
#include "Core/Imaging/Image.h"
#include "Model/Base/Scene/Effects/TextureGenerator.h"
#include "Tests/Model/Base/Scene/Objects/SceneTest.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/ChangeLog.h"
#include "Tests/Support/Model/StoredForms.h"

namespace Model::Base {

using Tests::ByteBuilder;

TEST(MaterialColor, Converts) {
    using enum MaterialColor::Modes;
    EXPECT_THAT(MaterialColor::FromColor({255, 0, 0}).ToACEScg(), IsNear({0.6031f, 0.0700f, 0.0221f}, 2e-4f));
    EXPECT_THAT(Material(nullptr).BaseColor.Get().ToACEScg(), IsNear({0.5646f, 0.5792f, 0.6233f}, 2e-4f));
    // Lab components are held in thousandths: 53.241, 80.092, 67.203 is the same red as {255, 0,
    // 0} above, hence nearly the same result.
    EXPECT_THAT((MaterialColor{Lab, "", {53241, 80092, 67203}}.ToACEScg()), IsNear({0.6032f, 0.0700f, 0.0221f}, 2e-4f));

    // Results are rounded and clamped per channel: in the Srgb case 127.5 becomes 128, -5 becomes
    // 0 and 999 becomes 255. A mode outside the enumeration gives black instead of failing.
    const std::pair<MaterialColor, Color> cases[] = {
        {{Lab, "", {50000, 0, 0}}, {119, 119, 119}},
        {{CatalogueLab, "", {53241, 80092, 67203}}, {255, 0, 0}},
        {{Srgb, "", {127500, -5000, 999000}}, {128, 0, 255}},
        {{MaterialColor::Modes{3}, "", {50000, 50000, 50000}}, {0, 0, 0}},
    };
    for (const auto& [color, expected] : cases)
        EXPECT_EQ(color.ToColor(), expected);
}

TEST(MaterialStorage, EveryVersionHasItsOwnFields) {
    // The versions come in pairs on either side of a format change, so a limit that is off by one
    // fails for one of the two.
    for (const FileVersion version :
         {220000020, 220000021, 230000013, 230000014, 2019000003, 2019000004, 2019000010, 2019000011}) {
        SCOPED_TRACE(version);
        ByteBuilder bytes;
        bytes.Fill(16, 1).U16(0);
        // The first of these three integers comes back as LibraryRevision; older streams lack the
        // block and leave it at 0.
        if (version > 220000020)
            bytes.Fill(16, 2).I32(3).I32(4).I32(1);
        bytes.String("Oak");
        // The colour is four bytes up to 2019000003. After that it is a mode and three components
        // in thousandths, with a string between them from 2019000011 on. Both forms must read back
        // as {10, 20, 30}.
        if (version <= 2019000003)
            bytes.U8(10).U8(20).U8(30).U8(255);
        else
            (version >= 2019000011 ? bytes.I32(0).String("") : bytes.I32(0)).I32(10000).I32(20000).I32(30000);
        // The floats differ from each other so that a swapped field shows: the fifth is Luminance
        // and the eighth Frost.
        bytes.U8(0).Fill(version >= 230000014 ? 16 : 0).String("Feed").Floats({1, 2, 3, 4, 5, 6, 7, 8});

        const auto material = Tests::FromStream<Material>(bytes, version, nullptr);
        ASSERT_TRUE(material);
        EXPECT_EQ(material->BaseColor.Get(), MaterialColor::FromColor({10, 20, 30}));
        EXPECT_EQ(material->LibraryRevision, version > 220000020 ? 3 : 0);
        EXPECT_EQ(material->VideoStream.Get().StreamName, "Feed");
        EXPECT_EQ(material->Luminance.Get(), 5);
        EXPECT_EQ(material->Frost.Get(), 8);
        // Writing for the same version must give back the identical bytes, so reader and writer
        // have to change together.
        EXPECT_EQ(Tests::StreamOf(*material, version), bytes.Bytes());
        Tests::ExpectEveryCutFails<Material>(bytes, version, nullptr);
    }
}

TEST(MaterialStorage, ALuminanceWinsOverTheOldSwitch) {
    StreamingContext context;
    BlockTree element("Material");
    // With no Luminance in the element, the switch alone stands for a luminance of 3000.
    element.PutInt32(context, "SelfIlluminated", 1);
    EXPECT_EQ(Tests::FromTree<Material>(element, 0, nullptr)->Luminance.Get(), 3000);
    // The switch is still set in the same element, so this shows which of the two wins.
    element.PutFloat(context, "Luminance", 5);
    EXPECT_EQ(Tests::FromTree<Material>(element, 0, nullptr)->Luminance.Get(), 5);
}

struct MaterialTest : SceneTest {
    // The generator itself is added without an undo step, but assigning it to the listed material
    // records one.
    TextureGenerator& AddGenerator() {
        auto& generator = project.TextureGenerators.AddWithoutUndo(TextureGenerator::Create(&project));
        listed.TextureGenerator.Set(&generator, WithUndo);
        return generator;
    }

    // The copies are compared with the listed material and not just with the old identifier,
    // because new but differing identifiers would break the link between them.
    void ExpectOneNewIdentifier(const Uuid& old) const {
        EXPECT_NE(listed.GetIdentifier(), old);
        EXPECT_EQ(worn.GetIdentifier(), listed.GetIdentifier());
        EXPECT_EQ(grouped.GetIdentifier(), listed.GetIdentifier());
    }

    // The order of these members matters: the listed material must exist before Dress clones it.
    // One clone is worn at the root and one inside a group, so edits have to reach group members
    // too.
    Material& listed = AddMaterial();
    Static& cube = AddCube();
    Material& worn = Dress(cube, listed);
    Material& grouped = Dress(AddCube({}, &Add<Group>()), listed);
};

TEST_F(MaterialTest, AnEditOfOneCopyChangesAllUnderANewIdentifier) {
    Material& other = AddMaterial();
    listed.LibraryIdentifier = Uuid::Create();
    const Uuid old = listed.GetIdentifier();
    // The edit starts at a worn copy, to show that the listed material is not the only one that
    // passes changes on.
    worn.Smoothness.Set(0.9f, WithUndo);

    ExpectOneNewIdentifier(old);
    // An edited material no longer matches its library entry, so the link to the library is
    // dropped.
    EXPECT_TRUE(listed.LibraryIdentifier.IsNil());
    EXPECT_EQ(listed.Smoothness.Get(), 0.9f);
    EXPECT_EQ(grouped.Smoothness.Get(), 0.9f);
    EXPECT_EQ(other.Smoothness.Get(), 0.2f);

    // One undo takes back the change in all copies, since it was recorded as a single step. The
    // old identifier does not return with the old value.
    Undo();
    ExpectOneNewIdentifier(old);
    EXPECT_EQ(grouped.Smoothness.Get(), 0.2f);
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(MaterialTest, ARenameChangesNoPicture) {
    Tests::ChangeLog log(cube);
    listed.Name.Set("Oak", WithUndo);
    EXPECT_EQ(worn.Name.Get(), "Oak");
    // The log listens to the cube, and ElementsAre is exact: a rename must bring no notice that
    // would cause redrawing.
    EXPECT_THAT(log.Take(), testing::ElementsAre(Material::NameId));

    listed.BaseColor.Set(MaterialColor::FromColor({1, 2, 3}), WithUndo);
    EXPECT_THAT(log.Take(), testing::IsSupersetOf({Material::ShadingChangedId, Object::AppearanceChangedId}));
}

TEST_F(MaterialTest, ShowsTheLevelsOfItsGenerator) {
    const auto still = Image::Create(1, 1, false);
    listed.Image.Set(ImageStoredImage::FindOrCreate(still, &project.GetImageStore()), WithUndo);
    EXPECT_EQ(worn.GetTexture(), still);

    TextureGenerator& generator = AddGenerator();
    const Uuid old = listed.GetIdentifier();
    // Editing the generator counts as a change of the materials that use it, so they get a new
    // identifier as well.
    generator.PatchMode.Set(TextureGenerator::PatchModes::WRGB, WithUndo);
    ExpectOneNewIdentifier(old);

    Universe& universe = Tests::AddUniverse(project, 1);
    generator.Patch.Set({&universe, 0}, WithUndo);
    Tests::ReceiveLevels(universe, 0, {200, 100, 0, 255});
    const Ref<Image> texture = worn.GetTexture();
    ASSERT_TRUE(texture && worn.IsGeneratedTexture());
    ASSERT_EQ(texture->Pixels().size(), 2 * 2 * 4u);
    // The bytes lie in the order blue, green, red. Blue has the highest level and gives 242, red
    // gives 202, and green, at level 0, still gets 168 from the white channel. The fourth byte of
    // each pixel is not checked.
    for (const std::size_t offset : {0, 4, 8, 12})
        EXPECT_THAT(Tests::ToVector(texture->Pixels().subspan(offset, 3)), testing::ElementsAre(242, 168, 202));

    // A stream name takes precedence over generator and still image even when nothing is published
    // under it, so no texture is left.
    worn.VideoStream.Set({.StreamName = "Not there"}, WithUndo);
    EXPECT_FALSE(listed.GetTexture() || listed.IsGeneratedTexture());
}

TEST_F(MaterialTest, ACopyKeepsTheGeneratorOnlyWhereItsProjectHasIt) {
    TextureGenerator& generator = AddGenerator();
    const auto other = Project::Create();
    EXPECT_EQ(listed.Clone(&project)->TextureGenerator.Get(), &generator);
    // With this flag the clone drops the generator even within the same project.
    EXPECT_FALSE(listed.Clone(&project, true)->TextureGenerator);
    EXPECT_FALSE(listed.Clone(other.get())->TextureGenerator);

    // The generator's clone is recognised as the same one in the other project, so the material's
    // clone refers to that and not to the original.
    auto& same = other->TextureGenerators.AddWithoutUndo(generator.Clone(other.get(), false));
    EXPECT_EQ(listed.Clone(other.get())->TextureGenerator.Get(), &same);

    // Removing the generator clears the references to it, and one undo restores both the generator
    // and the references.
    project.TextureGenerators.Remove(generator);
    EXPECT_FALSE(worn.HasTexture());
    Undo();
    EXPECT_EQ(worn.TextureGenerator.Get(), &generator);
}

TEST_F(MaterialTest, IsMappedInWorldSpace) {
    cube.Transformation.Set(Matrix4f::Translation(10, 0, 0), WithoutUndo);
    cube.DrawingUnit.Set(2, WithUndo);
    listed.Width.Set(0.5f, WithUndo);
    listed.Height.Set(3, WithUndo);

    // The 2 m cube is doubled by its drawing unit and stands at x = 10, so its lowest corner is
    // (8, -2, -2). The mapping starts there and reaches 0.5 along x and 3 along y.
    cube.ResetMaterialMappingTransformation(WithUndo);
    EXPECT_EQ(cube.GetMaterialMappingExtent(), Box3f({8, -2, -2}, {8.5f, 1, -2}));
    EXPECT_EQ(cube.Material.Style.Get(), MaterialProperty::MappingStyle::Automatic);

    // The scaling acts about the world origin, not about the mapping's corner, so x from 8 to 8.5
    // becomes 16 to 17. A mapping changed by hand also stops being Automatic.
    cube.TransformMaterialMapping(Matrix4f::Scaling(2, 1, 1), WithUndo);
    EXPECT_EQ(cube.GetMaterialMappingExtent(), Box3f({16, -2, -2}, {17, 1, -2}));
    EXPECT_EQ(cube.Material.Style.Get(), MaterialProperty::MappingStyle::Manual);

    // The identity maps onto the unit square at the origin; Width and Height no longer play a
    // part.
    cube.SetMaterialMappingTransformation(Matrix4f::Identity(), WithUndo);
    EXPECT_EQ(cube.GetMaterialMappingExtent(), Box3f({0, 0, 0}, {1, 1, 0}));
    EXPECT_FALSE(AddCube().GetMaterialMappingExtent().Valid);
}

} // namespace Model::Base
