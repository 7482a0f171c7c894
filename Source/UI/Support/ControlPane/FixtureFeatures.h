#pragma once

#include "Model/Base/Fixtures/Fixture.h"
#include "Model/RealTime/MechanicalColorimetry.h"

namespace Model::Base {
class LightingFixture;
}

namespace UI::Support {

/// What the control pane can drive on the fixtures of one type in one set of modes. It refers to no fixture and never
/// changes. Making and matching need the document lock.
struct FixtureFeatures {
    /// Cells or axes, as the indices from 0 that go with a `FixtureFeature`. Each occurs once.
    using Cells = std::vector<std::uint16_t>;

    struct LightSource {
        Model::RealTime::MechanicalParameters::EmitterParameters Emitter;
        Ref<Model::RealTime::MechanicalColorimetry> Colorimetry; ///< May be null.

        // The first of these that is not empty says how the source is driven.
        Cells DimmerCells;
        Cells EmitterCells; ///< With a channel for a red, green or blue LED.
        Cells DirectCells;  ///< With channels for other LEDs only.
        Cells RgbCells;
        Cells HsiCells;
        Cells TemperatureCells;

        // Whether a master intensity goes with all of the emitter and direct cells, and with all of the RGB cells.
        bool EmitterIntensity = false;
        bool RgbIntensity = false;

        float TemperatureMinimum = 0; ///< Kelvin. The range always includes 0.
        float TemperatureMaximum = 0;

        Cells ShutterCells;
        float StrobeMinimum = 0; ///< Hertz.
        float StrobeMaximum = 0;

        bool FilamentAngle = false;
        bool Zoom = false;
        bool ZoomChannel = false;
        bool Segment = false;
        bool Scale = false;
        bool Keystone = false;

        /// The features of the fitted LEDs, in the order of the emitter's slots.
        std::vector<Model::Base::FixtureFeature> GetEmitterFeatures() const;
    };

    struct Wheel {
        bool OtherGobos = false; ///< It holds a gobo that is no animation disc.
        bool OnlyAnimationDiscs = false;
    };

    /// What tells two fixtures apart, beside their modes.
    struct Identity {
        Model::Base::FixtureKinds Kind{};
        Uuid LibraryIdentifier{};
        std::uint32_t LibraryRevision = 0;
        std::uint32_t LibrarySchemeRevision = 0;
        bool Barndoors = false;
        bool IrisAccessory = false;
        bool GoboSlot = false; ///< A gobo stands in the slot.
        bool ManuallyFocusable = false;
        bool TwoEdgeBlades = false;     ///< A blade is set by the insertions of its two ends.
        bool CenterPivotBlades = false; ///< A blade turns about the middle of the beam.

        static Identity Of(const Model::Base::Fixture& fixture);
        bool operator==(const Identity&) const = default;
    };

    explicit FixtureFeatures(const Model::Base::Fixture& fixture);

    bool Matches(const Model::Base::Fixture& fixture) const;

    Identity Type;
    std::vector<Uuid> ModeIdentifiers; ///< One for each controller; nil without an active mode.

    bool Blinder = false;
    std::vector<LightSource> LightSources;
    std::vector<Wheel> Wheels;
    std::array<bool, 5> ColorFlags{}; ///< Cyan, magenta, yellow, CTO and CTB.

    bool FramingShutters = false;
    bool FramingBlades = false; ///< Channels drive them.
    bool FramingBladeAngles = false;
    bool FramingRotation = false;
    float FramingRotationMinimum = 0; ///< Degrees. The range always includes 0.
    float FramingRotationMaximum = 0;

    bool Iris = false;
    bool IrisChannel = false;
    bool Focus = false;
    bool FocusChannel = false;
    bool Frost = false;

    std::array<Cells, 3> AxisCells; ///< Pan, tilt and pitch, each ascending.
    std::array<bool, 3> Motion{};   ///< Along x, y and z.
    bool Rotation = false;
    bool Pump = false;

private:
    class Commands;

    void AnalyseLighting(const Model::Base::LightingFixture& fixture, const Commands& commands);
    void AnalyseFraming(const Model::Base::LightingFixture& fixture, const Commands& commands);
    void AnalyseMotion(const Commands& commands);
    LightSource& AddLightSource(const Model::Base::Fixture& fixture, const Cells& cells, const Commands& commands);
};

} // namespace UI::Support
