/*
 * Turns the positions of a few sliders into one colour for the fixtures, and the fixtures' values
 * back into positions. A refresh runs Read and then UpdateColours; a move by the user runs Write
 * and then UpdateColours, whose result goes to the swatch. The wells differ in what they send:
 * emitter levels, primaries, HSI values, a colour temperature or flags. Light of emitters is added
 * up in ACEScg and converted to sRGB for display, while hue and saturation go through HSV.
 */
#include "UI/Support/ControlPane/Wells/ColourWells.h"

#include "Core/Types/ColorSpaces.h"
#include "Services/Translator.h"
#include "UI/Support/Widgets/GxUiSpace.h"
#include "UI/Support/Widgets/GxUiTheme.h"

#include <cmath>

namespace UI::Support {

using Core::Types::HsvToRgb;
using Core::Types::XyyColor;
using Model::Base::FixtureFeature;

namespace {

constexpr float HueDegrees = 360;
constexpr float GamutWhiteKelvin = 6500;

Color ToColor(const Vector3f& rgb) {
    return Color::FromUnit(rgb.x, rgb.y, rgb.z);
}

float ValueOf(const GxUiSlider& slider) {
    return slider.Value.value_or(0);
}

/// Gives the sliders the components of `values`, or takes the value from them all.
template <typename Vector>
void ShowValues(const std::optional<Vector>& values, std::initializer_list<GxUiSlider*> sliders) {
    // The sliders must be listed in the order of the vector's components. Clamping only affects
    // what is shown; the fixture keeps its value until the next write.
    for (int index = 0; GxUiSlider * slider : sliders)
        slider->Value = values ? std::optional(std::clamp((*values)[index++], 0.0f, 1.0f)) : std::nullopt;
}

/// The hue is a share of the full circle.
Vector3f RgbToHsv(const Vector3f& rgb) {
    const float value = rgb.MaxComponent();
    const float chroma = value - std::min({rgb.x, rgb.y, rgb.z});
    // Grey and black have no hue, and going on would divide by zero.
    if (chroma == 0 || value == 0)
        return {0, 0, value};
    // The full turn is added before the remainder so that hues between magenta and red do not come
    // out negative: (1, 0, 0.5) gives -30, which becomes 330 degrees. For (1, 0.5, 0) the result
    // is 30 degrees, a share of 0.083, at saturation 1.
    const float degrees = value == rgb.x   ? std::fmod(60 * (rgb.y - rgb.z) / chroma + HueDegrees, HueDegrees)
                          : value == rgb.y ? 60 * (rgb.z - rgb.x) / chroma + 120
                                           : 60 * (rgb.x - rgb.y) / chroma + 240;
    return {degrees / HueDegrees, chroma / value, value};
}

/// Runs the saturation's track from white to the pure hue, and gives the colour of the two sliders.
Vector3f ShadeSaturation(const GxUiSlider& hue, GxUiSlider& saturation) {
    saturation.GradientStart = {255, 255, 255};
    saturation.GradientEnd = ToColor(HsvToRgb(ValueOf(hue) * HueDegrees, 1, 1));
    return HsvToRgb(ValueOf(hue) * HueDegrees, ValueOf(saturation), 1);
}

Vector3f GetTemperatureColour(float kelvin) {
    return Core::Types::XyzToSrgb(XyyColor::FromColorTemperature(kelvin).ToXyz());
}

/// Adds up the light of emitters in ACEScg, so that the largest channel of them all at full is 1.
class EmitterMix {
public:
    // Only a view of the slots is kept, so the light source must outlive the mix.
    explicit EmitterMix(const FixtureFeatures::LightSource& source) : m_slots(source.Emitter.Slots) {}

    void Add(FixtureFeature emitter, float level) {
        const Vector3f rgb = Core::Types::XyzToAcesCg(m_slots[emitter - FixtureFeature::Intensity].ToXyz());
        // A strongly coloured emitter can have negative components in ACEScg. They are cut off, or
        // they would take light away from the other emitters.
        const Vector3f colour(std::max(rgb.x, 0.0f), std::max(rgb.y, 0.0f), std::max(rgb.z, 0.0f));
        m_sum += colour * level;
        m_full += colour;
    }

    // The divisor depends on the emitters and not on their levels, so dimming them darkens the
    // result. If the full colours add up to (0.8, 0.6, 0.8) and the levels to (0.4, 0.3, 0), the
    // mix is (0.5, 0.375, 0).
    Vector3f Get() const { return m_full.MaxComponent() > 0 ? m_sum / m_full.MaxComponent() : m_sum; }

private:
    std::span<const XyyColor> m_slots;
    Vector3f m_sum;
    Vector3f m_full;
};

// The order matters: HsiWell::Write pairs these features with the levels by index, and Read takes
// the components by the same positions.
std::vector<FixtureFeature> GetHsiFeatures(const FixtureFeatures::LightSource& source,
                                           ControlPane::HsiWell::Modes mode) {
    using enum FixtureFeature;
    if (mode == ControlPane::HsiWell::Modes::Emitters)
        return source.GetEmitterFeatures();
    if (mode == ControlPane::HsiWell::Modes::Rgb)
        return {Primary1, Primary2, Primary3};
    return {Hue, Saturation, Lightness};
}

} // namespace

class ControlPane::ColourWell::ColourPreviewWindow final : public GxUiWindow {
public:
    explicit ColourPreviewWindow(GxUiWindow* parent) : GxUiWindow(parent) {}

    Color Colour{255, 255, 255};

    void OnPaint(const GxUiDrawContext& context, DrawState state) override {
        const int inset = GetSpace().ToPixels(2);
        // The frame includes its last pixels, hence the -1. With a height of 20 and an inset of 2
        // it covers rows 2 to 17, which leaves two rows free above and below.
        const Rect2i frame(0, inset, GetWidth() - 1, GetHeight() - 1 - inset);
        state.Blend = PrimitiveBuffer::BlendModes::Opaque;
        context.Fill(state, frame, GxUiTheme::SliderTrackBorder);
        context.Fill(state, Inset(frame, 1), Colour);
    }
};

// The derived wells add their tracks after this constructor has run, so the title row with the
// swatch comes first in the layout.
ControlPane::ColourWell::ColourWell(FixtureWindow& window, const char* icon, const String& title)
    : Well(window), m_swatch(AddChild<ColourPreviewWindow>()) {
    AddTitle(icon, title, &m_swatch);
}

GxUiSlider& ControlPane::ColourWell::AddTrack(GxUiSlider::Styles style) {
    // The handler is a private base, so the conversion has to be made here, where it is
    // accessible, and not inside AddChild.
    GxUiSlider& slider = AddChild<GxUiSlider>(static_cast<GxUiSliderHandler&>(*this));
    slider.Style = style;
    GetLayout()->AddWindow(slider);
    return *m_tracks.emplace_back(&slider);
}

// UpdateColours works from the slider positions, so Read has to come first.
void ControlPane::ColourWell::Refresh() {
    Read();
    m_swatch.Colour = ToColor(UpdateColours());
}

void ControlPane::ColourWell::SetEnabled(bool enabled) {
    for (GxUiSlider* slider : m_tracks)
        slider->Enabled = enabled;
}

// The fixtures are not read back here, so the sliders stay where the user put them even if the
// colour sent had to be moved into the gamut.
void ControlPane::ColourWell::OnSliderChanged(GxUiSlider&, float) {
    Write();
    m_swatch.Colour = ToColor(UpdateColours());
}

// In Hsi mode there is never a master, as the lightness already carries the intensity.
ControlPane::HsiWell::HsiWell(FixtureWindow& window, const LightSource& source, Modes mode)
    : ColourWell(window, "Light", Translate("Control", "Light")),
      m_source(source),
      m_mode(mode),
      m_hasMaster(mode == Modes::Emitters ? source.EmitterIntensity : mode == Modes::Rgb && source.RgbIntensity),
      m_features(GetHsiFeatures(source, mode)) {}

const FixtureFeatures::Cells& ControlPane::HsiWell::GetCells() const {
    return m_mode == Modes::Emitters ? m_source.EmitterCells
           : m_mode == Modes::Rgb    ? m_source.RgbCells
                                     : m_source.HsiCells;
}

void ControlPane::HsiWell::Read() {
    // The three components are compared as one value: if two cells differ in intensity alone, the
    // hue and saturation sliders lose their values too. A feature that a fixture does not have
    // reads as 0.
    const auto hsv = Agree<Vector3f>(GetCells(), [this](const Fixture& fixture, std::size_t cell) {
        const auto read = [&](Feature feature) { return fixture.GetMechanicalValue(feature, cell).value_or(0); };
        Vector3f colour;
        if (m_mode == Modes::Emitters) {
            // The mix gives the hue; the intensity is the strongest emitter's level, as that is where a write puts it.
            EmitterMix mix(m_source);
            float strongest = 0;
            for (const Feature emitter : m_features) {
                const float level = read(emitter);
                mix.Add(emitter, level);
                strongest = std::max(strongest, level);
            }
            colour = RgbToHsv(mix.Get());
            colour.z = strongest;
        } else if (m_mode == Modes::Rgb) {
            colour = RgbToHsv({read(m_features[0]), read(m_features[1]), read(m_features[2])});
        } else {
            return Vector3f(read(m_features[0]), read(m_features[1]), read(m_features[2]));
        }

        // The master is applied last, so that a dark fixture keeps its hue.
        colour.z *= m_hasMaster ? read(Feature::MasterIntensity) : 1;
        return colour;
    });
    ShowValues(hsv, {&m_hue, &m_saturation, &m_intensity});
}

std::vector<float> ControlPane::HsiWell::GetLevels(const Vector3f& rgb) const {
    if (m_mode == Modes::Rgb)
        return {rgb.x, rgb.y, rgb.z};

    // The weights start at zero, so without colorimetry every emitter is sent 0.
    Model::RealTime::MechanicalColorimetry::Weights weights{};
    if (const auto& colorimetry = m_source.Colorimetry) {
        // The colour is taken as ACEScg, the space in which EmitterMix adds up the emitters for
        // Read. One that the emitters cannot reach is brought onto their gamut before the weights
        // are solved.
        XyyColor target = XyyColor::FromXyz(Core::Types::AcesCgToXyz(rgb));
        if (!colorimetry->Contains(target.x, target.y))
            target = colorimetry->ProjectOntoGamut(target, GamutWhiteKelvin);
        colorimetry->SolveEmitterWeights(target, m_source.Emitter.LedFlags, weights);
    }
    return {weights.begin(), weights.end()};
}

void ControlPane::HsiWell::Write() {
    const float intensity = ValueOf(m_intensity);
    std::vector<float> levels = {ValueOf(m_hue), ValueOf(m_saturation), intensity};
    if (m_mode != Modes::Hsi) {
        // The colour is worked out at full value and the intensity applied just once, by the
        // master or by the levels. Pure red at 0.5 becomes primaries (1, 0, 0) with a master of
        // 0.5, or (0.5, 0, 0) without one. Doing both would give a quarter of the light.
        levels = GetLevels(HsvToRgb(ValueOf(m_hue) * HueDegrees, ValueOf(m_saturation), 1));
        for (float& level : levels)
            level *= m_hasMaster ? 1 : intensity;
    }
    Drive(GetCells(), [&](ManualChange& change, Fixture& fixture, std::size_t cell) {
        for (std::size_t index = 0; index < m_features.size(); ++index)
            change.Set(fixture, m_features[index], cell, levels[index]);
        if (m_hasMaster)
            change.Set(fixture, Feature::MasterIntensity, cell, intensity);
    });
}

// The intensity track ends in the colour at full intensity, while the swatch shows it at the
// current one.
Vector3f ControlPane::HsiWell::UpdateColours() {
    const Vector3f colour = ShadeSaturation(m_hue, m_saturation);
    m_intensity.GradientEnd = ToColor(colour);
    return colour * ValueOf(m_intensity);
}

ControlPane::CtiWell::CtiWell(FixtureWindow& window, const LightSource& source)
    : ColourWell(window, "Light", Translate("Control", "Light")),
      m_cells(source.TemperatureCells),
      m_kelvins{source.TemperatureMinimum, source.TemperatureMaximum} {
    // The range is fixed for the life of the well, so these two ends are set once, and
    // UpdateColours recolours only the intensity track.
    m_temperature.GradientStart = ToColor(GetTemperatureColour(m_kelvins.Left));
    m_temperature.GradientEnd = ToColor(GetTemperatureColour(m_kelvins.Right));
}

void ControlPane::CtiWell::Read() {
    FeatureReader temperature(Feature::ColorTemperature);
    FeatureReader intensity(Feature::MasterIntensity);
    // Temperature and intensity have to agree as a pair; a difference in either one clears both
    // sliders.
    const auto positions = Agree<std::array<float, 2>>(m_cells, [&](const Fixture& fixture, std::size_t cell) {
        return std::array{m_kelvins.ToPosition(temperature(fixture, cell)), intensity(fixture, cell)};
    });
    ShowValues(positions, {&m_temperature, &m_intensity});
}

void ControlPane::CtiWell::Write() {
    Drive(m_cells, [this](ManualChange& change, Fixture& fixture, std::size_t cell) {
        change.Set(fixture, Feature::ColorTemperature, cell, m_kelvins.ToValue(ValueOf(m_temperature)));
        change.Set(fixture, Feature::MasterIntensity, cell, ValueOf(m_intensity));
    });
}

Vector3f ControlPane::CtiWell::UpdateColours() {
    const Vector3f colour = GetTemperatureColour(m_kelvins.ToValue(ValueOf(m_temperature)));
    m_intensity.GradientEnd = ToColor(colour);
    return colour * ValueOf(m_intensity);
}

ControlPane::DirectWell::DirectWell(FixtureWindow& window, const LightSource& source)
    : ColourWell(window, "Light", Translate("Control", "Light")), m_source(source) {
    // The emitters go in before the master, because UpdateColours stops at the master and needs
    // the whole mix by then.
    for (const Feature emitter : source.GetEmitterFeatures()) {
        GxUiSlider& slider = AddTrack();
        slider.GradientEnd =
            ToColor(Core::Types::XyzToSrgbNormalized(source.Emitter.Slots[emitter - Feature::Intensity].ToXyz()));
        m_controls.emplace_back(emitter, &slider);
    }
    if (source.EmitterIntensity)
        m_controls.emplace_back(Feature::MasterIntensity, &AddTrack());
}

// Each slider is agreed on by itself, so one emitter that differs between fixtures leaves the
// other sliders their values.
void ControlPane::DirectWell::Read() {
    for (const auto& [feature, slider] : m_controls)
        slider->Value = Agree<float>(m_source.DirectCells, FeatureReader(feature));
}

void ControlPane::DirectWell::Write() {
    Drive(m_source.DirectCells, [this](ManualChange& change, Fixture& fixture, std::size_t cell) {
        for (const auto& [feature, slider] : m_controls)
            change.Set(fixture, feature, cell, ValueOf(*slider));
    });
}

Vector3f ControlPane::DirectWell::UpdateColours() {
    const auto toDisplay = [](const Vector3f& rgb) { return Core::Types::XyzToSrgb(Core::Types::AcesCgToXyz(rgb)); };
    EmitterMix mix(m_source);
    for (const auto& [feature, slider] : m_controls) {
        if (feature == Feature::MasterIntensity) {
            // The master's track ends in the current mix at full master, so it changes with every
            // emitter slider.
            slider->GradientEnd = ToColor(toDisplay(mix.Get()));
            return toDisplay(mix.Get() * ValueOf(*slider));
        }
        mix.Add(feature, ValueOf(*slider));
    }
    return toDisplay(mix.Get());
}

ControlPane::CmyFlagWell::CmyFlagWell(FixtureWindow& window)
    : ColourWell(window, "CmyFlag", Translate("Control", "Colour")) {}

void ControlPane::CmyFlagWell::Read() {
    FeatureReader cyan(Feature::CyanFlag);
    FeatureReader magenta(Feature::MagentaFlag);
    FeatureReader yellow(Feature::YellowFlag);
    const auto positions = Agree<std::array<float, 2>>(WholeFixture, [&](const Fixture& fixture, std::size_t) {
        // A flag takes its share out of white, so the colour is 1 minus the flags, and its
        // brightness is dropped. Flags at 0.2, 0.6 and 1 leave (0.8, 0.4, 0), a hue of 30 degrees
        // at saturation 1. Writing that back sends 0, 0.5 and 1, the same hue with the most light.
        const Vector3f hsv = RgbToHsv({1 - cyan(fixture), 1 - magenta(fixture), 1 - yellow(fixture)});
        return std::array{hsv.x, hsv.y};
    });
    ShowValues(positions, {&m_hue, &m_saturation});
}

void ControlPane::CmyFlagWell::Write() {
    const Vector3f rgb = HsvToRgb(ValueOf(m_hue) * HueDegrees, ValueOf(m_saturation), 1);
    Drive(WholeFixture, [&](ManualChange& change, Fixture& fixture, std::size_t) {
        // This counts on the cyan, magenta and yellow flags following one another in the
        // enumeration, in the order of red, green and blue.
        for (int flag = 0; flag < 3; ++flag)
            change.Set(fixture, Feature::CyanFlag + flag, 0, 1 - rgb[flag]);
    });
}

Vector3f ControlPane::CmyFlagWell::UpdateColours() {
    return ShadeSaturation(m_hue, m_saturation);
}

ControlPane::CtcFlagWell::CtcFlagWell(FixtureWindow& window, Flags flag)
    : Well(window, flag == Flags::Orange ? "CtoFlag" : "CtbFlag",
           flag == Flags::Orange ? Translate("Control", "CTO") : Translate("Control", "CTB"),
           {.Drives = flag == Flags::Orange ? Feature::WarmFlag : Feature::ColdFlag}) {}

} // namespace UI::Support
