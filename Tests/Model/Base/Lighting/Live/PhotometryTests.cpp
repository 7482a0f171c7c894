#include "Model/Base/Lighting/Beams/BeamPhotometry.h"
#include "Model/Base/Lighting/Beams/PhotometricDataImageCache.h"
#include "Model/Base/Lighting/Optics/LightingFixtureOptics.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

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

/// The figures that pin down the image of a round aperture type: its profile at the relative radii 20 / 79,
/// 40 / 79, 60 / 79 and 1, where the beam image fades out, and where the spill image leaves the profile for its tail.
struct RoundProfile {
    std::vector<ApertureTypes> Types;
    std::array<float, 4> Values;
    float EdgeStart, EdgeWidth;
    float SpillStart = 0, TailDrop = 0; ///< None for a type whose spill image is its beam image.
};

const RoundProfile RoundProfiles[] = {
    {{ApertureTypes::Spot}, {0.8935f, 0.7217f, 0.4697f, 0.1098f}, 0.98f, 0.02f},
    {{ApertureTypes::PlanoConvex},
     {0.6819f, 0.8466f, 0.0731f, 0.006425002f},
     0.941243f,
     0.058757f,
     0.8325494f,
     0.0014250022f},
    {{ApertureTypes::Fresnel, ApertureTypes::RingFresnel},
     {0.7421f, 0.2378f, 0.0635f, 0.02027969f},
     0.75f,
     0.25f,
     0.56589144f,
     0.015279691f},
    {{ApertureTypes::Par}, {0.7033f, 0.2365f, 0.0662f, 0.03492631f}, 0.85714287f, 0.14285713f, 0.4375f, 0.014926311f},
    {{ApertureTypes::Wash, ApertureTypes::RectangularWash, ApertureTypes::RingWash, ApertureTypes::Strip},
     {0.8619f, 0.3378f, 0.0824f, 0.02419993f},
     0.8688524f,
     0.13114762f,
     0.7176471f,
     0.01919993f},
    {{ApertureTypes::Beam},
     {0.3781f, 0.1007f, 0.0284f, 0.008941004f},
     0.8378378f,
     0.16216218f,
     0.90243906f,
     0.003941004f},
};

int ToPixel(float intensity) {
    return static_cast<int>(std::sqrt(intensity) * 255);
}

/// How the pixels of an image compare with what is worked out here from those figures: the pixel's radius,
/// stretched for an oval beam; the fade of the beam image's edge; the formula of the spill image's tail.
struct Comparison {
    std::array<int, 5> Compared{}; ///< Next to each given value of the profile, and in the tail.
    int Wrong = 0;
    std::string FirstWrong;
};

Comparison CompareWithFigures(const RoundProfile& profile, ApertureTypes type, float aspect, bool spill) {
    const auto image = PhotometricDataImage::CreateForAperture(type, aspect, spill);
    const bool canBeOval =
        type == ApertureTypes::Par || type == ApertureTypes::Wash || type == ApertureTypes::RectangularWash;
    const bool isSpill = spill && profile.SpillStart > 0;
    Comparison comparison;
    const auto compare = [&](int column, int row, float intensity, int tolerance) {
        const int pixel = image->GetPixel(column, row);
        if (std::abs(pixel - ToPixel(intensity)) <= tolerance || comparison.Wrong++ > 0)
            return;
        comparison.FirstWrong = testing::PrintToString(std::tuple(column, row, pixel, ToPixel(intensity)));
    };
    for (int row = 0; row < 128; ++row) {
        for (int column = 0; column < 128; ++column) {
            float x = column / 127.0f - 0.5f;
            float y = row / 127.0f - 0.5f;
            if (canBeOval && aspect < 1)
                x /= aspect;
            if (canBeOval && aspect > 1)
                y *= aspect;
            const float radius = std::min(2 * std::hypot(x, y), 1.0f);
            if (radius >= 1) {
                compare(column, row, 0, 0);
            } else if (isSpill && radius > profile.SpillStart) {
                const float along = (radius - profile.SpillStart) / (1 - profile.SpillStart);
                compare(column, row, (1 - along) * (1 - along) * (profile.Values[3] - profile.TailDrop * along), 1);
                ++comparison.Compared[4];
            } else {
                const float share = isSpill ? radius / profile.SpillStart : radius;
                const float fade =
                    isSpill ? 1 : std::clamp(1 - (radius - profile.EdgeStart) / profile.EdgeWidth, 0.0f, 1.0f);
                for (int entry = 0; entry < 4; ++entry) {
                    // Next to the edge the profile is flat enough for a wider band.
                    const float at = entry < 3 ? 20.0f * (entry + 1) : 79;
                    if (std::abs(share * 79 - at) < (entry < 3 ? 0.1f : 0.3f)) {
                        compare(column, row, profile.Values[entry] * fade, 2);
                        ++comparison.Compared[entry];
                    }
                }
            }
        }
    }
    return comparison;
}

TEST(PhotometricImage, EveryApertureTypeGivesLight) {
    for (int code = 0; code <= static_cast<int>(ApertureTypes::Strip); ++code) {
        const auto image = PhotometricDataImage::CreateForAperture(static_cast<ApertureTypes>(code), 1, false);
        EXPECT_GT(std::ranges::max(image->Pixels), 240) << code;
        EXPECT_THAT(image->Mean, testing::AllOf(testing::Gt(0.02f), testing::Le(1))) << code;
    }

    for (const RoundProfile& profile : RoundProfiles) {
        for (const ApertureTypes type : profile.Types) {
            for (const float aspect : {1.0f, 2.0f, 0.5f}) {
                for (const bool spill : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(type) << ", aspect " << aspect
                                                    << (spill ? ", spill" : ""));
                    const Comparison comparison = CompareWithFigures(profile, type, aspect, spill);
                    EXPECT_EQ(comparison.Wrong, 0)
                        << "the first (column, row, pixel, expected): " << comparison.FirstWrong;
                    EXPECT_GE(comparison.Compared[0] + comparison.Compared[1] + comparison.Compared[2], 8);
                    EXPECT_GE(comparison.Compared[3], 10);
                    EXPECT_EQ(comparison.Compared[4] > 0, spill && profile.SpillStart > 0);
                }
            }
        }
    }

    // A projector is even; a flood fades to nothing at its rectangle's edges, and peaks at its tables' height.
    const auto projector = PhotometricDataImage::CreateForAperture(ApertureTypes::Projector, 1, false);
    EXPECT_EQ(std::ranges::count(projector->Pixels, 255), 128 * 128);
    EXPECT_FLOAT_EQ(projector->Mean, 1);
    for (const auto& [type, peak] : {std::pair(ApertureTypes::Flood, 0.98f), {ApertureTypes::CycloramaFlood, 0.97f}}) {
        const auto flood = PhotometricDataImage::CreateForAperture(type, 1, false);
        for (int along = 0; along < 128; ++along) {
            EXPECT_EQ(flood->GetPixel(along, 0) + flood->GetPixel(along, 127), 0) << along;
            EXPECT_EQ(flood->GetPixel(0, along) + flood->GetPixel(127, along), 0) << along;
        }
        EXPECT_LE(std::ranges::max(flood->Pixels), ToPixel(peak));
        EXPECT_GE(std::ranges::max(flood->Pixels), ToPixel(peak * 0.95f));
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
