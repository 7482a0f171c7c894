#include "Model/Base/Lighting/Beams/BeamPhotometry.h"
#include "Model/Base/Lighting/Beams/PhotometricDataImageCache.h"
#include "Model/Base/Lighting/Optics/LightingFixtureOptics.h"

#include <gmock/gmock.h>

namespace Model::Base {
namespace {

/// It falls below a tenth at a full angle of 30 degrees, and below a fiftieth at 50.
Ref<IesData> MeasureSpot() {
    return MakeRef<IesData>(1, std::vector{0.0f, 10.0f, 20.0f, 30.0f}, std::vector{0.0f},
                            std::vector{100.0f, 80.0f, 5.0f, 0.0f});
}

TEST(PhotometricImage, HoldsTheRootOfTheMeasuredIntensity) {
    using Fades = PhotometricDataImage::Fades;
    const IesData ies(1, {0, 10, 20}, {0}, {100, 80, 10});
    const auto image = PhotometricDataImage::CreateFromIes(ies, 40, 40, Fades::None);
    for (const auto& [column, level] : {std::pair(63u, 254), {95u, 225}, {120u, 125}, {127u, 0}})
        EXPECT_EQ(image->GetPixel(column, 63), level) << column;

    EXPECT_EQ(PhotometricDataImage::CreateFromIes(IesData(1, {0, 10}, {0}, {0, -5}), 40, 40, Fades::Soft)->Mean, 0);
    EXPECT_EQ(PhotometricDataImage::CreateFromIes(ies, 0, 0, Fades::Hard)->Mean, 0);
    EXPECT_EQ(PhotometricDataImage::CreateFromIes(ies, 40, 40, Fades::Spill)->GetPixel(95, 63), 225);
}

TEST(PhotometricImage, EveryApertureTypeGivesLight) {
    for (int code = 0; code <= static_cast<int>(ApertureTypes::Strip); ++code) {
        const auto image = PhotometricDataImage::CreateForAperture(static_cast<ApertureTypes>(code), 1, false);
        EXPECT_GT(std::ranges::max(image->Pixels), 240) << code;
        EXPECT_THAT(image->Mean, testing::AllOf(testing::Gt(0.02f), testing::Le(1))) << code;
    }
}

TEST(BeamPhotometry, FitsMeasuredDataToBothEndsOfTheZoom) {
    const struct {
        ApertureTypes Type;
        float NarrowField, WideField;
        bool HasWideData;
        float NarrowBeam, WideBeam;
    } cases[] = {
        {ApertureTypes::Spot, 20, 50, true, 30, 50},           // Never narrower than measured.
        {ApertureTypes::Spot, 20, 20, false, 30, 30},          // Nor is a fixed lens.
        {ApertureTypes::Spot, 20, 50, false, 20, 50},          // One measurement is stretched over the zoom,
        {ApertureTypes::Fresnel, 20, 170, false, 33.33f, 179}, // with its soft edge, and no wider than a cone can be.
    };
    for (const auto& each : cases) {
        LightingFixtureOptics optics(nullptr);
        optics.MinFieldHorizontalAngle = optics.MinFieldVerticalAngle = each.NarrowField;
        optics.MaxFieldHorizontalAngle = optics.MaxFieldVerticalAngle = each.WideField;
        optics.MinFieldIesData = MeasureSpot();
        optics.MaxFieldIesData = each.HasWideData ? MeasureSpot() : nullptr;

        PhotometricDataImageCache cache;
        LightBeamRealTimeParameters beam;
        SelectBeamPhotometry(each.Type, optics, cache, beam);
        EXPECT_NEAR(beam.NarrowImage.BeamAngle, each.NarrowBeam, 1e-2f) << &each - cases;
        EXPECT_NEAR(beam.WideImage.BeamAngle, each.WideBeam, 1e-2f) << &each - cases;
        EXPECT_TRUE(beam.NarrowImage.Image && beam.WideImage.SpillImage);
    }
}

TEST(BeamPhotometry, AnOvalParIsWiderThanItIsHigh) {
    LightingFixtureOptics optics(nullptr);
    optics.MinFieldHorizontalAngle = optics.MaxFieldHorizontalAngle = 26;
    optics.MinFieldVerticalAngle = optics.MaxFieldVerticalAngle = 13;
    PhotometricDataImageCache cache;
    LightBeamRealTimeParameters beam;
    SelectBeamPhotometry(ApertureTypes::Par, optics, cache, beam);
    EXPECT_NEAR(beam.WideImage.BeamAngle, 28, 1e-3f);
    EXPECT_GT(beam.WideImage.Image->GetPixel(100, 63), 2 * beam.WideImage.Image->GetPixel(63, 100));
}

} // namespace
} // namespace Model::Base
