/*
 * Converts colours between spaces, mostly by way of XYZ: matrices lead from there to linear sRGB,
 * AP0, AP1 and cone responses, and the sRGB curve is applied last when encoding and undone first
 * when decoding. A colour is a row vector on the left of its matrix, which is why the
 * column-vector matrices are transposed. HSV and HSL are worked out directly in RGB, and colour
 * temperature comes from a table search.
 */
#include "Core/Types/ColorSpaces.h"

#include "Core/Types/XyyColor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace Core::Types {

using Composite::Matrix3f;
using Composite::Vector2f;
using Composite::Vector3f;

namespace {

// The standards write their matrices for column vectors.
constexpr Matrix3f LinearSrgbFromXyz =
    Matrix3f({3.2406f, -1.5372f, -0.4986f}, {-0.9689f, 1.8758f, 0.0415f}, {0.0557f, -0.2040f, 1.0570f}).Transposed();
constexpr Matrix3f XyzFromLinearSrgb =
    Matrix3f({0.4124f, 0.3576f, 0.1805f}, {0.2126f, 0.7152f, 0.0722f}, {0.0193f, 0.1192f, 0.9505f}).Transposed();
constexpr Matrix3f Ap1FromXyz = Matrix3f({1.6410234f, -0.3248033f, -0.2364247f}, {-0.6636629f, 1.6153316f, 0.0167563f},
                                         {0.0117219f, -0.0082844f, 0.9883949f})
                                    .Transposed();
constexpr Matrix3f Ap0FromXyz =
    Matrix3f({1.0498110f, 0, -0.0000975f}, {-0.4959030f, 1.3733131f, 0.0982400f}, {0, 0, 0.9912520f}).Transposed();
// The Bradford cone responses. XyzFromCones is the inverse, so the two must change together.
constexpr Matrix3f ConesFromXyz =
    Matrix3f({0.8951f, 0.2664f, -0.1614f}, {-0.7502f, 1.7135f, 0.0367f}, {0.0389f, -0.0685f, 1.0296f}).Transposed();
constexpr Matrix3f XyzFromCones = Matrix3f({0.9869929f, -0.1470543f, 0.1599627f}, {0.4323053f, 0.5183603f, 0.0492912f},
                                           {-0.0085287f, 0.0400428f, 0.9684867f})
                                      .Transposed();

// Not transposed: the look of every show depends on the tint that this gives.
constexpr Matrix3f RrtSaturation({0.9708890f, 0.0269633f, 0.0021476f}, {0.0108892f, 0.9869630f, 0.0021476f},
                                 {0.0108892f, 0.0269633f, 0.9621475f});

/// A line of equal colour temperature in the CIE 1960 diagram, through the Planckian locus at (U, V).
struct IsotemperatureLine {
    // One million divided by the temperature in kelvin: 100 means 10,000 K, and 0 stands for
    // infinite heat.
    double PerMegakelvin;
    double U;
    double V;
    double Slope;
};

// Must stay sorted from hot to cool, because the search compares neighbours. The last entry, 600,
// sets the lower limit of about 1667 K.
constexpr std::array<IsotemperatureLine, 31> RobertsonLines{{
    {0, 0.18006, 0.26352, -0.24341},   {10, 0.18066, 0.26589, -0.25479},  {20, 0.18133, 0.26846, -0.26876},
    {30, 0.18208, 0.27119, -0.28539},  {40, 0.18293, 0.27407, -0.30470},  {50, 0.18388, 0.27709, -0.32675},
    {60, 0.18494, 0.28021, -0.35156},  {70, 0.18611, 0.28342, -0.37915},  {80, 0.18740, 0.28668, -0.40955},
    {90, 0.18880, 0.28997, -0.44278},  {100, 0.19032, 0.29326, -0.47888}, {125, 0.19462, 0.30141, -0.58204},
    {150, 0.19962, 0.30921, -0.70471}, {175, 0.20525, 0.31647, -0.84901}, {200, 0.21142, 0.32312, -1.0182},
    {225, 0.21807, 0.32909, -1.2168},  {250, 0.22511, 0.33439, -1.4512},  {275, 0.23247, 0.33904, -1.7298},
    {300, 0.24010, 0.34308, -2.0637},  {325, 0.24792, 0.34655, -2.4681},  {350, 0.25591, 0.34951, -2.9641},
    {375, 0.26400, 0.35200, -3.5814},  {400, 0.27218, 0.35407, -4.3633},  {425, 0.28039, 0.35577, -5.3762},
    {450, 0.28863, 0.35714, -6.7262},  {475, 0.29685, 0.35823, -8.5955},  {500, 0.30505, 0.35907, -11.324},
    {525, 0.31320, 0.35968, -15.628},  {550, 0.32129, 0.36011, -23.325},  {575, 0.32931, 0.36038, -40.770},
    {600, 0.33724, 0.36051, -116.45},
}};

Vector3f ClipToUnitCube(const Vector3f& rgb) {
    return Min(Max(rgb, {0, 0, 0}), {1, 1, 1});
}

Vector3f ChromaticityToXyz(float x, float y) {
    return XyyColor{x, y, 1}.ToXyz();
}

// One channel of the hue circle, with turn in whole circles: it climbs for a sixth, stays high
// until a half, falls until two thirds and then stays low. Only one turn is added or removed,
// which is enough for a hue of 0 to 360 shifted by a third.
float HslChannel(float low, float high, float turn) {
    if (turn < 0)
        turn += 1;
    else if (turn > 1)
        turn -= 1;

    if (turn < 1.0f / 6)
        return low + (high - low) * 6 * turn;
    if (turn < 0.5f)
        return high;
    if (turn < 2.0f / 3)
        return low + (high - low) * (2.0f / 3 - turn) * 6;
    return low;
}

// Undoes the cube root of L*a*b*, with a straight line for dark values. Both pieces give 216/24389
// at the knee, so there is no jump.
float ExpandLabChannel(float compressed) {
    constexpr float Knee = 6.0f / 29;
    return compressed > Knee ? compressed * compressed * compressed : 3 * Knee * Knee * (compressed - 4.0f / 29);
}

} // namespace

// Each 60 degrees of hue has its own order of the high, middle and low channels. Hue 90 at full
// saturation and value has chroma 1, low 0 and middle 0.5, which gives (0.5, 1, 0). A hue of 360
// reaches the last case with middle equal to low, and so matches hue 0.
Vector3f HsvToRgb(float hue, float saturation, float value) {
    const float chroma = saturation * value;
    const float low = value - chroma;
    const float middle = chroma * (1 - std::abs(std::fmod(hue / 60, 2.0f) - 1)) + low;
    if (hue < 60)
        return {value, middle, low};
    if (hue < 120)
        return {middle, value, low};
    if (hue < 180)
        return {low, value, middle};
    if (hue < 240)
        return {low, middle, value};
    if (hue < 300)
        return {middle, low, value};
    return {value, low, middle};
}

Vector3f HslToRgb(float hue, float saturation, float lightness) {
    const float high =
        lightness < 0.5f ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    // Lightness is the mean of the high and low channels, so low follows from the other two.
    const float low = 2 * lightness - high;
    const float turn = hue / 360;
    return {HslChannel(low, high, turn + 1.0f / 3), HslChannel(low, high, turn),
            HslChannel(low, high, turn - 1.0f / 3)};
}

float SrgbToLinear(float encoded) {
    // The linear piece also takes negative input, so pow never sees a negative base. LinearToSrgb
    // relies on the same split.
    return encoded <= 0.04045f ? encoded / 12.92f : std::pow((encoded + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float linear) {
    return linear <= 0.0031308f ? 12.92f * linear : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
}

Vector3f SrgbToLinear(const Vector3f& encoded) {
    return {SrgbToLinear(encoded.x), SrgbToLinear(encoded.y), SrgbToLinear(encoded.z)};
}

Vector3f LinearToSrgb(const Vector3f& linear) {
    return {LinearToSrgb(linear.x), LinearToSrgb(linear.y), LinearToSrgb(linear.z)};
}

Vector3f XyzToSrgb(const Vector3f& xyz) {
    return LinearToSrgb(ClipToUnitCube(xyz * LinearSrgbFromXyz));
}

Vector3f XyzToSrgbNormalized(const Vector3f& xyz) {
    // Negative channels go first, but those above 1 stay, so the scaling keeps their ratios:
    // linear (2, 1, -0.5) becomes (1, 0.5, 0) before encoding.
    return LinearToSrgb(AtFullBrightness(Max(xyz * LinearSrgbFromXyz, {0, 0, 0})));
}

Vector3f SrgbToXyz(const Vector3f& encoded) {
    return SrgbToLinear(encoded) * XyzFromLinearSrgb;
}

Vector3f XyToLinearRgbNormalized(float x, float y) {
    // Unlike XyzToSrgbNormalized, this cuts channels above 1 before scaling: (2, 1, -0.5) becomes
    // (1, 1, 0).
    return AtFullBrightness(ClipToUnitCube(ChromaticityToXyz(x, y) * LinearSrgbFromXyz));
}

Vector3f ConvertXyToAcesRgb(float x, float y) {
    return AtFullBrightness(XyzToAces(ChromaticityToXyz(x, y)));
}

Vector3f XyzToAces(const Vector3f& xyz) {
    return xyz * Ap0FromXyz;
}

Vector3f XyzToAcesCg(const Vector3f& xyz) {
    return xyz * Ap1FromXyz;
}

Vector3f AcesCgToXyz(const Vector3f& acesCg) {
    // Inverted once, on the first call; the language makes that initialisation thread-safe.
    static const Matrix3f xyzFromAp1 = Ap1FromXyz.Inverted();
    return acesCg * xyzFromAp1;
}

Vector3f AcesRrtSaturation(const Vector3f& acesCg) {
    return acesCg * RrtSaturation;
}

Vector3f LabToXyz(float lightness, float a, float b) {
    // Lightness 100 gives 116 / 116 = 1, so with a and b at 0 the result is the D65 white itself.
    const float y = (lightness + 16) / 116;
    return D65White * Vector3f(ExpandLabChannel(y + a / 500), ExpandLabChannel(y), ExpandLabChannel(y - b / 200));
}

Matrix3f BradfordAdaptationMatrix(const Vector3f& sourceWhite, const Vector3f& destinationWhite) {
    // The ratio of the two whites in cone space. Applied between the conversions to cones and
    // back, it carries the source white to the destination white. No cone response of the source
    // white may be 0.
    const Vector3f gains = (destinationWhite * ConesFromXyz) / (sourceWhite * ConesFromXyz);
    return ConesFromXyz * Matrix3f::Scaling(gains) * XyzFromCones;
}

RgbXyzMatrices RgbXyzMatricesFromPrimaries(Vector2f red, Vector2f green, Vector2f blue, const Vector3f& white) {
    const Matrix3f primaries(ChromaticityToXyz(red.x, red.y), ChromaticityToXyz(green.x, green.y),
                             ChromaticityToXyz(blue.x, blue.y));
    // Solves for how much of each primary adds up to the white, then scales the rows by those
    // amounts. The primaries must not lie on one line, since Inverted returns a singular matrix
    // unchanged.
    const Matrix3f rgbToXyz = Matrix3f::Scaling(white * primaries.Inverted()) * primaries;
    return {rgbToXyz, rgbToXyz.Inverted()};
}

// Robertson's method: interpolate between the two isotemperature lines that the colour lies between.
std::optional<float> XyzToColorTemperature(const Vector3f& xyz) {
    // Keeps black from reaching the divisions by weight below.
    if (xyz.MaxComponent() < 1e-20f)
        return std::nullopt;

    const double weight = xyz.x + 15.0 * xyz.y + 3.0 * xyz.z;
    const double u = 4.0 * xyz.x / weight;
    const double v = 6.0 * xyz.y / weight;
    // The signed distance from the line, positive above it. A change of sign between neighbours
    // means that the colour lies between them.
    const auto distanceTo = [&](const IsotemperatureLine& line) {
        return ((v - line.V) - line.Slope * (u - line.U)) / std::sqrt(1 + line.Slope * line.Slope);
    };

    // Compares only the signs, so it finds the first neighbouring pair on opposite sides of the
    // colour.
    const auto hotter = std::ranges::adjacent_find(
        RobertsonLines, std::not_equal_to{}, [&](const IsotemperatureLine& line) { return distanceTo(line) < 0; });
    if (hotter == RobertsonLines.end())
        return std::nullopt;

    const auto cooler = std::next(hotter);
    const double share = distanceTo(*hotter) / (distanceTo(*hotter) - distanceTo(*cooler));
    return static_cast<float>(1e6 / std::lerp(hotter->PerMegakelvin, cooler->PerMegakelvin, share));
}

} // namespace Core::Types
