#pragma once

#include "Core/Vocabulary.h"

#include <array>
#include <vector>

namespace Model::Base {

class LightingFixtureWheel;

/// What the controls of one or more fixtures can do. It is a temporary value, and lasts no longer than the document
/// lock under which it was built.
struct FixtureControlSet {
    /// Both ends are inclusive.
    struct Range {
        float From = 0;
        float To = 0;

        bool operator==(const Range&) const = default;
    };

    /// Ascending, and no two touch.
    using Ranges = std::vector<Range>;

    /// What the values 0 and 1 of two controls stand for on one fixture.
    struct Scaling {
        Range Zoom;       ///< Degrees.
        Range StrobeRate; ///< Hertz.
    };

    struct Axis {
        std::uint8_t Index = 0;
        bool Present = false;
        bool Endless = false;

        bool operator==(const Axis&) const = default;
    };

    using Axes = std::vector<Axis>;

    struct Wheel {
        LightingFixtureWheel* Source = nullptr;
        std::int16_t Index = 0;
        String Key; ///< Tells wheels apart. A null key equals no other.
    };

    Ranges MasterIntensity;
    Ranges Intensity;
    std::array<Ranges, 8> Leds;
    Axes PanAxes;
    Axes TiltAxes;
    Ranges Blinder;
    Ranges Shutter; ///< Strobe rates in hertz, `CellState::ShutterOpen` and `CellState::ShutterClosed`.
    Ranges Iris;
    Ranges Zoom; ///< Degrees.
    Ranges Focus;
    Ranges Frost;

    /// Set by light sources of kind 4, of kind 2 or 3, and of kind 2.
    std::array<bool, 3> LightKindFlags{};

    float MaxBladeEdge = 0;
    float MaxBladeInsertion = 0;
    bool HasFraming = false;
    bool HasBladeAngle = false;
    Ranges FramingRotation; ///< Degrees.
    Ranges GoboRotation;    ///< Degrees.
    bool HasFixedAsymmetricBeam = false;

    std::array<Ranges, 5> ColorFlags; ///< Cyan, magenta, yellow, warm and cold.
    std::vector<Wheel> Wheels;
    std::array<Ranges, 4> Motion; ///< Along x, y and z, and the rotation.
    Ranges Water;

    void Clear() { *this = {}; }

    /// Joins the range with those that it overlaps or touches.
    static void AddRange(Ranges& ranges, Range range);

    /// Joins the axis with the one of its index.
    static void AddAxis(Axes& axes, const Axis& axis);

    /// Does nothing when the key is there already.
    void AddWheel(const Wheel& wheel);

    void Merge(const FixtureControlSet& other);
};

} // namespace Model::Base
