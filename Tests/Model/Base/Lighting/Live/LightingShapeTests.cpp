/*
 * Tests a shape that gives light, from its live state to its stored forms. The first tests drive a
 * bulb by DMX and by edits and read the outcome from its light sphere, then compare the bodies of
 * a clone with those of its source. The others write shapes to streams or build them from an
 * element tree, read them back and check which colors survive in which format.
 */
#include "Model/Base/Resources/Resources.h"
#include "Tests/Support/Model/RigTest.h"
#include "Tests/Support/Model/StoredForms.h"
#include "Tests/Support/VectorMatchers.h"
#include "Tools/Fixtures/GenericFixtures.h"

namespace Model::Base {
namespace {

using Tests::IsNear;
using Tools::Fixtures::CreateBulb;
using LightingShapes = Tests::RigTest;

TEST_F(LightingShapes, TheSphereFollowsDmxAndEveryEdit) {
    LightingShape& bulb = Rig(CreateBulb(&project));
    // Fetches the parameters anew at each call, so a check made after Settle sees the current
    // sphere and not an earlier copy.
    const auto sphere = [&] { return bulb.GetLightSphere()->GetParameters().Parameters; };
    Send({{0, 255}});
    EXPECT_GT(sphere().Color.x, 3 * sphere().Color.z);
    EXPECT_EQ(bulb.GetMechanicalValue(FixtureFeature::Intensity, 0), 1);
    EXPECT_EQ(bulb.GetMechanicalValue(FixtureFeature::Shutter, 0), -2);
    EXPECT_FALSE(bulb.GetMechanicalValue(FixtureFeature::Intensity, 1));

    bulb.ColorTemperature.Set(0, WithUndo);
    // The sphere works with a radius, so the diameter of 0.5 set below must arrive as 0.25.
    bulb.Lumen.Set(90, WithUndo);
    bulb.Diameter.Set(0.5f, WithUndo);
    bulb.ThrowsLight.Set(false, WithUndo);
    bulb.Transformation.Set(Matrix4f::Translation(1, 0, 0), WithUndo);
    Settle();
    EXPECT_THAT(sphere().Color, IsNear({1, 1, 1}, 0.15f));
    EXPECT_EQ(std::pair(sphere().Lumen, sphere().Radius), std::pair(90.0f, 0.25f));
    EXPECT_FALSE(bulb.GetLightSphere()->GetParameters().ThrowsLight);

    // The live motion comes on top of the placed position: (1, 0, 0) and (0, 2, 0) give (1, 2, 0).
    bulb.LiveMotionTransformation.AssignMatrix(Matrix4f::Translation(0, 2, 0));
    Settle();
    EXPECT_EQ(sphere().Transform.GetTranslation(), Vector3f(1, 2, 0));
}

TEST_F(LightingShapes, ACloneSharesTheBodies) {
    const auto resources = Resources::Create();
    const ServicesScope services({.Resources = resources.get()});
    LightingShape& bulb = Hang(CreateBulb(&project));
    bulb.Diameter.Set(2, WithUndo);
    const LightingShape& clone = *LightingShape::AsLightingShape(&Hang(bulb.Clone(&project)));
    // The clone must use the very same model as its source, while its render body and geometry
    // body keep separate ones.
    EXPECT_EQ(clone.RenderBody->GetModel(), bulb.RenderBody->GetModel());
    EXPECT_NE(clone.RenderBody->GetModel(), clone.GeometryBody->GetModel());
    EXPECT_THAT(clone.GetExtent({}).Max, IsNear({1, 1, 1}, 0.15f));
}

TEST_F(LightingShapes, AnOldStreamHoldsItsLedsAsScreenColors) {
    constexpr FileVersion Old = 230000008;
    const auto bulb = CreateBulb(&project);
    bulb->RedColor = {0.7f, 0.3f, 0.25f};
    // This is the red primary of sRGB in xyY form, so it converts to the screen color (255, 0, 0)
    // and reads the same from either version.
    bulb->AuxiliaryColors = {{0.6400745f, 0.3299705f, 0.2126f}};

    // Blue, green, red and alpha, ahead of the four settings and the label's three matrices.
    const auto bytes = Tests::StreamOf(*bulb, Old);
    // Counted from the end, so that whatever is written ahead of the colors does not shift the
    // range.
    EXPECT_THAT(std::vector(bytes.end() - 214, bytes.end() - 205), testing::ElementsAre(1, 4, 0, 0, 0, 0, 0, 255, 255));

    for (const FileVersion version : {Old, Tests::LatestVersion}) {
        const auto stream = Tests::StreamOf(*bulb, version);
        const auto read = Tests::FromStream<Selectable>(stream, version, &project);
        const LightingShape& shape = *LightingShape::AsLightingShape(read.get());
        // The old version does not bring RedColor back as it was set, while the latest one must
        // keep it exactly.
        EXPECT_EQ(shape.RedColor == bulb->RedColor, version != Old);
        EXPECT_EQ(shape.GetFeatureColor(FixtureFeature::Led4), Color(255, 0, 0));
        // Writing the shape again must give the same bytes, so a second round trip loses nothing
        // more, even in the old version.
        EXPECT_EQ(Tests::StreamOf(shape, version), stream);
        Tests::ExpectEveryCutFails<Selectable>(stream, version, &project);
    }
}

TEST_F(LightingShapes, AnElementsLaterListOfColorsWins) {
    using Colors = std::vector<Core::Types::XyyColor>;
    StreamingContext context(Tests::LatestVersion);
    BlockTree element("LightingShape");
    element.Put(context, "Diameter", 0.4f);
    element.PutInt32(context, "ThrowsLight", 0);
    element.PutArray(context, "AuxiliaryColors", Colors{{0.1f, 0.2f, 0.3f}});
    // Two default colors under the other name. They must be neither taken in place of the
    // AuxiliaryColors entry nor appended to it, although they are put into the element after it.
    element.PutArray(context, "AuxiliaryLightColors", Colors(2));

    const auto shape = Tests::FromTree<LightingShape>(element, Tests::LatestVersion, &project);
    EXPECT_EQ(shape->Diameter.Get(), 0.4f);
    EXPECT_EQ(shape->AuxiliaryColors, (Colors{{0.1f, 0.2f, 0.3f}}));
    EXPECT_FALSE(shape->GetLightSphere()->GetParameters().ThrowsLight);
}

} // namespace
} // namespace Model::Base
