/*
 * Translates a feature that the user can set into the request for the control behind it. A table
 * maps runs of features to runs of control codes, and a linear search finds the row that holds the
 * feature. The distance from the start of the row then selects either the code or the cell,
 * depending on how the row is addressed.
 */
#include "Model/Base/Fixtures/FixtureFeature.h"

namespace Model::Base {

std::optional<RealTime::MechanicalCommand> GetFeatureRequest(FixtureFeature feature, std::size_t index) {
    using Code = RealTime::Control;
    using Feature = FixtureFeature;
    using Mode = RealTime::CommandMode;

    enum class Cells {
        None,    ///< The control is the whole fixture's.
        Indexed, ///< The index names the cell.
        Counted, ///< The features of the row take the cells from 1 on, and share a code.
    };

    /// Features that follow each other as their codes do.
    struct Row {
        // `Last` belongs to the row. The codes from `FirstCode` on must follow in the same order
        // and without gaps, because a code is found by adding the feature's distance from `First`.
        Feature First;
        Feature Last;
        Code FirstCode;
        Cells Addressing = Cells::None;
        Mode ControlMode = Mode::None;
    };

    // The first matching row wins, so no two may overlap. `BeamAngle` and `SlotFramesAngle` lie in
    // none and fall through to the empty result.
    static constexpr Row Rows[] = {
        {Feature::Blinder, Feature::Blinder, Code::Blinder},
        {Feature::Shutter, Feature::Shutter, Code::Shutter, Cells::Indexed, Mode::Strobe},
        {Feature::MasterIntensity, Feature::MasterIntensity, Code::MasterIntensity, Cells::Indexed},
        {Feature::Intensity, Feature::Intensity, Code::Intensity, Cells::Indexed, Mode::DirectColor},
        {Feature::Led1, Feature::Led8, Code::Led1, Cells::Indexed, Mode::DirectColor},
        {Feature::ColorTemperature, Feature::ColorTemperature, Code::ColorTemperature, Cells::Indexed,
         Mode::ColorTemperature},
        {Feature::Primary1, Feature::Primary3, Code::Primary1, Cells::Indexed, Mode::Primaries},
        {Feature::Hue, Feature::Hue, Code::Hue, Cells::Indexed, Mode::Hsl},
        {Feature::Saturation, Feature::Saturation, Code::Saturation, Cells::Indexed, Mode::Hsl},
        {Feature::Lightness, Feature::Lightness, Code::Lightness, Cells::Indexed, Mode::Hsl},
        {Feature::Pan, Feature::Pitch, Code::Pan, Cells::Indexed, Mode::Position},
        {Feature::Zoom, Feature::Zoom, Code::Zoom},
        {Feature::SegmentHorizontal, Feature::SegmentVertical, Code::SegmentHorizontal},
        {Feature::ScaleHorizontal, Feature::KeystoneVertical, Code::ScaleHorizontal},
        {Feature::Iris, Feature::Iris, Code::Iris},
        {Feature::FilamentAngle, Feature::FilamentAngle, Code::FilamentAngle},
        {Feature::BladeInsertion, Feature::BladeEdgeB, Code::BladeInsertion, Cells::Indexed},
        {Feature::FramingRotation, Feature::FramingRotation, Code::FramingRotation},
        {Feature::Focus, Feature::Focus, Code::Focus},
        {Feature::Frost, Feature::Frost, Code::Frost},
        {Feature::CyanFlag, Feature::ColdFlag, Code::CyanFlag},
        {Feature::WheelAuxiliary1, Feature::WheelAuxiliary1, Code::WheelAuxiliary1, Cells::Indexed},
        {Feature::WheelSlot, Feature::WheelSlot, Code::WheelSlot, Cells::Indexed, Mode::Position},
        {Feature::MotionX, Feature::MotionZ, Code::Generic, Cells::Counted},
        {Feature::MotionRotation, Feature::MotionRotation, Code::Pan, Cells::Counted, Mode::Position},
        {Feature::Pump, Feature::Pump, Code::Generic, Cells::Counted},
    };

    for (const Row& row : Rows) {
        if (!IsBetween(feature, row.First, row.Last))
            continue;
        const int step = feature - row.First;
        // `MotionZ` is two steps after `MotionX` and becomes `Generic` with cell 3. The index is
        // ignored. `Pump` ends up as `Generic` with cell 1, just like `MotionX`, so a request
        // alone doesn't tell which feature it came from.
        if (row.Addressing == Cells::Counted)
            return RealTime::MechanicalCommand::For(row.FirstCode, row.ControlMode,
                                                    static_cast<std::uint16_t>(step + 1));
        // Cell 0 is the whole fixture, so indexed cells start at 1: `Led3` with index 1 gets the
        // code two after `Led1` and cell 2. The index must stay below 65535, as the sum is cut to
        // 16 bits and would wrap to 0.
        const auto cell = static_cast<std::uint16_t>(row.Addressing == Cells::Indexed ? index + 1 : 0);
        return RealTime::MechanicalCommand::For(row.FirstCode + step, row.ControlMode, cell);
    }
    return std::nullopt;
}

} // namespace Model::Base
