/*
 * Computes square images of a beam's brightness, from a built-in profile or from measured data,
 * and the keys by which equal images are recognised. Both creators make the key first and then let
 * `Fill` ask a function for the intensity at each pixel. For measured data that function turns the
 * pixel into an angle off the axis and a horizontal plane, samples there, and applies the fade.
 */
#include "Model/Base/Lighting/Beams/PhotometricDataImage.h"

#include "Core/Types/Hash.h"
#include "Model/Base/Lighting/Beams/ApertureProfiles.h"
#include "Model/Base/Lighting/Optics/IesData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Model::Base {

namespace {

// Separate namespaces keep the keys of the two sorts of image apart even where their hashes agree.
constexpr Uuid ApertureImageNamespace = Uuid::FromLiteral("E508B0A9-18B4-4320-9BCF-D9E1725A0476");
constexpr Uuid IesImageNamespace = Uuid::FromLiteral("EC74A3CE-DBA0-4FBE-9D3C-904C85601432");

// Whatever shapes the pixels must be among the values, or images that differ would share a key.
template <typename... Values>
Uuid MakeImageKey(const Uuid& space, const Values&... values) {
    std::uint32_t hash = 0x5E81C8ED;
    (Core::Types::SuperFastHashAccumulate(hash, values), ...);
    return Uuid::CreateNameBased(space, hash);
}

/// Also turns what is no number into 0.
float ToUnitIntensity(float value) {
    // The comparison is false for NaN, which `std::clamp` would let through.
    return value > 0 ? std::min(value, 1.0f) : 0;
}

/// `offAxis` is in degrees from the beam's axis.
float GetFadeFactor(PhotometricDataImage::Fades fade, float offAxis, float inner, float outer) {
    using enum PhotometricDataImage::Fades;
    switch (fade) {
    // `outer` is a full angle and `offAxis` half of one: with an outer angle of 40 the light is
    // whole up to 19.6 degrees and gone at 20.
    case Hard: return ToUnitIntensity(1 - (offAxis - 0.49f * outer) / (0.01f * outer));
    // With an outer angle of 40 the fade runs from 14 to 20 degrees, and half is left at 17.
    case Soft: return ToUnitIntensity(1 - (offAxis - 0.35f * outer) / (0.15f * outer));
    case Spill: {
        if (offAxis <= inner / 2)
            return 1;
        const float left = outer > inner ? 1 - (offAxis - inner / 2) / ((outer - inner) / 2) : 0;
        return left * left;
    }
    default: return 1;
    }
}

/// The horizontal angle in degrees under which the data hold a point of the image. Data of a symmetric beam cover only
/// a quarter or a half of the circle, or one plane.
double GetIesPlane(const IesData& ies, double x, double y) {
    // Points are mirrored into the part that the data cover. In quarter data, (0.5, -0.5) becomes
    // (-0.5, 0.5), whose `atan2` of 135 degrees gives plane 45; half data keep y and give plane
    // 135.
    const std::vector<float>& planes = ies.HorizontalAngles;
    if (!planes.empty() && planes.front() == 0) {
        if (planes.size() == 1)
            return 0;
        if (planes.back() == 90)
            y = std::abs(y);
        if (planes.back() == 90 || planes.back() == 180)
            x = -std::abs(x);
    }
    // Plane 0 points towards row 0. The result may be negative, so a full turn is added: (0.5, 0)
    // in full data gives -90, hence 270.
    const double angle = std::atan2(y, x) * 180 / std::numbers::pi - 90;
    return angle < 0 ? angle + 360 : angle;
}

} // namespace

template <typename Intensity>
void PhotometricDataImage::Fill(Intensity intensityAt) {
    double sum = 0;
    auto pixel = Pixels.begin();
    for (int row = 0; row < Size; ++row) {
        for (int column = 0; column < Size; ++column) {
            // The root leaves more of the 256 steps to dim light: an intensity of 0.01 is stored
            // as 25, where a linear scale would give 2.
            const float intensity = ToUnitIntensity(intensityAt(static_cast<float>(column), static_cast<float>(row)));
            *pixel++ = static_cast<std::uint8_t>(std::sqrt(intensity) * 255);
            sum += intensity;
        }
    }
    Mean = static_cast<float>(sum / (Size * Size));
}

Uuid PhotometricDataImage::ApertureKey(ApertureTypes type, float aspect, bool spill) {
    return MakeImageKey(ApertureImageNamespace, type, Size, aspect, spill);
}

Uuid PhotometricDataImage::IesKey(const IesData& ies, float inner, float outer, Fades fade) {
    return MakeImageKey(IesImageNamespace, ies.GetHash(), inner, outer, Size, fade);
}

Ref<PhotometricDataImage> PhotometricDataImage::CreateForAperture(ApertureTypes type, float aspect, bool spill) {
    auto image = MakeRef<PhotometricDataImage>(ApertureKey(type, aspect, spill));
    image->Fill([&](float column, float row) {
        // Dividing by `Size - 1` puts the first and last pixels exactly at 0 and 1.
        return GetApertureIntensity(type, aspect, spill, column / (Size - 1), row / (Size - 1));
    });
    return image;
}

Ref<PhotometricDataImage> PhotometricDataImage::CreateFromIes(const IesData& ies, float inner, float outer,
                                                              Fades fade) {
    auto image = MakeRef<PhotometricDataImage>(IesKey(ies, inner, outer, fade));
    const float peak = ies.GetMaxSample();
    // Without light or a cone the image stays black with a mean of 0, and the division by the peak
    // below is not reached.
    if (peak == 0 || outer == 0)
        return image;

    constexpr double Center = (Size - 1) / 2.0;
    // The image is a flat plane, so distance from its centre goes with the tangent. With an outer
    // angle of 90, a point halfway to the rim lies 26.6 degrees off the axis, not 22.5.
    const double rim = std::tan(outer / 2.0 * std::numbers::pi / 180);
    image->Fill([&](float column, float row) {
        const double x = (column - Center) / Center;
        const double y = (Center - row) / Center;
        const double offAxis = std::atan(rim * std::sqrt(x * x + y * y)) * 180 / std::numbers::pi;
        const float share = std::min(ies.Sample(GetIesPlane(ies, x, y), offAxis), peak) / peak;
        return share * GetFadeFactor(fade, static_cast<float>(offAxis), inner, outer);
    });
    return image;
}

} // namespace Model::Base
