/*
 * Converts between points in space, pan and tilt angles, and axis values from -1 to 1. AimAt sends
 * a target to whatever can move: the fixture's own axes, its yoke, the mirror in front, or its
 * placement. For motorised types, a solver finds angles in degrees, which are normalised and then
 * set as features. In the other direction, GetJointTransform turns axis values into the rotations
 * of parts. The last mechanical state and the list of jointed parts are shared through the live
 * data and read or replaced under its lock.
 */
#include "Core/Types/Angles.h"
#include "Model/Base/Lighting/Live/LiveData.h"
#include "Model/Base/Project/UniverseFeedbackBuffer.h"

#include <map>

namespace Model::Base {

using Core::Types::HalfPi;
using Core::Types::Pi;
using Core::Types::ToDegrees;
using Core::Types::ToRadians;

namespace {

constexpr float NegatedIf(bool condition, float value) {
    return condition ? -value : value;
}

// A range is the whole travel, centred on zero: 540 allows -270 to 270.
float ClampToRange(float degrees, float range) {
    return std::max(-range / 2, std::min(degrees, range / 2));
}

/// Maps -1 to 1 onto what the limits leave of it.
float ApplyLimits(float value, float range, float limitStart, float limitEnd) {
    if (range == 0)
        return value;
    const float start = limitStart / range;
    const float end = limitEnd / range;
    // With a range of 540 and 90 cut off at the start, -1 becomes (0 + 1/6) * 2 - 1 = -2/3, or
    // -180 degrees, while 1 stays 1.
    return ((1 - end - start) * (value + 1) / 2 + start) * 2 - 1;
}

/// The value from -1 to 1 that comes nearest to an angle once the limits have been applied to it.
float UndoLimits(float degrees, float range, float limitStart, float limitEnd) {
    // Reverses ApplyLimits. With the same 90 of 540 cut off, -180 degrees lies at the start of the
    // usable 450, so it is spread back to -270 and gives -1. Angles inside the cut-off part go to
    // its edge, and limits that leave nothing are ignored.
    if (const float usable = range - limitStart - limitEnd; usable > 0) {
        const float fromStart = std::max(limitStart, std::min(degrees + range / 2, range - limitEnd));
        degrees = (fromStart - limitStart) / usable * range - range / 2;
    }
    return range != 0 ? 2 * degrees / range : 0;
}

// Corrects by one turn at most, so the input must lie within three half turns of zero.
float WrapOnce(float radians) {
    return radians < -Pi ? radians + 2 * Pi : radians > Pi ? radians - 2 * Pi : radians;
}

/// About y from -z, in radians.
float GetBearing(const Vector3f& direction) {
    // Zero towards -z, -pi/2 towards x and pi/2 towards -x.
    return WrapOnce(std::atan2(-direction.z, direction.x) - HalfPi);
}

/// From straight down, in radians.
float GetAngleFromNadir(const Vector3f& direction) {
    return Pi - Vector3f(0, 1, 0).AngleTo(direction);
}

/// None for a placement that has collapsed.
std::optional<Vector3f> ToLocalPoint(const Vector3f& point, Matrix4f placement) {
    // The offset is taken first and the translation cleared, so that only rotation and scale are
    // inverted. The matrix comes by value because it is inverted in place.
    const Vector3f offset = point - placement.GetTranslation();
    placement.SetTranslation({});
    return placement.Invert() ? std::optional(offset * placement) : std::nullopt;
}

/// Turns true angles into those to ask of the fixture.
LightingFixture::PanTilt ToReachableAngles(const LightingFixture& fixture, float pan, float tilt) {
    // The user's inversion and the fixture's own cancel each other when both are set.
    return {ClampToRange(NegatedIf(fixture.InvertPan.Get() != fixture.PanInverse, pan), fixture.PanRange),
            ClampToRange(NegatedIf(fixture.InvertTilt.Get() != fixture.TiltInverse, tilt), fixture.TiltRange)};
}

// -1 gives 0, 0 gives 32767 and 1 gives 65535. Testing for a share above zero also sends NaN to 0.
std::uint16_t ToFeedbackLevel(float value) {
    const float share = value * 0.5f + 0.5f;
    return static_cast<std::uint16_t>(share > 0 ? std::min(share, 1.0f) * 65535 : 0);
}

} // namespace

// The order matters: limits act on the raw value, the user's inversion on the travel, and the trim
// comes after, so that inverting does not flip it. With a range of 540, no limits and a trim of 5,
// a value of 0.5 gives 135 + 5 = 140, negated unless PanInverse is set.
float LightingFixture::GetPanAngle(float value, float range) const {
    const float travel = ApplyLimits(value, range, LimitPanStart.Get(), LimitPanEnd.Get()) * range / 2;
    return NegatedIf(!PanInverse, NegatedIf(InvertPan.Get(), travel) + PanTrim);
}

float LightingFixture::GetTiltAngle(float value, float range) const {
    const float travel = ApplyLimits(value, range, LimitTiltStart.Get(), LimitTiltEnd.Get()) * range / 2;
    return NegatedIf(TiltInverse, NegatedIf(InvertTilt.Get(), travel) + TiltTrim);
}

// Without an axis the angle stays 0 and the joint is the identity. Limits and trim apply to pan
// and tilt but not to pitch.
Matrix4f LightingFixture::GetJointTransform(const LightingFixturePart& part,
                                            const RealTime::MechanicalState::AxisState* axis) const {
    using HostAxes = LightingFixturePart::HostAxes;
    float degrees = 0;
    if (axis && part.HostAxis == HostAxes::Pan)
        degrees = GetPanAngle(axis->Pan, part.HostAxisRange);
    else if (axis && part.HostAxis == HostAxes::Tilt)
        degrees = -GetTiltAngle(axis->Tilt, part.HostAxisRange);
    else if (axis && part.HostAxis == HostAxes::Pitch)
        degrees = NegatedIf(InvertPitch.Get() != PitchInverse, axis->Pitch * part.HostAxisRange / 2);

    Matrix4f joint = Matrix4f::RotationAxisAngle(part.HostAxisDirection, ToRadians(degrees));
    // Keeps the axis origin where it is, so that the part turns about that point and not about the
    // origin of the model.
    joint.SetTranslation(part.HostAxisOrigin - joint.TransformDirection(part.HostAxisOrigin));
    return joint;
}

// Walks from the parts that hang on nothing out to their loads. A carrier's rest transform is
// therefore set before a load multiplies by it, and the jointed parts are listed in that same
// order.
void LightingFixture::ResetPartTransforms() {
    std::multimap<std::int32_t, std::int32_t> partsByCarrier;
    for (std::int32_t index = 0; const LightingFixturePart& part : Parts)
        partsByCarrier.emplace(part.HostPartIndex, index++);

    // Parts that hang on each other in a ring, or on none that exists, are never reached.
    constexpr RealTime::MechanicalState::AxisState Centered;
    std::vector<LightingFixturePart*> jointedParts;
    std::vector<std::int32_t> carriers = {LightingFixturePart::NoHostPart};
    while (!carriers.empty()) {
        const LightingFixturePart* carrier = FindPart(carriers.back());
        const auto [first, last] = partsByCarrier.equal_range(carriers.back());
        carriers.pop_back();
        for (auto load = first; load != last; ++load) {
            carriers.push_back(load->second);
            // Parts that hang on no other have no joint, but their loads still have to be
            // followed.
            if (!carrier)
                continue;
            LightingFixturePart& part = *jointedParts.emplace_back(FindPart(load->second));
            // A part with an axis rests as if that axis were centred, which limits and trim can
            // still move away from zero degrees.
            const Matrix4f joint = GetJointTransform(part, part.HostAxisIndex > 0 ? &Centered : nullptr);
            part.RestTransform.AssignMatrix(carrier->IsRoot() ? joint : joint * carrier->RestTransform.Get());
        }
    }

    // The list is built beforehand, so the lock is held only for the move.
    const std::scoped_lock lock(m_live->Lock);
    m_live->JointedParts = std::move(jointedParts);
}

// The unit depends on the type: radians for a fixed fixture, as TurnTowards needs them, and
// degrees for the rest. A fixed fixture in a yoke has no solution of its own, since the yoke does
// the turning.
std::optional<LightingFixture::PanTilt> LightingFixture::SolvePanTilt(const Vector3f& target) const {
    switch (Type) {
    case Types::Fixed: {
        const Vector3f direction = target - GetPosition() * MotionTransformation.Get();
        return Yoke ? std::nullopt : std::optional(PanTilt{GetBearing(direction), GetAngleFromNadir(direction)});
    }
    case Types::MovingHead:
    case Types::Yoke: return SolveHead(target);
    case Types::MovingMirror: return SolveMirror(target);
    case Types::FrontMount: return Host && CanPanOrTilt() ? SolveMirror(target) : std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<LightingFixture::PanTilt> LightingFixture::SolveHead(const Vector3f& target) const {
    auto point = ToLocalPoint(target, Transformation.Get() * MotionTransformation.Get());
    if (!point || !CanPanOrTilt())
        return std::nullopt;

    const LightingFixtureLightSource* source = Type == Types::MovingHead ? LightSources.GetAt(0) : nullptr;
    const LightingFixturePart* head = source ? FindPart(source->HostPartIndex) : nullptr;
    // A moving head aims from the axis that carries its lamp and not from its base, which matters
    // for near targets.
    if (head && head->HostAxis != LightingFixturePart::HostAxes::None)
        *point -= head->HostAxisOrigin;

    // With no pan, only the plane of y and z counts and sideways distance is ignored. Straight
    // down gives 0 and level towards -z gives 90 degrees.
    if (PanRange == 0)
        return ToReachableAngles(*this, 0, ToDegrees(WrapOnce(std::atan2(point->y, -point->z) + HalfPi)));

    // The pan trim is taken out of the target, because GetPanAngle adds it again when the value is
    // applied.
    const Vector3f trimmed = *point * Matrix4f::RotationY(ToRadians(NegatedIf(PanInverse, PanTrim)));
    return ChoosePanSolution(
        ToReachableAngles(*this, -ToDegrees(GetBearing(trimmed)), ToDegrees(GetAngleFromNadir(trimmed))));
}

std::optional<LightingFixture::PanTilt> LightingFixture::SolveMirror(const Vector3f& target) const {
    const Matrix4f mount = Type == Types::FrontMount ? Matrix4f::RotationX(-HalfPi) : Matrix4f::Identity();
    const auto point = ToLocalPoint(target, mount * Transformation.Get() * MotionTransformation.Get());
    if (!point)
        return std::nullopt;

    // Aims from the first beam's origin, or from the fixture's own if it has no beams.
    const Vector3f origin = m_beams.empty() ? Vector3f() : m_beams.front()->GetOrigin();
    const Vector3f trimmed = (*point - origin) * Matrix4f::RotationX(ToRadians(-TiltTrim));
    // Pan and tilt are measured separately, each in its own plane through the vertical. A point at
    // (1, -1, 0) gives a pan of 45 degrees and a tilt of 0.
    const float pan = NegatedIf(trimmed.x < 0, GetAngleFromNadir({trimmed.x, trimmed.y, 0}));
    const float tilt = NegatedIf(trimmed.z > 0, GetAngleFromNadir({0, trimmed.y, trimmed.z}));
    return ToReachableAngles(*this, ToDegrees(pan), ToDegrees(tilt));
}

// A direction can be reached by two poses, pan and tilt or pan plus a half turn with the tilt
// negated, and by whole turns of either. This picks one close to the last known axis state, or
// keeps the given angles if there is none.
LightingFixture::PanTilt LightingFixture::ChoosePanSolution(PanTilt angles) const {
    std::unique_lock lock(m_live->Lock);
    if (m_live->PreviousState().Axes.empty())
        return angles;
    const RealTime::MechanicalState::AxisState axis = m_live->PreviousState().Axes.front();
    lock.unlock();

    const PanTilt current{PanRange * axis.Pan / 2, TiltRange * axis.Tilt / 2};
    const auto isReachable = [&](float pan) { return std::abs(pan) <= PanRange / 2; };
    const auto flipOver = [&] {
        // If neither half turn lies within the range, the angles stay as they are.
        const float pan = isReachable(angles.Pan - 180) ? angles.Pan - 180 : angles.Pan + 180;
        if (isReachable(pan))
            angles = {pan, -angles.Tilt};
    };
    const auto takeNearestTurn = [&] {
        for (const float turn : {360.0f, -360.0f}) {
            const float pan = angles.Pan + turn;
            if (isReachable(pan) && std::abs(pan - current.Pan) < std::abs(angles.Pan - current.Pan))
                angles.Pan = pan;
        }
    };

    // The head keeps to its side of the yoke, unless that takes a long pan.
    constexpr float LongPan = 135;
    if ((current.Tilt >= 0 && angles.Tilt < 0) || (current.Tilt <= 0 && angles.Tilt > 0))
        flipOver();
    takeNearestTurn();
    // With a pan range of 540 and the head at pan 0, tilt 30, a request for pan 150, tilt 40 is
    // more than 135 away and becomes pan -30, tilt -40.
    if (std::abs(angles.Pan - current.Pan) > LongPan)
        flipOver();
    // Needed again, since the flip may have left a pan for which a whole turn is now nearer.
    takeNearestTurn();
    return angles;
}

std::optional<LightingFixture::PanTilt> LightingFixture::GetNormalizedPanTilt(const Vector3f& target) const {
    const auto angles = Type != Types::Fixed ? SolvePanTilt(target) : std::nullopt;
    if (!angles)
        return std::nullopt;
    // Mirrors run their pan value against the angle: with ranges of 90, a pan of 45 gives -1 and a
    // tilt of 45 gives 1. An axis without range gives 0 in place of a division by zero.
    if (Type == Types::MovingMirror || Type == Types::FrontMount)
        return PanTilt{PanRange != 0 ? angles->Pan * -2 / PanRange : 0,
                       TiltRange != 0 ? angles->Tilt * 2 / TiltRange : 0};
    return PanTilt{UndoLimits(angles->Pan, PanRange, LimitPanStart.Get(), LimitPanEnd.Get()),
                   UndoLimits(angles->Tilt, TiltRange, LimitTiltStart.Get(), LimitTiltEnd.Get())};
}

// The undo flag matters only where the placement itself changes. Pan and tilt set features and do
// not use it.
void LightingFixture::AimAt(const Vector3f& target, UniverseFeedbackBuffer* feedback, bool undoable) {
    if (Type != Types::Fixed)
        PanAndTiltTowards(target, feedback);
    else if (Yoke)
        Yoke->AimAt(target, feedback, undoable);
    else if (HasMirrorInFront())
        FrontMount->AimAt(target, feedback, undoable);
    else
        TurnTowards(target, undoable);
}

void LightingFixture::TurnTowards(const Vector3f& target, bool undoable) {
    const WriteGuard guard(GetDocument());
    const auto angles = SolvePanTilt(target);
    if (!angles)
        return;
    // Tilts first, then pans, then moves to the old position, so the earlier rotation is replaced
    // and not added to. The front mount takes the same matrix to stay aligned.
    const Matrix4f turned =
        Matrix4f::RotationX(angles->Tilt) * Matrix4f::RotationY(angles->Pan) * Matrix4f::Translation(GetPosition());
    Transformation.Set(turned, undoable);
    if (FrontMount)
        FrontMount->Transformation.Set(turned, undoable);
}

void LightingFixture::PanAndTiltTowards(const Vector3f& target, UniverseFeedbackBuffer* feedback) {
    const auto values = GetNormalizedPanTilt(target);
    if (!values)
        return;

    if (feedback && PanRange > 0 && TiltRange > 0 && Channel.Get() > 0) {
        const auto channel = static_cast<std::uint16_t>(Channel.Get());
        auto& records = feedback->PanTilts;
        // The first record for a channel in a buffer stays, and later fixtures on that channel add
        // none.
        if (std::ranges::find(records, channel, &UniverseFeedbackBuffer::FixturePanTilt::Channel) == records.end())
            records.push_back({channel, ToFeedbackLevel(values->Pan), ToFeedbackLevel(values->Tilt)});
    }
    if (PanRange > 0)
        SetFeatureValue(Feature::Pan, 0, values->Pan, false, feedback);
    if (TiltRange > 0)
        SetFeatureValue(Feature::Tilt, 0, values->Tilt, false, feedback);
}

} // namespace Model::Base
