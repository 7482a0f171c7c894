#pragma once

#include "Model/RealTime/ShutterComponent.h"

namespace Model::RealTime {

class MechanicalColorimetry;

/// One of a cell's two emitters: its shutter, and the channels that make its colour in each colour mode.
class EmitterComponents {
public:
    using EmitterParameters = MechanicalParameters::EmitterParameters;

    static bool Handles(Control code);

    ShutterComponent& GetShutter() { return m_shutter; }
    const ShutterComponent& GetShutter() const { return m_shutter; }
    CommandMode GetColorMode() const { return m_colorMode; }

    /// Whether a command has reached a colour channel since the last reset.
    bool IsDriven() const { return m_driven; }

    /// The shutter, the master intensity or the colour channel that a code drives; null for any other code.
    const MechanicalComponent* Find(Control code) const;

    /// The present value of a colour channel or of the master intensity.
    float GetLevel(Control code) const { return Find(code)->Current; }

    /// The same for the master intensity, the intensity and the eight LED levels at once, which every evaluation of a
    /// cell reads.
    void GetIntensityLevels(float& master, float& intensity, std::array<float, 8>& leds) const;

    /// The light in ACEScg, before the shutter. The emitter must be the same from one `Initialize` to the next.
    Vector3f Evaluate(const EmitterParameters& emitter, const MechanicalColorimetry& colorimetry,
                      bool invertColorMix) const;

    /// `lampLag` is the seconds that a level takes from 0 to 1.
    void Initialize(float lampLag, const MechanicalParameters::StrobeLimits& strobeLimits);
    void Reset(CommandMode defaultMode);

    ControlResult Apply(const MechanicalCommand& command, float value, std::uint32_t fixturePhase,
                        MechanicalStep& step);
    void Release(const MechanicalCommand& command, CommandMode defaultMode, MechanicalStep& step);
    void Advance(MechanicalStep& step);

private:
    static constexpr std::size_t ColorChannelCount = 17;

    /// A colour at full master intensity. Mixing one can take hundreds of trials, so it is kept until a channel moves.
    struct MixedColor {
        Vector3f Color;
        bool Inverted;
    };

    MechanicalComponent* FindComponent(Control code) { return const_cast<MechanicalComponent*>(Find(code)); }
    ControlResult SelectColorMode(const MechanicalCommand& command, MechanicalStep& step);

    /// Returns whether the mode changed.
    bool SetColorMode(CommandMode mode, bool latched, MechanicalStep& step);

    ShutterComponent m_shutter;
    MechanicalComponent m_master;
    CommandMode m_colorMode = CommandMode::DirectColor;
    bool m_modeLatched = false;
    bool m_modeChanged = false;
    bool m_driven = false;
    bool m_channelsMoving = false;
    std::uint32_t m_awayChannels = 0; ///< A bit for each colour channel that may stand away from its target.
    mutable std::optional<MixedColor> m_mixed;
    std::array<MechanicalComponent, ColorChannelCount> m_channels;
};

} // namespace Model::RealTime
