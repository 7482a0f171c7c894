/*
 * Checks how a deserialization context turns the colours and textures of old projects into
 * materials. Requests with equal values have to end in one shared material, and any difference in
 * them in a separate one. Sources stay in the project until they are removed in a step of their
 * own after the conversions.
 */
#include "Core/Imaging/Image.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Tests/Support/Model/ProjectTest.h"

namespace Model::Base {
namespace {

class ConversionTest : public Tests::ProjectTest {
protected:
    static constexpr Color Amber{255, 191, 0};

    ProjectDeserializationContext context;
};

TEST_F(ConversionTest, EqualOldValuesShareOneMaterialWhichReplacesItsSource) {
    Material& oak = project.Materials.AddWithoutUndo(std::make_unique<Material>(&project));
    oak.Name.Store("Oak");
    const Uuid source = oak.GetIdentifier();
    const Uuid converted = context.GetConvertedMaterial(&project, &oak, Amber, 0.5f)->GetIdentifier();
    const auto second = context.GetConvertedMaterial(&project, &oak, Amber, 0.5f);
    EXPECT_NE(converted, source);
    EXPECT_EQ(second->GetIdentifier(), converted);
    EXPECT_EQ(second->Name.Get(), "Oak (Converted)");
    // Components are held in thousandths of an 8-bit step, so 191 becomes 191000.
    EXPECT_EQ(second->BaseColor.Get().Components, (std::array{255000, 191000, 0}));
    EXPECT_EQ(second->Transparency.Get(), 0.5f);

    // Conversion leaves Oak in place, so this call must come last; afterwards the converted
    // material is alone in the list.
    context.RemoveConvertedSourceMaterials(project);
    ASSERT_EQ(project.Materials.GetCount(), 1u);
    EXPECT_EQ(project.Materials.GetAt(0)->GetIdentifier(), converted);
    EXPECT_EQ(UndoCount(), 0u);
}

TEST_F(ConversionTest, AnyDifferenceMakesAnotherMaterial) {
    const auto image = ImageStoredImage::FindOrCreate(Image::Create(1, 1, false), &project.GetImageStore());
    // The first round makes five materials, as 0 and -0.0f compare equal and share one. The second
    // round finds four of them again, but NaN is unequal even to itself and adds a sixth.
    for (int round = 0; round < 2; ++round) {
        context.GetConvertedMaterial(&project, nullptr, Amber, 0);
        context.GetConvertedMaterial(&project, nullptr, Amber, -0.0f);
        context.GetConvertedMaterial(&project, nullptr, {255, 191, 0, 7}, 0);
        context.GetConvertedMaterial(&project, nullptr, Amber, NAN);
        context.GetConvertedTextureMaterial(&project, nullptr, Amber, 0, 0);
        const auto textured = context.GetConvertedTextureMaterial(&project, image, Amber, 0.25f, 1);
        EXPECT_TRUE(textured->HasTexture());
        EXPECT_EQ(textured->Smoothness.Get(), 0.25f);
        EXPECT_EQ(textured->Metallic.Get(), 1);
    }
    EXPECT_EQ(project.Materials.GetCount(), 6u) << "only the NaN is converted twice, and -0 is 0";
}

} // namespace
} // namespace Model::Base
