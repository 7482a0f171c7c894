/*
 * Copies a beam's changing values between records group by group, sets where its spill ends, and
 * looks for a gobo in its path. `Assign` takes a mask, and the two helpers above it spare the
 * costly writes of frames and image references. `SetSpill` works on one image's figures and needs
 * the measured data, while `FindGoboFrame` only reads what the last copy brought.
 */
#include "Model/Base/Lighting/Beams/LightBeamRealTimeParameters.h"

#include "Model/Base/Lighting/Optics/IesData.h"

#include <algorithm>

namespace Model::Base {

namespace {

/// Nearly all frames are open and stay so, and need not be written.
template <std::size_t Count>
void AssignSlotFrames(std::array<SlotFrame, Count>& targets, const std::array<SlotFrame, Count>& sources) {
    for (std::size_t slot = 0; slot < Count; ++slot) {
        // The target is tested too, or a slot that has just been opened would keep its old gobo or
        // filter.
        if (sources[slot].Kind != SlotFrame::Kinds::Open || targets[slot].Kind != SlotFrame::Kinds::Open)
            targets[slot] = sources[slot];
    }
}

/// Most steps keep the images, whose references need not be counted again.
void AssignImage(LightBeamRealTimeParameters::BeamImage& target, const LightBeamRealTimeParameters::BeamImage& source) {
    target.BeamAngle = source.BeamAngle;
    target.Lumen = source.Lumen;
    target.BeamFraction = source.BeamFraction;
    if (target.Image != source.Image)
        target.Image = source.Image;
    target.SpillAngle = source.SpillAngle;
    target.SpillFraction = source.SpillFraction;
    if (target.SpillImage != source.SpillImage)
        target.SpillImage = source.SpillImage;
}

} // namespace

void LightBeamRealTimeParameters::BeamImage::SetSpill(float fraction, float limit, const IesData& ies) {
    SpillFraction = fraction;
    SpillAngle = ies.GetAngleAtFraction(fraction);
    // The limit is a full cone angle, but samples are taken by the angle from the axis, hence the
    // half. With a limit of 60, a reading of 200 at 30 degrees and a peak of 1000, the fraction
    // becomes 0.2. Data without light give 0 instead of a division by zero.
    if (limit < SpillAngle) {
        const float peak = ies.GetMaxSample();
        SpillAngle = limit;
        SpillFraction = peak != 0 ? ies.Sample(0, limit / 2) / peak : 0;
    }
}

LightBeamRealTimeParameters::LightBeamRealTimeParameters() {
    // The header gives this array no initialiser, so without the fill its floats would be
    // indeterminate.
    WheelValuesB.fill(1);
    CellColors.fill({1, 1, 1});
}

void LightBeamRealTimeParameters::Assign(const LightBeamRealTimeParameters& other, FieldSet fields) {
    if (fields & Fields::Transform)
        Transform = other.Transform;
    if (fields & Fields::Photometry) {
        AssignImage(NarrowImage, other.NarrowImage);
        AssignImage(WideImage, other.WideImage);
    }

    if (fields & Fields::Optics) {
        Intensity = other.Intensity;
        Zoom = other.Zoom;
        Iris = other.Iris;
        Focus = other.Focus;
        Frost = other.Frost;
        FilamentAngle = other.FilamentAngle;
        ProjectionValues = other.ProjectionValues;
    }
    if (fields & Fields::Frames) {
        AssignSlotFrames(SlotFrames, other.SlotFrames);
        SlotFramesAngle = other.SlotFramesAngle;
        AssignSlotFrames(WheelCurrentFrames, other.WheelCurrentFrames);
        AssignSlotFrames(WheelNextFrames, other.WheelNextFrames);
    }
    if (fields & Fields::Wheels) {
        WheelCrossfades = other.WheelCrossfades;
        WheelAngles = other.WheelAngles;
        WheelValuesB = other.WheelValuesB;
        WheelValuesC = other.WheelValuesC;
    }
    if (fields & Fields::Framing) {
        FramingInsertions = other.FramingInsertions;
        FramingAngles = other.FramingAngles;
        FramingRotation = other.FramingRotation;
    }

    if (fields & Fields::Cells) {
        CellColorCount = other.CellColorCount;
        // The count is copied first because it bounds this copy. A count of 12 writes entries 0 to
        // 11 and leaves the target's others as they were; one above `MaximumCells` is cut to 512.
        std::copy_n(other.CellColors.begin(), std::min<std::size_t>(CellColorCount, MaximumCells), CellColors.begin());
    }
}

bool LightBeamRealTimeParameters::FindGoboFrame() const {
    const auto counts = [](const SlotFrame& frame) {
        // This rests on the order of `Gobo::Types`: a type counts only if it stands after
        // `AnimationDisc`.
        return frame.Kind == SlotFrame::Kinds::Gobo && frame.GoboType > Gobo::Types::AnimationDisc;
    };
    for (std::size_t slot = 0; slot < WheelSlotCount; ++slot) {
        // A crossfade of 0.49 still looks at the current frame, and one of 0.5 already at the
        // next.
        if (counts(WheelCrossfades[slot] < 0.5f ? WheelCurrentFrames[slot] : WheelNextFrames[slot]))
            return true;
    }
    return std::ranges::any_of(SlotFrames, counts);
}

} // namespace Model::Base
