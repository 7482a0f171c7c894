/*
 * Turns the frame's light into display colours in two draws. `Adapt` keeps one texel of luminance
 * that follows the bloom's thumbnail over time, and `Expose` draws the target from the light, the
 * bloom and that texel. They meet in `m_adaptation[0]` and `m_isAdapted`, so `Adapt` has to come
 * before a frame's first `Expose`.
 */
#include "Gx/Frame/Passes/ExposurePass.h"

#include "Core/Types/ColorSpaces.h"
#include "Core/Types/XyyColor.h"
#include "Gx/Frame/Passes/BloomPass.h"
#include <cmath>

namespace UI::Gx {

namespace {

/// As in "Frame/PostExposureFS".
struct ExposureConstants {
    Matrix4f ToCurveSpace;
    Matrix4f ToDisplay;
    float Gain;
    float HueClamp;
    float BloomAmount;
    std::uint32_t IsAutomatic;
    std::array<float, 2> TileOrigin;
    std::array<float, 2> FrameSize;
};

template <typename Conversion>
Matrix4f MatrixOf(Conversion convert) {
    // The images of the three axes define the whole matrix only if `convert` is linear, without an
    // offset or a curve. Vectors stand on the left, so products of these matrices apply from left
    // to right.
    return Matrix4f::FromAxes(convert(Vector3f(1, 0, 0)), convert(Vector3f(0, 1, 0)), convert(Vector3f(0, 0, 1)));
}

/// From ACEScg to ACEScg.
Matrix4f GetWhiteBalance(float kelvin) {
    using namespace Core::Types;
    constexpr float NeutralKelvin = 6500;
    const auto white = [](float temperature) { return XyyColor::FromColorTemperature(temperature).ToXyz(); };
    // At 6500 K both whites are equal, and the balance is the identity but for rounding.
    const auto bradford = BradfordAdaptationMatrix(white(kelvin), white(NeutralKelvin));
    const Matrix4f fromXyz = MatrixOf(XyzToAcesCg);
    return fromXyz.Inverted() * MatrixOf([&](const Vector3f& xyz) { return xyz * bradford; }) * fromXyz;
}

ExposureConstants GetExposureConstants(const CameraParameters& camera, bool isAutomatic,
                                       const Support::PixelRectangle& frame) {
    using namespace Core::Types;
    const Matrix4f fromDisplay = MatrixOf([](const Vector3f& rgb) { return XyzToAcesCg(SrgbToXyz(rgb)); });

    // The tone curve bends each channel, in the display's space or in the wider one of the light.
    const Matrix4f fromCurveSpace =
        camera.ClampToSRgb ? fromDisplay : Matrix4f::Scaling(Vector3f(1, 1, 1) * fromDisplay);
    // Either way (1, 1, 1) in the curve's space lands on the display's white, and with
    // `ClampToSRgb` `ToDisplay` comes down to the identity. The gain counts in stops: 1 doubles
    // the light, -2 quarters it. A tile that starts 512 texels into the frame has a `Left` of
    // -512, hence the minus signs.
    return {.ToCurveSpace = GetWhiteBalance(camera.WhiteBalance) * fromCurveSpace.Inverted(),
            .ToDisplay = fromCurveSpace * fromDisplay.Inverted(),
            .Gain = std::exp2(std::clamp(camera.ExposureAdjustment, -30.0f, 30.0f)),
            .HueClamp = std::clamp(camera.HueClamp, 0.0f, 1.0f),
            .BloomAmount = std::clamp(camera.BloomAmount, 0.0f, 1.0f),
            .IsAutomatic = isAutomatic,
            .TileOrigin = {static_cast<float>(-frame.Left), static_cast<float>(-frame.Top)},
            .FrameSize = {static_cast<float>(frame.Width), static_cast<float>(frame.Height)}};
}

} // namespace

ExposurePass::ExposurePass(RenderResources& resources)
    : m_adapt(GetScreenProgram(resources, "LuminanceAdaptationFS")),
      m_expose(GetScreenProgram(resources, "PostExposureFS")) {}

void ExposurePass::Record(const LitFrame& frame, const BloomPass& bloom, std::optional<float> seconds,
                          const Texture& target) {
    Adapt(frame, bloom, seconds);
    Expose(frame, bloom, target);
}

void ExposurePass::Adapt(const LitFrame& frame, const BloomPass& bloom, std::optional<float> seconds) {
    // False also when the texels cannot be made. The next adaptation then jumps to its goal
    // instead of easing from a luminance that is out of date.
    m_isAdapted = frame.Camera.AutomaticExposure && RecordAdaptation(frame, bloom, seconds);
}

void ExposurePass::Expose(const LitFrame& frame, const BloomPass& bloom, const Texture& target) const {
    CommandRecorder recorder(frame.Commands, {.Colors = {&target}});
    recorder.SetProgram(m_expose);
    recorder.SetTexture(0, &frame.Light, Samplers::Nearest);
    recorder.SetTexture(1, bloom.GetBloom());
    recorder.SetTexture(2, m_adaptation[0].Get(), Samplers::Nearest);
    recorder.SetConstants(ConstantSlots::Fragment, GetExposureConstants(frame.Camera, m_isAdapted, frame.WholeFrame()));
    recorder.DrawFullScreen();
}

bool ExposurePass::RecordAdaptation(const LitFrame& frame, const BloomPass& bloom, std::optional<float> seconds) {
    // After a second, a twentieth of a change is left.
    constexpr float RatePerSecond = 3;
    for (Ref<Texture>& texel : m_adaptation) {
        if (!frame.Resources.GetRenderer().EnsureTexture(
                texel, {.Format = TextureFormats::R32F, .Width = 1, .Height = 1}, "Adapted Luminance"))
            return false;
    }
    // The last result becomes the input in slot 1, as a draw cannot read the texel that it writes.
    std::swap(m_adaptation[0], m_adaptation[1]);

    // `m_isAdapted` still speaks of the frame before, since `Adapt` assigns it after this returns.
    // A progress of 1 takes the new luminance outright; 0.1 seconds give 1 - exp(-0.3), about
    // 0.26.
    const float progress = m_isAdapted && seconds ? 1 - std::exp(-RatePerSecond * *seconds) : 1;
    CommandRecorder recorder(frame.Commands, {.Colors = {m_adaptation[0].Get()}});
    recorder.SetProgram(m_adapt);
    recorder.SetTexture(0, bloom.GetThumbnail(), Samplers::Nearest);
    recorder.SetTexture(1, m_adaptation[1].Get(), Samplers::Nearest);
    recorder.SetConstants(ConstantSlots::Fragment, Vector4f{progress, 0, 0, 0});
    recorder.DrawFullScreen();
    return true;
}

} // namespace UI::Gx
