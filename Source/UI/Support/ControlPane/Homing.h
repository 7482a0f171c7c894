#pragma once

#include "UI/Support/ControlPane/FixtureWindow.h"
#include "UI/Support/ControlPane/ManualChange.h"

namespace UI::Support {

/// The values that light on, light off, home or home all gives each fixture of a window. Needs the document lock.
class ControlPane::Homing {
public:
    Homing(const FixtureWindow& window, Actions action);

    void Apply(ManualChange& change) const;

private:
    struct Setting {
        Model::Base::FixtureFeature Feature;
        std::size_t Index;
        float Value;
    };

    void Add(Model::Base::FixtureFeature feature, const FixtureFeatures::Cells& cells, float value);
    void AddIf(bool present, Model::Base::FixtureFeature feature, float value, std::size_t index = 0);
    void AddLight(const FixtureFeatures::LightSource& source);
    void AddOptics(const FixtureFeatures::LightSource& source);
    void AddWheels();
    void AddMechanics(const FixtureFeatures& features);

    const FixtureWindow& m_window;
    const bool m_isOff;
    const bool m_isHome;
    std::vector<Setting> m_settings;
};

} // namespace UI::Support
