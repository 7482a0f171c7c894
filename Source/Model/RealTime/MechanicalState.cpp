#include "Model/RealTime/MechanicalState.h"

#include <algorithm>

namespace Model::RealTime {

namespace {

template <typename Records, typename Combiner>
void CombineRecords(Records& own, const Records& other, Combiner combine) {
    for (std::size_t i = 0; i < std::min(own.size(), other.size()); ++i)
        combine(own[i], other[i]);
}

} // namespace

void MechanicalState::Combine(const MechanicalState& accessory) {
    CombineRecords(Cells, accessory.Cells, [](CellState& own, const CellState& other) {
        own.ShutterClosure = CombineClosures(own.ShutterClosure, other.ShutterClosure);
        own.StrobeIndicator = std::max(own.StrobeIndicator, other.StrobeIndicator);
    });
    CombineRecords(ColorFlags, accessory.ColorFlags,
                   [](float& own, float other) { own = CombineClosures(own, other); });
    CombineRecords(Blades, accessory.Blades, [](BladeState& own, const BladeState& other) {
        own = {std::max(own.Insertion, other.Insertion), own.Angle + other.Angle};
    });
    CombineRecords(Axes, accessory.Axes, [](AxisState& own, const AxisState& other) {
        for (const auto channel : {&AxisState::Pan, &AxisState::Tilt, &AxisState::Pitch}) {
            if (other.*channel != 0)
                own.*channel = other.*channel;
        }
    });

    Blinder = CombineClosures(Blinder, accessory.Blinder);
    Frost = std::min(Frost + accessory.Frost, 1.0f);
    Focus = std::min(Focus, accessory.Focus);
    Zoom = std::max(Zoom, accessory.Zoom);
    Iris = std::max(Iris, accessory.Iris);
    FilamentAngle += accessory.FilamentAngle;
    FramingRotation += accessory.FramingRotation;
    SegmentHorizontal += accessory.SegmentHorizontal;
    SegmentVertical += accessory.SegmentVertical;
    ScaleHorizontal *= accessory.ScaleHorizontal;
    ScaleVertical *= accessory.ScaleVertical;
    KeystoneHorizontal *= accessory.KeystoneHorizontal;
    KeystoneVertical *= accessory.KeystoneVertical;
}

Vector3f MechanicalState::GetColorMixTransmission(std::size_t cell, bool applyFlags, const FlagColors& flagColors,
                                                  bool invertColorMix) const {
    const float open = 1 - Cells[cell].ShutterClosure;
    if (!applyFlags)
        return {open, open, open};
    if (Iris == 1)
        return {};

    Vector3f light = Vector3f(open, open, open) * (1 - Blinder);
    for (std::size_t flag = 0; flag < ColorFlagCount; ++flag) {
        const float insertion = invertColorMix ? 1 - ColorFlags[flag] : ColorFlags[flag];
        light = light * flagColors[flag] * insertion + light * (1 - insertion);
    }
    return light;
}

} // namespace Model::RealTime
