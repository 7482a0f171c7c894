/*
 * Computes how bright a lamp's light is at one point of its beam or spill image, from built-in
 * tables instead of measured data. Round types look up a radial curve and its edge constants, turn
 * the point into a distance from the axis and sample the curve there. Flood types sample a
 * two-dimensional table that is generated on first use. Projector images are uniform, and a type
 * without a profile gives 0. Nothing changes after the tables are built, so the result depends on
 * the arguments alone.
 */
#include "Model/Base/Lighting/Beams/ApertureProfiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace Model::Base {

namespace {

/// From the beam's axis to its edge, in equal steps.
using RadialProfile = std::array<float, 80>;

// clang-format off
constexpr RadialProfile SpotProfile = {
    1.0000f, 0.9995f, 0.9982f, 0.9960f, 0.9930f, 0.9894f, 0.9851f, 0.9802f, 0.9748f, 0.9690f,
    0.9628f, 0.9563f, 0.9496f, 0.9426f, 0.9356f, 0.9284f, 0.9213f, 0.9141f, 0.9071f, 0.9002f,
    0.8935f, 0.8868f, 0.8799f, 0.8727f, 0.8654f, 0.8578f, 0.8501f, 0.8421f, 0.8339f, 0.8255f,
    0.8170f, 0.8082f, 0.7993f, 0.7901f, 0.7808f, 0.7714f, 0.7617f, 0.7520f, 0.7420f, 0.7319f,
    0.7217f, 0.7114f, 0.7010f, 0.6906f, 0.6799f, 0.6691f, 0.6581f, 0.6468f, 0.6353f, 0.6234f,
    0.6112f, 0.5987f, 0.5858f, 0.5725f, 0.5589f, 0.5449f, 0.5305f, 0.5158f, 0.5008f, 0.4854f,
    0.4697f, 0.4530f, 0.4348f, 0.4153f, 0.3947f, 0.3735f, 0.3517f, 0.3298f, 0.3078f, 0.2860f,
    0.2647f, 0.2439f, 0.2238f, 0.2045f, 0.1861f, 0.1688f, 0.1524f, 0.1371f, 0.1229f, 0.1098f,
};

// The brightest ring lies off the axis: the curve starts at 0.6296 and peaks at 0.9300 in sample
// 35, about 44 % of the way out. Code that takes the first sample for the peak would be wrong
// here.
constexpr RadialProfile PlanoConvexProfile = {
    0.6296f, 0.6298f, 0.6302f, 0.6310f, 0.6320f, 0.6334f, 0.6350f, 0.6369f, 0.6390f, 0.6414f,
    0.6440f, 0.6469f, 0.6499f, 0.6532f, 0.6568f, 0.6605f, 0.6644f, 0.6685f, 0.6728f, 0.6773f,
    0.6819f, 0.6887f, 0.6995f, 0.7137f, 0.7308f, 0.7505f, 0.7720f, 0.7950f, 0.8186f, 0.8421f,
    0.8647f, 0.8855f, 0.9035f, 0.9175f, 0.9267f, 0.9300f, 0.9252f, 0.9124f, 0.8936f, 0.8710f,
    0.8466f, 0.8144f, 0.7696f, 0.7160f, 0.6573f, 0.5970f, 0.5376f, 0.4811f, 0.4288f, 0.3817f,
    0.3400f, 0.3006f, 0.2618f, 0.2253f, 0.1922f, 0.1630f, 0.1378f, 0.1166f, 0.0990f, 0.0847f,
    0.0731f, 0.0636f, 0.0554f, 0.0484f, 0.0424f, 0.0372f, 0.0327f, 0.0288f, 0.0254f, 0.0224f,
    0.0197f, 0.0174f, 0.0154f, 0.0136f, 0.0120f, 0.0106f, 0.0094f, 0.0083f, 0.0073f, 0.006425002f,
};

constexpr RadialProfile FresnelProfile = {
    0.9948f, 0.9938f, 0.9908f, 0.9860f, 0.9794f, 0.9713f, 0.9616f, 0.9506f, 0.9384f, 0.9250f,
    0.9108f, 0.8957f, 0.8799f, 0.8635f, 0.8467f, 0.8295f, 0.8121f, 0.7946f, 0.7770f, 0.7595f,
    0.7421f, 0.7228f, 0.6999f, 0.6740f, 0.6459f, 0.6161f, 0.5853f, 0.5540f, 0.5228f, 0.4919f,
    0.4617f, 0.4326f, 0.4048f, 0.3783f, 0.3534f, 0.3301f, 0.3084f, 0.2883f, 0.2699f, 0.2531f,
    0.2378f, 0.2236f, 0.2099f, 0.1969f, 0.1845f, 0.1728f, 0.1617f, 0.1512f, 0.1414f, 0.1321f,
    0.1234f, 0.1153f, 0.1077f, 0.1007f, 0.0941f, 0.0880f, 0.0823f, 0.0770f, 0.0722f, 0.0677f,
    0.0635f, 0.0596f, 0.0561f, 0.0527f, 0.0496f, 0.0467f, 0.0439f, 0.0414f, 0.0390f, 0.0367f,
    0.0346f, 0.0326f, 0.0307f, 0.0290f, 0.0273f, 0.0257f, 0.0243f, 0.0229f, 0.0215f, 0.02027969f,
};

constexpr RadialProfile ParProfile = {
    0.9979f, 0.9966f, 0.9929f, 0.9869f, 0.9787f, 0.9686f, 0.9567f, 0.9432f, 0.9283f, 0.9122f,
    0.8951f, 0.8771f, 0.8585f, 0.8394f, 0.8199f, 0.8003f, 0.7805f, 0.7609f, 0.7414f, 0.7221f,
    0.7033f, 0.6832f, 0.6605f, 0.6356f, 0.6092f, 0.5818f, 0.5536f, 0.5253f, 0.4970f, 0.4692f,
    0.4421f, 0.4158f, 0.3907f, 0.3667f, 0.3440f, 0.3226f, 0.3027f, 0.2841f, 0.2669f, 0.2510f,
    0.2365f, 0.2227f, 0.2092f, 0.1960f, 0.1833f, 0.1712f, 0.1598f, 0.1489f, 0.1388f, 0.1293f,
    0.1206f, 0.1125f, 0.1051f, 0.0983f, 0.0921f, 0.0865f, 0.0814f, 0.0769f, 0.0729f, 0.0693f,
    0.0662f, 0.0634f, 0.0609f, 0.0586f, 0.0564f, 0.0544f, 0.0526f, 0.0508f, 0.0492f, 0.0477f,
    0.0462f, 0.0448f, 0.0435f, 0.0422f, 0.0409f, 0.0397f, 0.0385f, 0.0373f, 0.0361f, 0.03492631f,
};

constexpr RadialProfile WashProfile = {
    0.9996f, 0.9991f, 0.9978f, 0.9955f, 0.9924f, 0.9885f, 0.9838f, 0.9785f, 0.9724f, 0.9657f,
    0.9584f, 0.9505f, 0.9422f, 0.9333f, 0.9241f, 0.9144f, 0.9044f, 0.8942f, 0.8836f, 0.8728f,
    0.8619f, 0.8485f, 0.8307f, 0.8092f, 0.7845f, 0.7572f, 0.7279f, 0.6972f, 0.6656f, 0.6336f,
    0.6016f, 0.5699f, 0.5390f, 0.5090f, 0.4802f, 0.4527f, 0.4266f, 0.4020f, 0.3790f, 0.3576f,
    0.3378f, 0.3188f, 0.3000f, 0.2816f, 0.2637f, 0.2464f, 0.2298f, 0.2139f, 0.1989f, 0.1848f,
    0.1715f, 0.1591f, 0.1475f, 0.1368f, 0.1269f, 0.1178f, 0.1094f, 0.1017f, 0.0946f, 0.0882f,
    0.0824f, 0.0771f, 0.0721f, 0.0675f, 0.0632f, 0.0592f, 0.0555f, 0.0520f, 0.0488f, 0.0458f,
    0.0430f, 0.0403f, 0.0378f, 0.0355f, 0.0333f, 0.0313f, 0.0293f, 0.0275f, 0.0258f, 0.02419993f,
};

constexpr RadialProfile BeamProfile = {
    1.0000f, 0.9956f, 0.9830f, 0.9631f, 0.9368f, 0.9054f, 0.8698f, 0.8313f, 0.7908f, 0.7492f,
    0.7074f, 0.6660f, 0.6257f, 0.5870f, 0.5501f, 0.5153f, 0.4829f, 0.4529f, 0.4255f, 0.4005f,
    0.3781f, 0.3571f, 0.3366f, 0.3167f, 0.2975f, 0.2791f, 0.2614f, 0.2446f, 0.2287f, 0.2136f,
    0.1994f, 0.1860f, 0.1736f, 0.1619f, 0.1510f, 0.1409f, 0.1316f, 0.1229f, 0.1149f, 0.1075f,
    0.1007f, 0.0944f, 0.0885f, 0.0830f, 0.0778f, 0.0730f, 0.0685f, 0.0643f, 0.0603f, 0.0566f,
    0.0531f, 0.0499f, 0.0468f, 0.0440f, 0.0413f, 0.0388f, 0.0364f, 0.0342f, 0.0322f, 0.0302f,
    0.0284f, 0.0267f, 0.0251f, 0.0236f, 0.0222f, 0.0209f, 0.0196f, 0.0185f, 0.0174f, 0.0164f,
    0.0154f, 0.0145f, 0.0137f, 0.0129f, 0.0121f, 0.0114f, 0.0107f, 0.0101f, 0.0095f, 0.008941004f,
};
// clang-format on

/// Radii are shares of the image's.
struct RoundBeam {
    // Refers to one of the namespace-scope tables above. They live as long as the program, so a
    // returned RoundBeam can be copied freely without copying 80 floats.
    const RadialProfile& Profile;
    // Together with `EdgeWidth` this makes 1, so the fade reaches zero just at the image's rim.
    float EdgeStart; ///< Where the beam image starts to fade out.
    float EdgeWidth;
    // Must stay the reciprocal of the type's `SpillFactor` in BeamPhotometry.cpp. For Par, 1 /
    // 2.2857144 = 0.4375; if only one of them changes, the beam inside the spill image no longer
    // has the size of the beam image.
    float SpillStart = 0; ///< Where the profile ends in the spill image. 0 when the two images are the same.
    float SpillSpan = 0;
    float TailDrop = 0; ///< From the profile's last value to that at the spill angle.
};

// The ring, strip and rectangular types borrow the curve of their round relative. Types without a
// radial curve give an empty result, so the caller has to handle floods and projectors first.
std::optional<RoundBeam> FindRoundBeam(ApertureTypes type) {
    using enum ApertureTypes;
    switch (type) {
    case Spot: return RoundBeam{SpotProfile, 0.98f, 0.01999998f};
    case PlanoConvex:
        return RoundBeam{PlanoConvexProfile, 0.941243f, 0.058757007f, 0.8325494f, 0.1674506f, 0.0014250022f};
    case Fresnel:
    case RingFresnel: return RoundBeam{FresnelProfile, 0.75f, 0.25f, 0.56589144f, 0.43410856f, 0.015279691f};
    case Par: return RoundBeam{ParProfile, 0.85714287f, 0.14285713f, 0.4375f, 0.5625f, 0.014926311f};
    case Wash:
    case RectangularWash:
    case RingWash:
    case Strip: return RoundBeam{WashProfile, 0.8688524f, 0.13114762f, 0.7176471f, 0.28235292f, 0.01919993f};
    case Beam: return RoundBeam{BeamProfile, 0.8378378f, 0.16216218f, 0.90243906f, 0.09756094f, 0.003941004f};
    default: return std::nullopt;
    }
}

// Falls linearly from 1 at `start` to 0 at `start + width`, and is clamped outside. With start
// 0.75 and width 0.25, position 0.875 gives 0.5. `width` must not be 0.
float FadeOut(float position, float start, float width) {
    return std::clamp(1 - (position - start) / width, 0.0f, 1.0f);
}

// Interpolates linearly between neighbouring samples. `share` has to be within 0 to 1, as a
// negative position can't be converted to an index.
template <std::size_t Count>
float SampleProfile(const std::array<float, Count>& profile, float share) {
    // With 80 samples, a share of 0.5 gives position 39.5, halfway between samples 39 and 40.
    const float position = share * (Count - 1);
    // Stopping at the last but one sample keeps `index + 1` inside the array. A share of 1 then
    // gives index 78 and weight 1, which is exactly the last sample.
    const auto index = std::min(static_cast<std::size_t>(position), Count - 2);
    return std::lerp(profile[index], profile[index + 1], position - static_cast<float>(index));
}

float GetRoundIntensity(const RoundBeam& beam, float radius, bool spill) {
    // Spot has no spill start and uses its beam image for both. This test also keeps the division
    // below from getting a zero divisor.
    if (!spill || beam.SpillStart == 0)
        return SampleProfile(beam.Profile, radius) * FadeOut(radius, beam.EdgeStart, beam.EdgeWidth);
    // The spill image spans a wider cone, so the whole curve is squeezed into its inner part. It
    // is not faded at the edge here, because the tail carries on from its last sample.
    if (radius <= beam.SpillStart)
        return SampleProfile(beam.Profile, radius / beam.SpillStart);
    // Runs from 0 at the end of the curve to 1 at the rim. At 0 the tail equals the last sample,
    // so there is no visible step, and the squared factor brings it to 0 at 1. For Par at radius
    // 0.71875, `along` is 0.5 and the result is 0.25 * (0.0349 - 0.0075), about 0.0069.
    const float along = (radius - beam.SpillStart) / beam.SpillSpan;
    return (1 - along) * (1 - along) * (beam.Profile.back() - beam.TailDrop * along);
}

constexpr std::size_t FloodTableSize = 40;

/// By row, then column.
using FloodTable = std::array<std::array<float, FloodTableSize>, FloodTableSize>;

/// The pool of a trough reflector: broad across the lamp, and brightest in `peakRow`. `tightness` shrinks it.
FloodTable MakeFloodTable(float peak, float peakRow, float tightness) {
    // Table entries on the border keep this value; the fades in GetFloodIntensity take the image
    // itself down to 0.
    constexpr float Floor = 0.001f;
    constexpr float Last = FloodTableSize - 1;
    constexpr float PeakColumn = 19;
    // Is 1 at `center` and 0 at both ends of the table. `center` must lie below `Last`, or the
    // division there would be 0 / 0.
    const auto falloff = [&](std::size_t index, float center) {
        const float offset = static_cast<float>(index) - center;
        // Each side is scaled by its own length, so an off-centre peak still reaches both borders.
        // For center 18, index 9 gives -9 / 18 = -0.5 and index 39 gives 21 / 21 = 1. With
        // tightness 2.2, index 9 yields 0.75 to the power 2.2, about 0.53.
        const float reach = offset / (offset < 0 ? center : Last - center);
        // The lower bound keeps rounding from handing std::pow a negative base, which would give
        // NaN for a fractional exponent.
        return std::pow(std::max(1 - reach * reach, 0.0f), tightness);
    };

    FloodTable table;
    for (std::size_t row = 0; row < FloodTableSize; ++row) {
        for (std::size_t column = 0; column < FloodTableSize; ++column)
            table[row][column] = Floor + (peak - Floor) * falloff(row, peakRow) * falloff(column, PeakColumn);
    }
    return table;
}

float GetFloodIntensity(const FloodTable& table, float u, float v) {
    // Bilinear sampling: SampleProfile interpolates along two neighbouring rows, and the results
    // are blended by the row fraction. The row is limited like the index there, so v = 1 still has
    // a row below it.
    const float position = v * (FloodTableSize - 1);
    const auto row = std::min(static_cast<std::size_t>(position), FloodTableSize - 2);
    const float intensity =
        std::lerp(SampleProfile(table[row], u), SampleProfile(table[row + 1], u), position - static_cast<float>(row));
    // The fade works on the distance from the centre line, from 0 in the middle to 1 at the
    // border. Rows start fading at 0.6, so v = 0.9 lies at 0.8 and is halved; columns keep full
    // strength up to 0.9.
    return intensity * FadeOut(2 * std::abs(v - 0.5f), 0.6f, 0.39999998f) *
           FadeOut(2 * std::abs(u - 0.5f), 0.9f, 0.100000024f);
}

} // namespace

float GetApertureIntensity(ApertureTypes type, float aspect, bool spill, float u, float v) {
    // Function-local statics are built once, on the first call, and C++ makes that initialization
    // thread-safe. Afterwards they are only read.
    static const FloodTable Flood = MakeFloodTable(0.98f, 18, 2.2f);
    static const FloodTable CycloramaFlood = MakeFloodTable(0.97f, 12, 2.6f);

    if (type == ApertureTypes::Projector)
        return 1;
    // Floods and projectors return before the oval and spill handling, so `aspect` and `spill`
    // have no effect on them.
    if (type == ApertureTypes::Flood || type == ApertureTypes::CycloramaFlood)
        return GetFloodIntensity(type == ApertureTypes::Flood ? Flood : CycloramaFlood, u, v);
    const auto beam = FindRoundBeam(type);
    if (!beam)
        return 0;

    // The longer axis keeps the full image and the shorter one is compressed by scaling its
    // coordinate up. With aspect 0.5, u = 0.75 gives x = 0.25 / 0.5 = 0.5 and thus radius 1, so
    // the oval spans u from 0.25 to 0.75 and the full height.
    float x = u - 0.5f;
    float y = v - 0.5f;
    if (CanBeOval(type) && aspect < 1)
        x /= aspect;
    else if (CanBeOval(type) && aspect > 1)
        y *= aspect;
    const float radius = 2 * std::sqrt(x * x + y * y);
    // Corners lie beyond radius 1 and are held at the rim. Written this way, the comparison also
    // turns a NaN radius into 1.
    return GetRoundIntensity(*beam, radius < 1 ? radius : 1, spill);
}

} // namespace Model::Base
