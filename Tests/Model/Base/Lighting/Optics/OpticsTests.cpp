/*
 * Checks photometric grids, the angles and texts derived from them, and light sources with their
 * optics in both stored forms. One small cone is the shared sample: its hash turns up again after
 * a read from an element and from a stream, which ties those tests to the grid test. Objects are
 * built by hand, written to a tree or given as bytes, then read back and compared.
 */
#include "Model/Base/Lighting/Optics/LightingFixtureLightSource.h"
#include "Tests/Support/ByteBuilder.h"
#include "Tests/Support/Model/StoredForms.h"

#include <gmock/gmock.h>

namespace Model::Base {
namespace {

using Core::Types::XyyColor;
using Tests::ByteBuilder;
using LightSource = LightingFixtureLightSource;

Ref<IesData> MakeCone() {
    return MakeRef<IesData>(1, std::vector{0.0f, 10.0f, 20.0f}, std::vector{0.0f}, std::vector{100.0f, 80.0f, 10.0f});
}

std::unique_ptr<LightingFixtureOptics> MakeOptics(const String& name, Vector2f narrow, Vector2f wide) {
    auto optics = std::make_unique<LightingFixtureOptics>(nullptr);
    optics->Name = name;
    optics->MinFieldHorizontalAngle = narrow.x;
    optics->MinFieldVerticalAngle = narrow.y;
    optics->MaxFieldHorizontalAngle = wide.x;
    optics->MaxFieldVerticalAngle = wide.y;
    return optics;
}

TEST(IesData, SamplesItsGridAndFindsItsAngles) {
    const auto cone = MakeCone();
    EXPECT_EQ(cone->GetHash(), 0xC32A1A01u);
    // 5 degrees lies midway between 0 and 10, so the result is the mean of 100 and 80. Outside the
    // grid, at horizontal 10 or vertical 21, the sample is 0 and not the nearest edge value.
    EXPECT_EQ(cone->Sample(0, 5), 90);
    EXPECT_EQ(cone->Sample(0, 20), 10);
    EXPECT_EQ(cone->Sample(10, 5), 0);
    EXPECT_EQ(cone->Sample(0, 21), 0);
    // Half of the peak is 50. The samples drop past it between 10 and 20 degrees; the midpoint 15
    // is taken, not an interpolated 14.3, and doubled to 30. A fraction of 2 asks for 200, which
    // even the first sample misses, so the angle is 0.
    EXPECT_EQ(cone->GetAngleAtFraction(0.5f), 30);
    EXPECT_EQ(cone->GetAngleAtFraction(0.05f), 20) << "the fallback is not doubled";
    EXPECT_EQ(cone->GetAngleAtFraction(2), 0);

    const IesData oval(1, {0, 10, 20}, {0, 90, 180}, {100, 80, 10, 100, 40, 0, 0, 0, 0});
    // Horizontal 22.5 is a quarter of the way from plane 0 to plane 90. At vertical 15 these
    // planes give 45 and 20, so the blend is 38.75.
    EXPECT_FLOAT_EQ(oval.Sample(22.5, 15), 0.75f * 45 + 0.25f * 20);
    EXPECT_EQ(oval.GetAngleAtFraction(0.5f), (30 + 10) / 2) << "the dark plane does not count";
}

TEST(IesData, BearsADegenerateGrid) {
    // Two planes of three angles need six samples, but only three are given, so a sample in the
    // second plane comes out as 0.
    const IesData cutShort(1, {0, 10, 20}, {0, 90}, {100, 80, 10});
    EXPECT_EQ(cutShort.Sample(90, 20), 0);
    EXPECT_EQ(cutShort.GetAngleAtFraction(0.5f), 20);
    EXPECT_EQ(IesData(1, {}, {0}, {}).GetAngleAtFraction(0.5f), 0);
    EXPECT_EQ(IesData(1, {0}, {0}, {-5}).GetMaxSample(), 0);
}

TEST(Optics, DescribesItsField) {
    EXPECT_EQ(MakeOptics("", {30, 30}, {30, 30})->GetDescription(false), String(u"30°"));
    EXPECT_EQ(MakeOptics("Zoom", {15, 15}, {40, 30})->GetDescription(false), String(u"Zoom, 15° - 40° x 30°"));
    // With true the text gives throw ratios, 1 / (2 tan(angle / 2)): the tangent of 14.036 degrees
    // is 0.25, hence 2:1, and that of 9.462 degrees is 0.1667, hence 3:1.
    EXPECT_EQ(MakeOptics("", {28.0725f, 28.0725f}, {18.9246f, 18.9246f})->GetFieldAngleText(true), "2:1 - 3:1");

    const auto oval = MakeOptics("Oval", {20, 10}, {20, 10});
    EXPECT_TRUE(oval->IsFixedAsymmetric());
    oval->HasDistinctName = true;
    oval->MaxFieldLumen = 900;
    EXPECT_FALSE(oval->IsFixedAsymmetric());
    EXPECT_EQ(oval->GetDescription(false, true, "IES"), "Oval, 900lm");
    oval->MaxFieldIesData = MakeCone();
    EXPECT_EQ(oval->GetDescription(false, false, "IES"), "Oval, IES");
}

TEST(Optics, ElementKeepsTheMeanAngleAndNeedsWholePhotometricData) {
    const auto oval = MakeOptics("Oval", {20, 10}, {40, 20});
    oval->MinFieldIesData = MakeCone();
    StreamingContext context;
    BlockTree root("Root");
    BlockTree& element = *oval->WriteBlockTree(context, root);
    // The element was written with one mean angle per end: (20 + 10) / 2 = 15 and (40 + 20) / 2 =
    // 30. The vertical key added here replaces the mean for the wide end, giving 30 x 5.
    element.PutFloat(context, "MaxFieldVerticalAngle", 5);

    const auto read = Tests::FromTree<LightingFixtureOptics>(element, 0, nullptr);
    EXPECT_EQ(read->GetFieldAngleText(false), String(u"15° - 30° x 5°"));
    EXPECT_EQ(read->MinFieldIesData->GetHash(), 0xC32A1A01u);
    EXPECT_FALSE(read->MaxFieldIesData);

    element.FindChild("MinFieldIesData")->FindChild("Samples")->Delete();
    EXPECT_FALSE(LightingFixtureOptics::ReadBlockTree(context, element, nullptr));
    EXPECT_TRUE(context.HasError());
}

TEST(LightSource, ReadsAndWritesAHandWrittenRecord) {
    // Float arrays follow their size in bytes, 12 for three floats, while apertures and optics
    // follow a count. The byte after each end's figures tells whether photometric data comes next:
    // 1 for the narrow end, 0 for the wide one.
    const auto record = [](std::int32_t activeOptics) {
        ByteBuilder bytes;
        bytes.I32(11).I32(2).I32(1).I32(2).Floats({1, 2, 3, 0, 0, 1, 0, 1, 0}).I32(1024).I32(768);
        bytes.Floats({0.3f, 0.3f, 1, 0.7f, 0.3f, 0.2f, 0.2f, 0.7f, 0.7f, 0.1f, 0.1f, 0.1f});
        bytes.U32(12).Floats({0.5f, 0.4f, 0.6f}).I32(1).I32(1);
        bytes.U32(1).I32(7).Floats({0.1f, 0.2f, 1, 2, 3, 4});
        bytes.U32(1).Fill(16, 9).String("Lens").Floats({750, 20, 10, 900}).U8(1);
        bytes.I32(1).U32(12).Floats({0, 10, 20}).U32(4).F32(0).U32(12).Floats({100, 80, 10});
        return bytes.Floats({40, 30, 1200}).U8(0).I32(activeOptics).Bytes();
    };
    const std::vector<XyyColor> defaults(2);

    const auto source = Tests::FromStream<LightSource>(record(-1), 230000024, nullptr, defaults);
    EXPECT_EQ(source->ApertureType, ApertureTypes::Beam);
    EXPECT_EQ(source->Kind, LightSource::Kinds::VideoProjector);
    EXPECT_EQ(source->CustomLocationCenter, Vector3f(1, 2, 3));
    EXPECT_EQ(source->VideoResolutionHeight, 768);
    EXPECT_EQ(source->AuxiliaryColors, (std::vector<XyyColor>{{0.5f, 0.4f, 0.6f}}));
    EXPECT_EQ(source->Apertures, (std::vector<LightSource::Aperture>{{7, {0.1f, 0.2f}, 1, 2, 3, 4}}));
    ASSERT_TRUE(source->GetActiveOptics());
    EXPECT_EQ(source->GetActiveOptics()->MinFieldIesData->GetHash(), 0xC32A1A01u);
    EXPECT_EQ(source->GetActiveOptics()->GetMaxFieldAngle(), 35);
    // Index -1 was resolved to the sole optics, so the copy writes 0. An index beyond the list,
    // such as 5, does not fail the read but leaves no active optics.
    EXPECT_EQ(Tests::StreamOf(*source->Clone(nullptr), 230000024), record(0));
    EXPECT_FALSE(Tests::FromStream<LightSource>(record(5), 230000024, nullptr, defaults)->GetActiveOptics());
    Tests::ExpectEveryCutFails<LightSource>(record(0), 230000024, nullptr, defaults);

    source->WhiteColor = XyyColor::FromColorTemperature(3200);
    // The older layout keeps less: Beam comes back as Spot, the height 768 as 1200, the auxiliary
    // colours as the defaults passed in, and the angles 20 and 10 as their mean 15.
    const auto old = Tests::FromStream<LightSource>(Tests::StreamOf(*source, 230000008), 230000008, nullptr, defaults);
    EXPECT_EQ(old->ApertureType, ApertureTypes::Spot);
    EXPECT_EQ(old->VideoResolutionHeight, 1200);
    EXPECT_EQ(old->RgbModeModel, LightSource::RgbModeModels::OwnPrimaries);
    EXPECT_EQ(old->AuxiliaryColors, defaults);
    EXPECT_NEAR(old->WhiteColor.x, 0.4232f, 0.001f);
    EXPECT_EQ(old->GetActiveOptics()->MinFieldVerticalAngle, 15);
}

TEST(LightSource, ElementFallsBackOnDefaultsAndTellsOpticsApart) {
    StreamingContext context;
    BlockTree element("LightSource");
    element.PutFloat(context, "ColorTemperature", 3200);
    // Two optics share a name, so only Narrow may be flagged as distinct. No active index is
    // stored, and the first optics is then chosen.
    for (const char* name : {"Wide", "Narrow", "Wide"})
        MakeOptics(name, {}, {})->WriteBlockTree(context, element);

    const auto source = Tests::FromTree<LightSource>(element, 0, nullptr, 2, std::vector<XyyColor>(3));
    EXPECT_EQ(source->HostPartIndex, 2);
    EXPECT_EQ(source->AuxiliaryColors.size(), 3u);
    EXPECT_NEAR(source->WhiteColor.y, 0.3991f, 0.0001f);
    EXPECT_EQ(source->ActiveOptics.Get(), 0);
    for (const LightingFixtureOptics& optics : source->Optics)
        EXPECT_EQ(optics.HasDistinctName, optics.Name == "Narrow");
}

} // namespace
} // namespace Model::Base
