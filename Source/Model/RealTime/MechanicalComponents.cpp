/*
 * Holds the components of a fixture in groups and routes each command to the group that handles
 * its code. Apply marks the group as moving and sets targets in the range of the command, Advance
 * steps the groups so marked until they rest, and Evaluate writes the current values into a
 * snapshot. The parameters given to these calls must match those of the last Initialize, as they
 * are indexed by the component counts set there. The caller must let one call in at a time,
 * because even Evaluate writes to a cache.
 */
#include "Model/RealTime/MechanicalComponents.h"

#include "Model/RealTime/MechanicalColorimetry.h"

#include <algorithm>
#include <numbers>
#include <ranges>
#include <utility>

namespace Model::RealTime {

namespace {

constexpr std::uint32_t StrobePhaseRange = 10000;

/// A component that a fixture has one of.
struct SingleComponent {
    Control Code;
    float MechanicalState::*Output;                     ///< Null for the colour flags, which are an array.
    float MechanicalParameters::*MinimumTime = nullptr; ///< Null when it jumps.
    float Home = 0;
};

// The position of a row is also the index of its component in m_singles, which is how lookup,
// initialization, reset and evaluation find each other. A new row needs a larger size here and an
// equal SingleCount, which the constructor asserts.
constexpr std::array<SingleComponent, 18> SingleComponents{{
    {Control::Blinder, &MechanicalState::Blinder},
    {Control::Iris, &MechanicalState::Iris, &MechanicalParameters::IrisTime},
    {Control::Zoom, &MechanicalState::Zoom, &MechanicalParameters::ZoomTime},
    {Control::Frost, &MechanicalState::Frost, &MechanicalParameters::FrostTime},
    {Control::Focus, &MechanicalState::Focus, &MechanicalParameters::FocusTime, 1},
    {Control::CyanFlag, nullptr, &MechanicalParameters::ColorFlagTime},
    {Control::MagentaFlag, nullptr, &MechanicalParameters::ColorFlagTime},
    {Control::YellowFlag, nullptr, &MechanicalParameters::ColorFlagTime},
    {Control::WarmFlag, nullptr, &MechanicalParameters::ColorFlagTime},
    {Control::ColdFlag, nullptr, &MechanicalParameters::ColorFlagTime},
    {Control::FilamentAngle, &MechanicalState::FilamentAngle},
    {Control::FramingRotation, &MechanicalState::FramingRotation},
    {Control::ScaleHorizontal, &MechanicalState::ScaleHorizontal},
    {Control::ScaleVertical, &MechanicalState::ScaleVertical},
    {Control::KeystoneHorizontal, &MechanicalState::KeystoneHorizontal},
    {Control::KeystoneVertical, &MechanicalState::KeystoneVertical},
    {Control::SegmentHorizontal, &MechanicalState::SegmentHorizontal},
    {Control::SegmentVertical, &MechanicalState::SegmentVertical},
}};

std::optional<std::size_t> FindSingleIndex(Control code) {
    const auto found = std::ranges::find(SingleComponents, code, &SingleComponent::Code);
    return found != SingleComponents.end() ? std::optional<std::size_t>(found - SingleComponents.begin())
                                           : std::nullopt;
}

// The distance of a code from BladeInsertion indexes the four components of a blade, so these
// codes must stay contiguous and in the order in which EvaluateBlade unpacks them: insertion,
// angle, edge A, edge B.
bool IsBladeControl(Control code) {
    return IsBetween(code, Control::BladeInsertion, Control::BladeEdgeB);
}

// Apply turns a latching command for these codes away as missed before it reaches a component, so
// it cannot latch them.
bool IgnoresLatchingCommands(Control code) {
    return WheelComponents::Handles(code) || IsBladeControl(code) || code == Control::FramingRotation;
}

/// Whether a code has applied when it reached any of its range. The others answer for the last one.
bool AppliesIfAnyDoes(Control code) {
    if (WheelComponents::Handles(code))
        return code != Control::WheelMode && code != Control::FrameMode;
    return code == Control::PanSpeed || code == Control::TiltSpeed || code == Control::PanTiltSpeed;
}

/// The indices from 0 of the command's range, as far as they lie below `count`.
auto IndicesOf(const MechanicalCommand& command, std::size_t count) {
    // Cells 2 to 5 of 4 give the indices 1, 2 and 3. A FirstCell of 0 counts as 1, and a LastCell
    // of 0 gives an empty range.
    const std::size_t end = std::min<std::size_t>(command.LastCell, count);
    const std::size_t begin = std::max<std::size_t>(command.FirstCell, 1) - 1;
    // A range that begins beyond the collection, such as cell 9 of 4, would put the begin at 8 and
    // the end at 4. The minimum makes that an empty range, as iota must not start past its end.
    return std::views::iota(std::min(begin, end), end);
}

template <typename Applier>
ControlResult ApplyToRange(const MechanicalCommand& command, std::size_t count, Applier apply) {
    // An empty range leaves this as it is, so a command that reaches no element is reported as
    // missed.
    auto result = ControlResult::Missed;
    for (const std::size_t index : IndicesOf(command, count)) {
        const ControlResult last = apply(index);
        // Taking the larger value relies on the order of the enumerators in ControlResult, with
        // Missed below the results that count as success.
        result = AppliesIfAnyDoes(command.Code) ? std::max(result, last) : last;
    }
    return result;
}

bool IsAtTarget(const MechanicalComponent& component) {
    return component.Current == component.Target;
}

bool IsAtTarget(const WheelComponents& wheel) {
    return IsAtTarget(wheel.Slot) && IsAtTarget(wheel.Frame) && IsAtTarget(wheel.Auxiliary1) &&
           IsAtTarget(wheel.Auxiliary2);
}

bool IsAtTarget(const AxisComponents& axis) {
    return std::ranges::all_of(axis.Layers, [](const AxisComponents::Layer& layer) {
        return IsAtTarget(layer.Pan) && IsAtTarget(layer.Tilt) && IsAtTarget(layer.Pitch);
    });
}

template <std::size_t Count>
bool IsAtTarget(const std::array<MechanicalComponent, Count>& components) {
    return std::ranges::all_of(components, [](const MechanicalComponent& each) { return IsAtTarget(each); });
}

template <typename Element>
void AdvanceElement(Element& element, MechanicalStep& step) {
    element.Advance(step);
}

template <std::size_t Count>
void AdvanceElement(std::array<MechanicalComponent, Count>& components, MechanicalStep& step) {
    for (MechanicalComponent& component : components)
        component.Advance(step);
}

/// Advances a group while it is `moving`, and then keeps it so while any of it is on its way, held on its way or
/// spinning. A group at rest is not stamped: a move from rest takes its start from the command. Returns whether a
/// value may have changed.
template <typename Group>
bool AdvanceGroup(Group& group, bool& moving, MechanicalStep& step) {
    if (!moving)
        return false;
    // The group gets a step of its own, so that its flags tell what this group did. With the
    // shared step, an axis on its way would keep every group after it marked as moving.
    MechanicalStep groupStep{step.Time, step.Immediate};
    for (auto& element : group)
        AdvanceElement(element, groupStep);
    moving = groupStep.Moving || !std::ranges::all_of(group, [](const auto& element) { return IsAtTarget(element); });
    // Only real movement asks for another step. A held element keeps the group marked through its
    // distance from the target, but does not keep the thread busy.
    step.Moving |= groupStep.Moving;
    step.Changed |= groupStep.Changed;
    return groupStep.Changed;
}

MechanicalState::BladeState EvaluateBlade(const std::array<MechanicalComponent, 4>& blade, bool direct) {
    constexpr double RadiansPerDegree = std::numbers::pi / 180;

    const auto& [insertion, angle, edgeA, edgeB] = blade;
    if (direct)
        return {insertion.Current, angle.Current};

    // Most blades stand square, which spares every evaluation eight calls into the maths library.
    const auto skew = angle.Current == 0 ? 0.0f : static_cast<float>(std::tan(angle.Current * RadiansPerDegree) * 0.5);
    // The angle lowers one end of the edge and raises the other by the same amount, and each end
    // has its own offset. At an angle of 0, an insertion of 0.5 with 0.2 for edge A gives ends of
    // 0.7 and 0.5, and thus a depth of 0.6.
    const float endA = insertion.Current + edgeA.Current - skew;
    const float endB = insertion.Current + edgeB.Current + skew;
    const float slant = endA == endB ? 0.0f : static_cast<float>(std::atan((endB - endA) * 0.5) / RadiansPerDegree);
    return {(endA + endB) * 0.5f, slant};
}

} // namespace

// The phase comes from the address of the object, which tends to differ from fixture to fixture,
// so that their strobes need not run in step. SeedStrobes replaces it with one that can be
// repeated.
MechanicalComponents::MechanicalComponents()
    : m_strobePhase(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this) % StrobePhaseRange)) {
    static_assert(SingleComponents.size() == SingleCount);
}

// Ignores the index for a component that the fixture has one of, and answers for the first emitter
// of a cell. The pointer is into the live collections, so it is good only until Initialize resizes
// them and while the caller keeps its lock.
const MechanicalComponent* MechanicalComponents::Find(Control code, std::size_t index) const {
    if (const auto single = FindSingleIndex(code))
        return &m_singles[*single];
    if (CellComponents::Handles(code) && index < m_cells.size())
        return code == Control::CellIntensity ? &m_cells[index].Intensity : m_cells[index].Emitters[0].Find(code);
    if (AxisComponents::Handles(code) && index < m_axes.size())
        return m_axes[index].Find(code, 0);
    if (WheelComponents::Handles(code) && index < m_wheels.size())
        return m_wheels[index].Find(code);
    if (IsBladeControl(code) && index < m_blades.size())
        return &m_blades[index][code - Control::BladeInsertion];
    if (code == Control::Generic && index < m_genericChannels.size())
        return &m_genericChannels[index];
    return nullptr;
}

MechanicalComponent* MechanicalComponents::FindSingle(Control code) {
    const auto index = FindSingleIndex(code);
    return index ? &m_singles[*index] : nullptr;
}

// Resizing keeps the values of the elements that remain and drops those beyond the new count, so
// that a change of parameters alone does not send the fixture home.
void MechanicalComponents::Initialize(const MechanicalParameters& parameters) {
    m_cells.resize(parameters.Cells.size());
    m_wheels.resize(parameters.Wheels.size());
    m_axes.resize(parameters.Axes.size());
    m_genericChannels.resize(parameters.GenericChannelCount);

    for (std::size_t i = 0; i < m_cells.size(); ++i)
        m_cells[i].Initialize(parameters.Cells[i], parameters);
    for (std::size_t i = 0; i < m_wheels.size(); ++i)
        m_wheels[i].Initialize(parameters.Wheels[i]);
    for (std::size_t i = 0; i < m_axes.size(); ++i)
        m_axes[i].Initialize(parameters.Axes[i]);
    for (std::size_t i = 0; i < SingleCount; ++i) {
        // Components without a time among the parameters keep their MinimumTime of 0 and therefore
        // jump.
        if (const auto time = SingleComponents[i].MinimumTime)
            m_singles[i].MinimumTime = parameters.*time;
    }
    // With every flag set, the next Advance visits each group once and finds out for itself which
    // of them are at rest. Cells have no such flag and are advanced each time.
    m_wheelsMoving = m_axesMoving = m_genericChannelsMoving = m_singlesMoving = m_bladesMoving = true;
}

void MechanicalComponents::Reset(const MechanicalParameters& parameters) {
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        m_cells[i].Reset(parameters.Cells[i]);
    for (WheelComponents& wheel : m_wheels)
        wheel.Reset();
    for (AxisComponents& axis : m_axes)
        axis.Reset();
    for (MechanicalComponent& channel : m_genericChannels)
        channel.Reset(0);
    for (std::size_t i = 0; i < SingleCount; ++i)
        m_singles[i].Reset(SingleComponents[i].Home);
    m_blades = {};
    // The blades were changed without passing through Advance, so the cached states have to be
    // dropped here, or Evaluate would go on reporting the old positions.
    m_bladeStatesDirect.reset();
}

void MechanicalComponents::SeedStrobes(std::uint32_t seed) {
    m_strobePhase = seed % StrobePhaseRange;
    for (CellComponents& cell : m_cells) {
        // Each emitter gets the next number, so a seed of 7 gives 7 to the first and 8 to the
        // second, and they flash differently from each other yet the same on every run.
        for (EmitterComponents& emitter : cell.Emitters)
            emitter.GetShutter().Seed(seed++);
    }
}

ControlResult MechanicalComponents::Apply(const MechanicalCommand& command, float value,
                                          const MechanicalParameters& parameters, MechanicalStep& step) {
    const Control code = command.Code;
    // A target that is not a number would never compare equal to the current value, so the
    // component would never come to rest, and the value would spread into the snapshot.
    if (!std::isfinite(value) || (command.Latch && IgnoresLatchingCommands(code)))
        return ControlResult::Missed;

    // Counts as applied even when a latch makes the component ignore the value, as SetTarget does
    // not report that.
    const auto setTarget = [&](MechanicalComponent& component) {
        component.SetTarget(value, command.Latch, step);
        return ControlResult::Applied;
    };
    const auto toRange = [&](const auto& collection, auto apply) {
        return ApplyToRange(command, collection.size(), apply);
    };

    if (AxisComponents::Handles(code)) {
        // Set before it is known whether the command moves anything. A needless mark costs one
        // pass, after which AdvanceGroup clears it, while a missing one would leave the group
        // standing short of its target. The branches below do the same.
        m_axesMoving = true;
        return toRange(m_axes,
                       [&](std::size_t i) { return m_axes[i].Apply(command, value, parameters.Axes[i], step); });
    }
    if (CellComponents::Handles(code))
        return toRange(m_cells, [&](std::size_t i) { return m_cells[i].Apply(command, value, m_strobePhase, step); });
    if (WheelComponents::Handles(code)) {
        m_wheelsMoving = true;
        return toRange(m_wheels,
                       [&](std::size_t i) { return m_wheels[i].Apply(command, value, parameters.Wheels[i], step); });
    }
    if (IsBladeControl(code)) {
        m_bladesMoving = true;
        return toRange(m_blades, [&](std::size_t i) { return setTarget(m_blades[i][code - Control::BladeInsertion]); });
    }
    if (code == Control::Generic) {
        m_genericChannelsMoving = true;
        return toRange(m_genericChannels, [&](std::size_t i) { return setTarget(m_genericChannels[i]); });
    }

    // A single component takes no notice of the cells in the command, so a range of 0 to 0 reaches
    // it too.
    MechanicalComponent* single = FindSingle(code);
    if (!single)
        return ControlResult::Missed;
    m_singlesMoving = true;
    return setTarget(*single);
}

void MechanicalComponents::Release(const MechanicalCommand& command, const MechanicalParameters& parameters,
                                   MechanicalStep& step) {
    if (CellComponents::Handles(command.Code)) {
        for (const std::size_t i : IndicesOf(command, m_cells.size()))
            m_cells[i].Release(command, parameters.Cells[i], step);
    } else if (AxisComponents::Handles(command.Code)) {
        for (const std::size_t i : IndicesOf(command, m_axes.size()))
            m_axes[i].Release(command);
    } else if (MechanicalComponent* single = FindSingle(command.Code)) {
        // Only the latch goes. The target and any move under way stay until the next command.
        single->Latched = false;
    }
}

void MechanicalComponents::Advance(MechanicalStep& step) {
    for (CellComponents& cell : m_cells)
        cell.Advance(step);
    AdvanceGroup(m_wheels, m_wheelsMoving, step);
    AdvanceGroup(m_axes, m_axesMoving, step);
    AdvanceGroup(m_genericChannels, m_genericChannelsMoving, step);
    AdvanceGroup(m_singles, m_singlesMoving, step);
    // Blade states are costly to work out, so they are dropped only when a blade has really moved.
    if (AdvanceGroup(m_blades, m_bladesMoving, step))
        m_bladeStatesDirect.reset();
}

void MechanicalComponents::Evaluate(const MechanicalParameters& parameters,
                                    std::span<const Ref<MechanicalColorimetry>> colorimetries, bool invertColorMix,
                                    MechanicalState& state) const {
    const auto evaluate = [](const auto& components, auto& outputs, auto output) {
        outputs.resize(components.size());
        // The transform calls its operation through std::invoke, which is why the same helper
        // takes both member functions and the data member Current.
        std::ranges::transform(components, outputs.begin(), output);
    };
    evaluate(m_cells, state.Cells, &CellComponents::Evaluate);
    evaluate(m_wheels, state.Wheels, &WheelComponents::Evaluate);
    evaluate(m_axes, state.Axes, &AxisComponents::Evaluate);
    evaluate(m_genericChannels, state.GenericChannels, &MechanicalComponent::Current);

    // Has to follow the evaluation of the cells, which assigns each output as a whole and would
    // overwrite the colour. A cell whose EmitterIndex lies beyond the colorimetries keeps the
    // colour given there. The check also covers parameters.Emitters, as Mechanical builds one
    // colorimetry for each emitter.
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const std::size_t emitter = parameters.Cells[i].EmitterIndex;
        if (emitter < colorimetries.size())
            state.Cells[i].Color =
                m_cells[i].EvaluateColor(parameters.Emitters[emitter], *colorimetries[emitter], invertColorMix);
    }
    // Unrolled, as every evaluation writes all of them.
    const auto store = [&]<std::size_t Index>() {
        constexpr SingleComponent single = SingleComponents[Index];
        // Decided at compile time for each row, so the null pointer of a colour flag is never
        // followed. The flags go to the array by their distance from CyanFlag, so their codes must
        // be contiguous.
        if constexpr (single.Output != nullptr)
            state.*single.Output = m_singles[Index].Current;
        else
            state.ColorFlags[single.Code - Control::CyanFlag] = m_singles[Index].Current;
    };
    [&]<std::size_t... Indices>(std::index_sequence<Indices...>) {
        (store.template operator()<Indices>(), ...);
    }(std::make_index_sequence<SingleCount>());
    // An empty optional differs from both true and false, so the states are worked out again after
    // a reset as well as when DirectBlades has changed. Otherwise the cached ones are copied.
    if (m_bladeStatesDirect != parameters.DirectBlades) {
        for (std::size_t i = 0; i < m_blades.size(); ++i)
            m_bladeStates[i] = EvaluateBlade(m_blades[i], parameters.DirectBlades);
        m_bladeStatesDirect = parameters.DirectBlades;
    }
    state.Blades = m_bladeStates;
}

} // namespace Model::RealTime
