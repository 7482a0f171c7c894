/*
 * Works out how stage machinery or a tracked construct moves its load. The mechanics and the
 * construct broker leave their latest drive or pose under `m_liveLock` and ask for a live update,
 * which then calls `UpdateMotionMatrix` to combine that input with the placement and the ranges.
 * Edits of the ranges and origins recompute the matrix directly, but only while the fixture is
 * attached. The other methods translate between shares of a range and metres or degrees, and fit
 * the fixture into the project as an object.
 */
#include "Model/Base/Scene/Motion/MotionFixture.h"

#include "Core/Types/Angles.h"
#include "Model/Base/Document/CopyProperties.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"

namespace Model::Base {

namespace {

constexpr std::size_t TravelAxisCount = 3;

/// Machinery is told where to be by its own controller, so the simulation adds next to no lag.
constexpr float FastestTurnSeconds = 0.1f;

/// From -1 to 1 of a range, to 0 to 1.
constexpr float ToShareOfTurn(float axisPosition) {
    // An axis at -1 gives 0, at 0 gives 0.5 and at 1 gives 1, so a centred axis stands halfway
    // through the turn.
    return axisPosition * 0.5f + 0.5f;
}

} // namespace

MotionFixture::MotionFixture(Project* project, Types type)
    : Fixture(FixtureKinds::MotionFixture, PlotAdjustable::No, project, Kind), m_type(type) {
    // The parameters depend on `m_type`, which the initializer list has set by now.
    ResetMechanicalState();
}

MotionFixture::~MotionFixture() {
    // Comes before the members are destroyed, because `OnMechanicsChanged` writes to `m_snapshot`
    // and `m_drive`.
    GetMechanical().Unregister();
}

// Motion

void MotionFixture::OnMechanicsChanged(RealTime::Mechanical& mechanical) {
    mechanical.GetState(false, m_snapshot);
    Drive drive;
    if (m_type == Types::Linear) {
        // The state may hold fewer than three channels. An axis without one stays at 0.
        for (std::size_t axis = 0; axis < std::min(TravelAxisCount, m_snapshot.GenericChannels.size()); ++axis)
            drive.Travel[axis] = m_snapshot.GenericChannels[axis];
    } else if (m_type == Types::Rotation && !m_snapshot.Axes.empty()) {
        drive.Turn = m_snapshot.Axes.front().Pan;
    } else {
        // A construct takes nothing from the mechanics, and a rotation without an axis has nothing
        // to report, so the last drive stays.
        return;
    }

    std::unique_lock lock(m_liveLock);
    // An empty `m_drive` differs from any drive, so the first step asks for an update even when
    // all its values are 0. The lock is released before that request, which keeps it a leaf.
    const bool hasMoved = std::exchange(m_drive, drive) != drive;
    lock.unlock();
    if (hasMoved)
        RequestLiveUpdate();
}

void MotionFixture::HandleMotionConstructChanged(MotionConstructBroker&, const Matrix4f& pose, bool isAbsolute) {
    SetPose(Pose{pose, isAbsolute});
}

void MotionFixture::HandleMotionConstructLost(MotionConstructBroker&) {
    // Without a pose `GetMotion` returns the default matrix, so the load goes back to where it was
    // placed.
    SetPose(std::nullopt);
}

void MotionFixture::SetPose(const std::optional<Pose>& pose) {
    {
        const std::scoped_lock lock(m_liveLock);
        m_pose = pose;
    }
    RequestLiveUpdate();
}

void MotionFixture::UpdateMotionMatrix() {
    std::unique_lock lock(m_liveLock);
    // `m_pose` is passed by reference, so the whole calculation runs under the lock. Before the
    // first step, a default drive stands in. The lock is released before the assignment, so that
    // nothing the property sets off runs under it.
    const Matrix4f motion = GetMotion(m_drive.value_or(Drive()), m_pose);
    lock.unlock();
    MotionMatrix.AssignMatrix(motion);
}

Matrix4f MotionFixture::GetMotion(const Drive& drive, const std::optional<Pose>& pose) const {
    const Matrix4f& placement = Transformation.Get();
    const Matrix4f toOrigin = Matrix4f::Translation(-GetPosition());
    const Matrix4f back = Matrix4f::Translation(GetPosition());

    // The travel is measured along the fixture's own axes, then turned into world directions. A
    // share of 0.5 with an `XRange` of 4 gives 2 along its x axis, if the placement does not
    // scale.
    if (m_type == Types::Linear)
        return Matrix4f::Translation(placement.TransformDirection(drive.Travel * GetRange()));
    if (m_type == Types::Rotation) {
        // With a turn of 0, a range of 180 and an origin of 90, the angle is 0.5 * 180 + 90 = 180
        // degrees.
        const float angle = Core::Types::ToRadians(ToShareOfTurn(drive.Turn) * AlphaRange.Get() + AlphaOrigin.Get());
        // Moving to the origin and back makes the turn pivot about the fixture's position instead
        // of the world's origin.
        return toOrigin * Matrix4f::RotationAxisAngle(placement.GetAxis(1).Normalized(), angle) * back;
    }
    if (m_type == Types::Construct && pose) {
        // An absolute pose replaces the fixture's position, while a relative one is added to it.
        // With the fixture at x = 5, a pose that shifts x by 2 and no origin, a load at the
        // fixture ends at x = 2 if absolute and at x = 7 if relative.
        const Matrix4f tracked = toOrigin * pose->Transformation * Matrix4f::Translation(-GetOrigin());
        return pose->IsAbsolute ? tracked : tracked * back;
    }
    return {};
}

// Mechanics and control by hand

void MotionFixture::ApplyMechanicalParameters() {
    RealTime::MechanicalParameters parameters(0, 0, 0, 1, TravelAxisCount);
    if (m_type == Types::Rotation) {
        auto& pan = parameters.Axes.front().Pan;
        pan.FullRange.Fast = FastestTurnSeconds;
        pan.Endless = true;
        // Tells how many ranges make a full turn: a range of 180 gives 2. The test keeps a range
        // of 0 from dividing by zero.
        pan.SpinModulus = AlphaRange.Get() != 0 ? 360 / AlphaRange.Get() : 1;
    }
    GetMechanical().SetParameters(parameters);
}

void MotionFixture::ResetMechanicalState() {
    // The parameters go in first, so that the reset starts from the present ones.
    ApplyMechanicalParameters();
    GetMechanical().Reset();
}

void MotionFixture::BuildControlSet(FixtureControlSet& set) const {
    if (m_type == Types::Linear) {
        for (std::size_t axis = 0; axis < TravelAxisCount; ++axis) {
            // Skips an axis that has no travel. The limits are put in order for a negative range,
            // so -3 gives -3 to 0.
            if (const float range = GetRange()[axis]; range > 0 || range < 0)
                FixtureControlSet::AddRange(set.Motion[axis], {std::min(range, 0.0f), std::max(range, 0.0f)});
        }
    } else if (m_type == Types::Rotation) {
        FixtureControlSet::AddRange(set.Motion[Feature::MotionRotation - Feature::MotionX], {0, AlphaRange.Get()});
    }
}

std::optional<float> MotionFixture::GetMechanicalValue(Feature feature, std::size_t /*index*/) const {
    if (!IsBetween(feature, Feature::MotionX, Feature::MotionRotation))
        return std::nullopt;
    RealTime::MechanicalState state;
    // Takes a state of its own, because `m_snapshot` belongs to the mechanical thread.
    GetMechanical().GetState(false, state);

    const auto axis = static_cast<std::size_t>(feature - Feature::MotionX);
    if (m_type == Types::Linear && axis < std::min(TravelAxisCount, state.GenericChannels.size()))
        return state.GenericChannels[axis] * GetRange()[axis];
    // Counts from the start of the turn and leaves `AlphaOrigin` out, to match the 0 to
    // `AlphaRange` of the control set.
    if (m_type == Types::Rotation && feature == Feature::MotionRotation && !state.Axes.empty())
        return ToShareOfTurn(state.Axes.front().Pan) * AlphaRange.Get();
    return std::nullopt;
}

bool MotionFixture::SetFeatureValue(Feature feature, std::size_t /*index*/, float value, bool /*direct*/,
                                    UniverseFeedbackBuffer* feedback) {
    if (!IsBetween(feature, Feature::MotionX, Feature::MotionRotation))
        return false;
    const float range = feature == Feature::MotionRotation ? AlphaRange.Get() : GetRange()[feature - Feature::MotionX];
    // Turns metres or degrees into a share of the range: 1.5 of 3 gives 0.5, and so does -1.5 of
    // -3. A range of 0 gives 0 instead of a division by zero.
    DriveControl(*GetFeatureRequest(feature), range != 0 ? value / range : 0, feedback);
    return true;
}

// As an object

std::unique_ptr<Selectable> MotionFixture::Clone(Project* project) const {
    auto clone = std::make_unique<MotionFixture>(project, m_type);
    clone->CopyPropertiesFrom(*this);
    clone->CopySettingsFrom(*this);
    return clone;
}

void MotionFixture::CopyInstanceFrom(const Object& source, bool takeIdentity) {
    Fixture::CopyInstanceFrom(source, takeIdentity);
    // The cast is valid only for a source of this kind. Any other gives just what `Fixture`
    // copies.
    if (source.GetNodeKind() == Kind)
        CopySettingsFrom(static_cast<const MotionFixture&>(source));
}

void MotionFixture::CopySettingsFrom(const MotionFixture& source) {
    // `MotionMatrix` is left out because it is worked out from these settings and the live input.
    // A new setting must be added here, or clones would lose it.
    CopyProperties(*this, source, &MotionFixture::MotionConstruct, &MotionFixture::XRange, &MotionFixture::YRange,
                   &MotionFixture::ZRange, &MotionFixture::XOrigin, &MotionFixture::YOrigin, &MotionFixture::ZOrigin,
                   &MotionFixture::AlphaRange, &MotionFixture::AlphaOrigin);
}

void MotionFixture::GetOperationFlags(OperationsMask& mask) const {
    Fixture::GetOperationFlags(mask);
    if (CarriesObjects()) {
        mask.Support(EditOperations::SelectAllMotionControlled);
        // Objects that refer to the fixture would otherwise lose their carrier.
        mask.Block(EditOperations::Replace, EditOperations::Delete);
    }
}

Box3f MotionFixture::GetExtent(const ExtentQuery& query) const {
    if (query.Space == ModelSpaces::Plot && PlotSymbol.Get())
        return Fixture::GetExtent(query);

    // Only the live space counts motion. This is the fixture's own `MotionTransformation`, not the
    // `MotionMatrix` that it hands to its load.
    const Matrix4f motion = query.Space == ModelSpaces::Live ? MotionTransformation.Get() : Matrix4f();
    const Matrix4f matrix = Transformation.Get() * motion * query.Matrix;
    switch (m_type) {
    // Taking the minimum and maximum with 0 allows for negative ranges: (2, -3, 1) spans (0, -3,
    // 0) to (2, 0, 1).
    case Types::Linear: return Box3f(Min({}, GetRange()), Max({}, GetRange())).Transformed(matrix);
    case Types::Construct: return Box3f({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}).Transformed(matrix);
    case Types::Rotation:
        const Vector3f first = Vector3f(-1, 0, -1) * matrix;
        const Vector3f second = Vector3f(1, 0, 1) * matrix;
        return {Min(first, second), Max(first, second)};
    }
    return {};
}

void MotionFixture::Accept(ProjectVisitor& visitor) {
    if (visitor.Matches(*this))
        visitor.Visit(*this);
}

void MotionFixture::Attach(DocumentNode* parent, bool fromUndo) {
    Fixture::Attach(parent, fromUndo);
    // The broker holds a construct only between `Attach` and `Detach`. One that is set while
    // detached is picked up here.
    m_broker.SetConstruct(MotionConstruct.Get());
}

void MotionFixture::Detach(bool fromUndo) {
    Fixture::Detach(fromUndo);
    m_broker.SetConstruct({});
    // A loss that was still waiting for the update thread has gone with the fixture's mark.
    if (m_type == Types::Construct)
        UpdateMotionMatrix();
}

void MotionFixture::NotifyChanged(PropertyId id, ChangeFlags flags) {
    // Done even while detached, because `SpinModulus` is derived from the range.
    if (id == AlphaRangeId)
        ApplyMechanicalParameters();

    // Relies on the ids from `XRangeId` to `AlphaOriginId` being consecutive. An id added between
    // them would count as travel too.
    const bool changesTravel = IsAttached() && id >= XRangeId && id <= AlphaOriginId;
    if (changesTravel)
        UpdateMotionMatrix();
    else if (IsAttached() && id == MotionConstructId)
        m_broker.SetConstruct(MotionConstruct.Get());

    // Passed on after the matrix is up to date, so that listeners find the new motion.
    Fixture::NotifyChanged(id, flags);
    // Calls this method again with another id, which must lie outside the travel ids or the calls
    // would never end.
    if (changesTravel)
        NotifyChanged(AppearanceChangedId, flags);
}

} // namespace Model::Base
