#pragma once

#include "Model/Base/Fixtures/FixtureControllerMode.h"

namespace Tools::Fixtures {

/// Writes a DMX mode a channel at a time. Each call takes the offset that `Channels.h` gives the channel, and asserts
/// that it is the next. Wheels count from 1.
class ModeBuilder {
public:
    using Control = Model::RealTime::Control;
    using String = Core::Types::String;

    /// The channels drive all of the cells, unless they say otherwise.
    explicit ModeBuilder(const String& name, std::uint16_t cellCount = 1) : m_name(name), m_cellCount(cellCount) {}

    /// Four channels: both axes with 16 bits.
    ModeBuilder& PanAndTilt(std::size_t channel);

    /// A control that runs from `from` to `to` over the whole channel.
    ModeBuilder& Fader(std::size_t channel, const String& name, Control control, float from = 0, float to = 1);

    /// A channel of a fixture that is no light, which drives the generic control of the same number.
    ModeBuilder& Generic(std::size_t channel, const String& name);

    /// Four channels: red, green, blue and white, for the cells from `firstCell` to `lastCell`.
    ModeBuilder& Rgbw(std::size_t channel, std::uint16_t firstCell, std::uint16_t lastCell);

    ModeBuilder& Shutter(std::size_t channel);
    ModeBuilder& StrobeEffect(std::size_t channel);

    /// Selects one of at most eight slots, or spins the wheel.
    ModeBuilder& Wheel(std::size_t channel, const String& name, std::uint16_t wheel, std::size_t slotCount);

    /// Indexes or spins what the wheel has in the beam.
    ModeBuilder& Rotation(std::size_t channel, const String& name, std::uint16_t wheel);

    /// Winds the first wheel from its first frame to its last.
    ModeBuilder& Scroll(std::size_t channel, std::size_t frameCount);

    /// Nine channels: the insertion and the angle of each blade, and the rotation of all four.
    ModeBuilder& Framing(std::size_t channel);

    Model::Base::FixtureControllerMode Finish(const Core::Types::Uuid& libraryIdentifier) const;

private:
    using Commands = std::vector<Model::Base::FixtureControllerCommand>;

    ModeBuilder& Add(std::size_t channel, const String& name, Commands commands);

    String m_name;
    std::uint16_t m_cellCount;
    std::vector<Model::Base::FixtureControllerParameter> m_parameters;
};

} // namespace Tools::Fixtures
