#pragma once

#include "Model/RealTime/AxisComponents.h"
#include "Model/RealTime/CellComponents.h"
#include "Model/RealTime/WheelComponents.h"

#include <span>

namespace Model::RealTime {

/// Everything that moves in one fixture. `Mechanical` guards it, and always passes the parameters of `Initialize`.
class MechanicalComponents {
public:
    MechanicalComponents();

    std::span<const CellComponents> GetCells() const { return m_cells; }
    std::span<const WheelComponents> GetWheels() const { return m_wheels; }
    std::span<const AxisComponents> GetAxes() const { return m_axes; }

    /// The component whose target a code sets, or null. `index` counts cells, wheels, axes, blades or generic channels
    /// from 0; of two emitters or layers this is the first.
    const MechanicalComponent* Find(Control code, std::size_t index = 0) const;

    /// Takes the counts and speeds from the parameters. Values, targets and modes stay.
    void Initialize(const MechanicalParameters& parameters);

    /// Puts everything at home and at rest.
    void Reset(const MechanicalParameters& parameters);

    /// Makes the random strobes of the present cells repeatable.
    void SeedStrobes(std::uint32_t seed);

    ControlResult Apply(const MechanicalCommand& command, float value, const MechanicalParameters& parameters,
                        MechanicalStep& step);

    /// Unlatches what the command reaches.
    void Release(const MechanicalCommand& command, const MechanicalParameters& parameters, MechanicalStep& step);

    void Advance(MechanicalStep& step);

    /// There is a colorimetry for each of the parameters' emitters.
    void Evaluate(const MechanicalParameters& parameters, std::span<const Ref<MechanicalColorimetry>> colorimetries,
                  bool invertColorMix, MechanicalState& state) const;

private:
    static constexpr std::size_t SingleCount = 18;

    /// The components of one blade, in the order of their codes.
    using Blade = std::array<MechanicalComponent, 4>;

    MechanicalComponent* FindSingle(Control code);

    std::vector<CellComponents> m_cells;
    std::vector<WheelComponents> m_wheels;
    std::vector<AxisComponents> m_axes;
    std::vector<MechanicalComponent> m_genericChannels;
    std::array<MechanicalComponent, SingleCount> m_singles;
    std::array<Blade, MechanicalState::BladeCount> m_blades;
    std::uint32_t m_strobePhase;

    // Whether a group may be away from its targets or spinning: from the command that reaches it until an advance
    // finds all of it at rest. An advance passes the others by, as most of a fixture stands still most of the time.
    // The cells follow their own emitters.
    bool m_wheelsMoving = true;
    bool m_axesMoving = true;
    bool m_genericChannelsMoving = true;
    bool m_singlesMoving = true;
    bool m_bladesMoving = true;

    /// The blades' outputs of the last evaluation, which stand until the blades move, and the direct flag that they
    /// were worked out with; none when they must be worked out again. Evaluations run under the fixture's lock.
    mutable std::array<MechanicalState::BladeState, MechanicalState::BladeCount> m_bladeStates;
    mutable std::optional<bool> m_bladeStatesDirect;
};

} // namespace Model::RealTime
