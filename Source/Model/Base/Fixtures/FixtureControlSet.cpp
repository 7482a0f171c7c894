/*
 * Unites the abilities of several fixtures in one set. Merge hands value lists, axes and wheels to
 * their helpers; the value lists end up in AddRange, which keeps them sorted and free of overlaps.
 * Flags are or-ed and maxima taken separately, so the result can claim a combination that no
 * single fixture has.
 */
#include "Model/Base/Fixtures/FixtureControlSet.h"

#include <algorithm>

namespace Model::Base {

namespace {

using ControlRange = FixtureControlSet::Range;

// The first two checks miss a range that encloses the other: with a = 2..3 and b = 1..5 no end of
// b lies in a, but both ends of a lie in b.
bool Overlap(const ControlRange& a, const ControlRange& b) {
    const auto holds = [](const ControlRange& range, float value) { return range.From <= value && value <= range.To; };
    return holds(a, b.From) || holds(a, b.To) || holds(b, a.From) || holds(b, a.To);
}

ControlRange Hull(const ControlRange& a, const ControlRange& b) {
    return {std::min(a.From, b.From), std::max(a.To, b.To)};
}

void MergeRanges(FixtureControlSet::Ranges& ranges, const FixtureControlSet::Ranges& others) {
    for (const ControlRange& range : others)
        FixtureControlSet::AddRange(ranges, range);
}

template <std::size_t Count>
void MergeRanges(std::array<FixtureControlSet::Ranges, Count>& lists,
                 const std::array<FixtureControlSet::Ranges, Count>& others) {
    for (std::size_t index = 0; index < Count; ++index)
        MergeRanges(lists[index], others[index]);
}

} // namespace

void FixtureControlSet::AddRange(Ranges& ranges, Range range) {
    // One pass is enough, since the stored ranges do not touch and growing to the ends of one
    // cannot reach another. Adding 1..3 to 0..1, 3..4 and 6..7 grows it to 0..3 and then to 0..4.
    for (const Range& each : ranges) {
        if (Overlap(each, range))
            range = Hull(each, range);
    }

    const auto overlaps = [&](const Range& each) { return Overlap(each, range); };
    if (const auto first = std::ranges::find_if(ranges, overlaps); first != ranges.end()) {
        *first = Hull(*first, range);
        // The first place now holds 0..4, so 3..4 has to go to keep the list disjoint.
        ranges.erase(std::remove_if(first + 1, ranges.end(), overlaps), ranges.end());
    } else {
        // Nothing overlaps here, so the first range that does not end below the new one lies
        // wholly above it, and inserting before it keeps the order.
        ranges.insert(std::ranges::find_if(ranges, [&](const Range& each) { return each.To >= range.From; }), range);
    }
}

void FixtureControlSet::AddAxis(Axes& axes, const Axis& axis) {
    if (const auto known = std::ranges::find(axes, axis.Index, &Axis::Index); known != axes.end()) {
        known->Present |= axis.Present;
        known->Endless |= axis.Endless;
    } else {
        axes.push_back(axis);
    }
}

void FixtureControlSet::AddWheel(const Wheel& wheel) {
    // Wheels with a null key are all kept, as such a key equals no other.
    if (std::ranges::all_of(Wheels, [&](const Wheel& known) { return known.Key.NotEquals(wheel.Key); }))
        Wheels.push_back(wheel);
}

void FixtureControlSet::Merge(const FixtureControlSet& other) {
    using Set = FixtureControlSet;
    for (const auto list :
         {&Set::MasterIntensity, &Set::Intensity, &Set::Blinder, &Set::Shutter, &Set::Iris, &Set::Zoom, &Set::Focus,
          &Set::Frost, &Set::FramingRotation, &Set::GoboRotation, &Set::Water})
        MergeRanges(this->*list, other.*list);
    MergeRanges(Leds, other.Leds);
    MergeRanges(ColorFlags, other.ColorFlags);
    MergeRanges(Motion, other.Motion);

    for (const Axis& axis : other.PanAxes)
        AddAxis(PanAxes, axis);
    for (const Axis& axis : other.TiltAxes)
        AddAxis(TiltAxes, axis);
    for (const Wheel& wheel : other.Wheels)
        AddWheel(wheel);

    for (std::size_t index = 0; index < LightKindFlags.size(); ++index)
        LightKindFlags[index] |= other.LightKindFlags[index];
    HasFraming |= other.HasFraming;
    HasBladeAngle |= other.HasBladeAngle;
    HasFixedAsymmetricBeam |= other.HasFixedAsymmetricBeam;
    MaxBladeEdge = std::max(MaxBladeEdge, other.MaxBladeEdge);
    MaxBladeInsertion = std::max(MaxBladeInsertion, other.MaxBladeInsertion);
}

} // namespace Model::Base
