/*
 * Checks colour arithmetic and the conversions between HSV, HSL, sRGB, XYZ, Lab, ACES and colour
 * temperature. Most tests compare with known values; others go there and back, or set two
 * independent calculations against each other. Inputs that have no meaningful result, such as a
 * chromaticity without luminance, must give black or no value instead of NaN.
 */
#include "Core/Types/ColorSpaces.h"
#include "Core/Types/XyyColor.h"
#include "Tests/Support/VectorMatchers.h"

namespace Core::Types {

using Tests::IsNear;

TEST(Color, ScalingClampsAndKeepsAlpha) {
    // 200 * 1.5 = 300 is clamped to 0xFF and 100 * 1.5 = 150 is 0x96, while alpha stays 128 =
    // 0x80.
    EXPECT_EQ(Color(200, 100, 0, 128).Scale(1.5f).ToArgb(), 0x80FF9600u);
    EXPECT_EQ(Color(200, 100, 1, 128).Scale(NAN), Color(0, 0, 0, 128));
    // The object itself has the layout of an ARGB word, so its bytes can be reinterpreted without
    // conversion.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Color::FromArgb(0x01020304)), 0x01020304u);
}

TEST(ColorSpaces, BothPickersGoRoundTheSameHues) {
    // The hues from 30 to 330 lie in the middle of the six 60-degree sectors, so a mistake in any
    // one sector shows. 360 must come round to red again.
    const std::pair<float, Composite::Vector3f> hues[] = {{0, {1, 0, 0}},      {30, {1, 0.5f, 0}},  {90, {0.5f, 1, 0}},
                                                          {150, {0, 1, 0.5f}}, {210, {0, 0.5f, 1}}, {270, {0.5f, 0, 1}},
                                                          {330, {1, 0, 0.5f}}, {360, {1, 0, 0}}};
    for (const auto& [hue, rgb] : hues) {
        EXPECT_THAT(HsvToRgb(hue, 1, 1), IsNear(rgb)) << hue;
        EXPECT_THAT(HslToRgb(hue, 1, 0.5f), IsNear(rgb)) << hue;
    }
    // The chroma is (1 - |2 * 0.25 - 1|) * 0.5 = 0.25, and half of it goes to either side of the
    // lightness: 0.375 and 0.125.
    EXPECT_THAT(HslToRgb(0, 0.5f, 0.25f), IsNear({0.375f, 0.125f, 0.125f}));
}

TEST(ColorSpaces, AgreeWithPublishedValues) {
    // 0.02 lies on the straight part of the sRGB curve, 0.02 / 12.92 = 0.001548, and 0.5 on the
    // power part.
    EXPECT_THAT(SrgbToLinear({0.5f, 0.02f, 1}), IsNear({0.214041f, 0.001548f, 1}));
    EXPECT_THAT(XyzToSrgb(SrgbToXyz({0.8f, 0.4f, 0.02f})), IsNear({0.8f, 0.4f, 0.02f}, 1e-3f));
    EXPECT_THAT(XyzToSrgb(D65White), IsNear({1, 1, 1}, 1e-3f));
    EXPECT_THAT(XyzToSrgbNormalized(D65White * 0.1f), IsNear({1, 1, 1}, 1e-3f));
    EXPECT_THAT(XyToLinearRgbNormalized(0.15f, 0.06f), IsNear({0, 0, 1}, 1e-3f));
    EXPECT_THAT(LabToXyz(100, 0, 0), IsNear(D65White));
    EXPECT_THAT(LabToXyz(53.2408f, 80.0925f, 67.2032f), IsNear({0.412456f, 0.212673f, 0.019334f}));
    // Below a lightness of 8, Lab is linear in Y, with the slope 1 / 903.3.
    EXPECT_NEAR(LabToXyz(5, 0, 0).y, 5 / 903.3f, 1e-6f);

    const XyyColor acesWhite{0.32168f, 0.33767f, 1};
    EXPECT_THAT(XyzToAcesCg(acesWhite.ToXyz()), IsNear({1, 1, 1}));
    EXPECT_THAT(ConvertXyToAcesRgb(acesWhite.x, acesWhite.y), IsNear({1, 1, 1}));
    EXPECT_THAT(AcesRrtSaturation({1, 1, 1}), IsNear({0.99267f, 1.04089f, 0.96644f}));
}

TEST(ColorSpaces, AChromaticityWithoutYIsBlack) {
    // With y = 0, the division by y that restores X and Z has no result.
    EXPECT_THAT(XyToLinearRgbNormalized(0.3f, 0), IsNear({}));
    EXPECT_THAT(ConvertXyToAcesRgb(0.3f, 0), IsNear({}));
    EXPECT_THAT(XyyColor::FromXyz({}).ToXyz(), IsNear({}));
}

TEST(ColorSpaces, DerivedMatricesAreThePublishedOnes) {
    const auto srgb = RgbXyzMatricesFromPrimaries({0.64f, 0.33f}, {0.3f, 0.6f}, {0.15f, 0.06f}, D65White);
    // Vectors are rows here, so a column holds what red, green and blue contribute to one output:
    // column 1 gives Y.
    EXPECT_THAT(srgb.RgbToXyz.GetColumn(1), IsNear({0.2126729f, 0.7151522f, 0.0721750f}));
    EXPECT_THAT(srgb.XyzToRgb.GetColumn(0), IsNear({3.2404542f, -1.5371385f, -0.4985314f}));

    const auto toD50 = BradfordAdaptationMatrix(D65White, {0.96422f, 1, 0.82521f});
    EXPECT_THAT(toD50.GetColumn(0), IsNear({1.0478112f, 0.0228866f, -0.0501270f}));
}

TEST(ColorTemperature, FollowsThePlanckianLocusBothWays) {
    const XyyColor tungsten = XyyColor::FromColorTemperature(3200);
    EXPECT_NEAR(tungsten.x, 0.4232f, 1e-4f);
    EXPECT_NEAR(tungsten.y, 0.3991f, 1e-4f);
    // Temperatures below 1667 K, where the cubic begins, are raised to it.
    EXPECT_EQ(XyyColor::FromColorTemperature(1000), XyyColor::FromColorTemperature(1667));
    // The cubic as Kim et al. publish it, worked in double precision. A slip of one in its seventh digit moves x at
    // 1667 K by 3e-7.
    for (const auto& [kelvin, x, y] :
         {std::tuple{1667.0f, 0.56463830f, 0.40288714f}, {2000.0f, 0.52690259f, 0.41326488f}}) {
        const XyyColor warm = XyyColor::FromColorTemperature(kelvin);
        EXPECT_NEAR(warm.x, x, 1e-7f) << kelvin;
        EXPECT_NEAR(warm.y, y, 1e-7f) << kelvin;
    }
    EXPECT_NEAR(XyzToColorTemperature(D65White).value(), 6502, 2);

    // The cubic and the table are independent of each other, so this also finds a slip in any line of the table.
    for (float kelvin = 1700; kelvin < 25000; kelvin *= 1.02f) {
        const auto measured = XyzToColorTemperature(XyyColor::FromColorTemperature(kelvin).ToXyz());
        // The error is measured in mireds, a million divided by kelvins: 1.5 of them are about 6 K
        // at 2000 K, but 600 K at 20000 K.
        EXPECT_NEAR(1e6f / measured.value(), 1e6f / kelvin, 1.5f) << kelvin;
    }
    EXPECT_FALSE(XyzToColorTemperature({}));
    // This deep red is too far from the locus to have a temperature.
    EXPECT_FALSE(XyzToColorTemperature(XyyColor{0.7f, 0.29f, 1}.ToXyz()));
}

} // namespace Core::Types
