#pragma once

#include "Core/Types/Composite/Matrix4f.h"
#include "Model/Base/Lighting/Beams/PhotometricDataImage.h"
#include "Model/Base/Lighting/Beams/SlotFrame.h"

#include <array>

namespace Model::Base {

/// All that changes while a beam plays. It is a plain value, of which each thread has its own copy.
struct LightBeamRealTimeParameters {
    /// The photometry at one end of the zoom. Angles are full cone angles in degrees, and fractions are the share of
    /// the peak that is left at them.
    struct BeamImage {
        static constexpr float MaximumAngle = 179;

        float BeamAngle = 0; ///< At most `MaximumAngle`.
        float Lumen = 0;
        float BeamFraction = 0;
        Ref<PhotometricDataImage> Image; ///< Out to `BeamAngle`. Null for a source without optics.

        float SpillAngle = 0; ///< May exceed `MaximumAngle`.
        float SpillFraction = 0;
        Ref<PhotometricDataImage> SpillImage; ///< Out to `SpillAngle`.

        /// Ends the spill where the measured light falls to `fraction`, or at `limit` if that is narrower.
        void SetSpill(float fraction, float limit, const IesData& ies);
    };

    /// Which part of a media stream is shown, and how it is distorted.
    struct Projection {
        float SegmentHorizontal = 0;
        float SegmentVertical = 0;
        float ScaleHorizontal = 1;
        float ScaleVertical = 1;
        float KeystoneHorizontal = 0;
        float KeystoneVertical = 0;

        bool operator==(const Projection&) const = default;
    };

    static constexpr std::size_t MaximumCells = 512;
    static constexpr std::size_t SlotCount = 10;

    /// The fixture's own wheels take the first wheel slots, and those of its front mount as many again.
    static constexpr std::size_t WheelsPerFixture = 10;
    static constexpr std::size_t WheelSlotCount = 2 * WheelsPerFixture;

    LightBeamRealTimeParameters();

    Matrix4f Transform; ///< From the space of the beam's origin and direction to the world.
    BeamImage NarrowImage;
    BeamImage WideImage;

    // Only a fixture's first beam gets what follows, the colours apart.

    float Intensity = 1; ///< The fixture's intensity scale.
    float Zoom = 0;      ///< From 0 (wide) to 1.
    float Iris = 0;      ///< From 0 (open) to 1.
    float Focus = 1;
    float Frost = 0;
    float FilamentAngle = 0;
    Projection ProjectionValues;

    std::array<SlotFrame, SlotCount> SlotFrames;
    float SlotFramesAngle = 0; ///< Degrees.

    std::array<SlotFrame, WheelSlotCount> WheelCurrentFrames;
    std::array<SlotFrame, WheelSlotCount> WheelNextFrames;
    std::array<float, WheelSlotCount> WheelCrossfades{}; ///< How far the next frame has come in, from 0 to 1.
    std::array<float, WheelSlotCount> WheelAngles{};     ///< Of the frame, in degrees.
    std::array<float, WheelSlotCount> WheelValuesB;      ///< The first auxiliary control, which starts at 1.
    std::array<float, WheelSlotCount> WheelValuesC{};    ///< The second.

    std::array<float, 4> FramingInsertions{}; ///< 0 is open.
    std::array<float, 4> FramingAngles{};     ///< Degrees.
    float FramingRotation = 0;                ///< Degrees.

    std::uint32_t CellColorCount = 0;              ///< The highest cell that has been written.
    std::array<Vector3f, MaximumCells> CellColors; ///< ACEScg, from cell 1. They start white.

    /// Cells count from 1, and 0 stands for 1 too. One above `MaximumCells` is black.
    Vector3f GetCellColor(std::size_t cell) const {
        return cell > MaximumCells ? Vector3f() : CellColors[cell > 0 ? cell - 1 : 0];
    }

    /// Groups of fields, for a copy that knows which of them may differ from those of its source.
    using FieldSet = std::uint32_t;
    struct Fields {
        static constexpr FieldSet Transform = 1u << 0;
        static constexpr FieldSet Photometry = 1u << 1; ///< Both images.
        static constexpr FieldSet Optics = 1u << 2;     ///< From `Intensity` to `ProjectionValues`.
        static constexpr FieldSet Frames = 1u << 3;     ///< Of the slots and wheels, with `SlotFramesAngle`.
        static constexpr FieldSet Wheels = 1u << 4;     ///< The crossfades, angles and auxiliary values of the wheels.
        static constexpr FieldSet Framing = 1u << 5;
        static constexpr FieldSet Cells = 1u << 6; ///< `CellColorCount` and the colours up to it.
        static constexpr FieldSet All = (1u << 7) - 1;
    };

    /// Copies everything but the colours beyond `CellColorCount`, and allocates nothing. A copy whose fields outside
    /// `fields` are known to be those of `other` already may leave them out: most steps change few of them, and the
    /// frames, the bulk of the record, seldom.
    void Assign(const LightBeamRealTimeParameters& other, FieldSet fields = Fields::All);

    /// Whether a slot, or the nearer frame of a wheel, holds a gobo that is neither a pattern nor an animation disc.
    bool FindGoboFrame() const;
};

} // namespace Model::Base
