#pragma once

#include "UI/Support/ControlPane/Wells/Well.h"
#include "UI/Support/Widgets/GxUiSlider.h"

namespace UI::Support {

/// A well whose sliders make one colour together, which a swatch shows. A move of any of them sends them all, and one
/// without a value counts as 0.
class ControlPane::ColourWell : public Well, private GxUiSliderHandler {
public:
    void Refresh() final;
    void SetEnabled(bool enabled) final;

protected:
    ColourWell(FixtureWindow& window, const char* icon, const String& title);

    GxUiSlider& AddTrack(GxUiSlider::Styles style = GxUiSlider::Styles::Gradient);

    /// Sets the sliders from the fixtures.
    virtual void Read() = 0;

    /// Sets the fixtures from the sliders.
    virtual void Write() = 0;

    /// Colours the sliders' tracks by their values, and gives the colour of the swatch in sRGB.
    virtual Vector3f UpdateColours() = 0;

private:
    class ColourPreviewWindow;

    void OnSliderChanged(GxUiSlider& slider, float value) final;

    ColourPreviewWindow& m_swatch;
    std::vector<GxUiSlider*> m_tracks;
};

/// Hue, saturation and intensity.
class ControlPane::HsiWell final : public ColourWell {
public:
    /// What the fixtures take.
    enum class Modes { Emitters, Rgb, Hsi };

    HsiWell(FixtureWindow& window, const LightSource& source, Modes mode);

private:
    void Read() override;
    void Write() override;
    Vector3f UpdateColours() override;
    const Cells& GetCells() const;

    /// The values of `m_features` for a colour at full intensity.
    std::vector<float> GetLevels(const Vector3f& rgb) const;

    const LightSource& m_source;
    const Modes m_mode;
    const bool m_hasMaster;
    const std::vector<Feature> m_features;
    GxUiSlider& m_hue = AddTrack(GxUiSlider::Styles::Hue);
    GxUiSlider& m_saturation = AddTrack();
    GxUiSlider& m_intensity = AddTrack();
};

/// Colour temperature and intensity.
class ControlPane::CtiWell final : public ColourWell {
public:
    CtiWell(FixtureWindow& window, const LightSource& source);

private:
    void Read() override;
    void Write() override;
    Vector3f UpdateColours() override;

    const Cells& m_cells;
    const SliderRange m_kelvins;
    GxUiSlider& m_temperature = AddTrack();
    GxUiSlider& m_intensity = AddTrack();
};

/// A slider for each emitter.
class ControlPane::DirectWell final : public ColourWell {
public:
    DirectWell(FixtureWindow& window, const LightSource& source);

private:
    void Read() override;
    void Write() override;
    Vector3f UpdateColours() override;

    const LightSource& m_source;
    std::vector<std::pair<Feature, GxUiSlider*>> m_controls; ///< The master intensity, if any, comes last.
};

/// The hue and saturation that cyan, magenta and yellow flags mix.
class ControlPane::CmyFlagWell final : public ColourWell {
public:
    explicit CmyFlagWell(FixtureWindow& window);

private:
    void Read() override;
    void Write() override;
    Vector3f UpdateColours() override;

    GxUiSlider& m_hue = AddTrack(GxUiSlider::Styles::Hue);
    GxUiSlider& m_saturation = AddTrack();
};

/// A flag that corrects the colour temperature.
class ControlPane::CtcFlagWell final : public Well {
public:
    enum class Flags { Orange, Blue };

    CtcFlagWell(FixtureWindow& window, Flags flag);
};

} // namespace UI::Support
