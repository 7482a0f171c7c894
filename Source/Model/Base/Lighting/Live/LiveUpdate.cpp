/*
 * Turns the state of the mechanics into part poses and beam parameters, one step at a time.
 * `OnMechanicsChanged` passes an accessory's change on to its host. The host's `LiveUpdate` then
 * locks the live data, gathers the states, selects photometry if that is due, shapes the first
 * beam, poses the parts if an axis moved, and pushes the beams. Poses go before pushes because a
 * beam takes its transform from the part that carries it. The state just used is kept for the next
 * step to compare with, which is how unmoved wheels and parts are skipped.
 */
#include "Core/Types/Angles.h"
#include "Model/Base/Lighting/Beams/BeamPhotometry.h"
#include "Model/Base/Lighting/Beams/PhotometricDataImageCache.h"
#include "Model/Base/Lighting/Live/LiveData.h"
#include "Model/Base/Project/Project.h"

#include <cstring>

namespace Model::Base {

using Core::Types::ToRadians;

/// One step from the mechanics to the beams and the parts. It holds the live data of the fixture and its accessories
/// for as long as it lasts, and otherwise reads only what is constant or atomic.
class LightingFixture::LiveUpdate {
public:
    // The fixture's own lock is held before `FrontMount` and `Yoke` are read, so the accessories
    // that get locked are the ones this step works with.
    explicit LiveUpdate(LightingFixture& fixture)
        : m_fixture(fixture),
          m_live(*fixture.m_live),
          m_lock(m_live.Lock),
          m_frontMountLock(LockOf(m_live.FrontMount)),
          m_yokeLock(LockOf(m_live.Yoke)) {}

    /// Returns whether the parts were posed anew.
    bool Run() {
        GatherState();
        // The flag is cleared as it is read, so one renewal leads to one selection. This has to
        // precede `ShapeBeam`, which reads the image angles in the working parameters to place
        // barndoor leaves.
        if (std::exchange(m_live.PhotometryDirty, false))
            SelectPhotometry();
        if (!m_live.Beams.empty())
            ShapeBeam(m_live.Beams.front());

        // The first step has no earlier state to compare with, so it poses in any case.
        const bool needsPose = !m_live.HasPushed || m_state.Axes != m_live.PreviousState().Axes;
        if (needsPose)
            PoseParts();

        for (std::size_t index = 0; index < m_live.Beams.size(); ++index)
            PushBeam(index);
        // This has to come last. `m_state` stays bound to the same object, which after the trade
        // is the previous state.
        KeepState();
        return needsPose;
    }

private:
    using Parameters = LightBeamRealTimeParameters;
    using Fields = Parameters::Fields;

    /// What every step writes again. Comparing each of them would cost more than copying them.
    static constexpr Parameters::FieldSet Renewed =
        Fields::Transform | Fields::Optics | Fields::Framing | Fields::Cells;

    using Lock = std::unique_lock<Core::Concurrency::LeanMutex>;

    // A null accessory gives a lock without a mutex, which releases nothing when it is destroyed.
    static Lock LockOf(const LightingFixture* accessory) { return accessory ? Lock(accessory->m_live->Lock) : Lock(); }

    void GatherState() {
        // The fixture's own state has to be there first, because the accessories are combined into
        // it.
        m_fixture.GetMechanical().GetState(m_fixture.InvertColorMix.Get(), m_state);
        if (m_live.FrontMount)
            AddStateOf(*m_live.FrontMount, m_live.FrontMount->InvertColorMix.Get());
        if (m_live.Yoke)
            AddStateOf(*m_live.Yoke, false);
    }

    void AddStateOf(const LightingFixture& accessory, bool invertColorMix) {
        // The accessory's state is also stored in its own live data, where `ShowWheels` finds the
        // front mount's wheels and their previous values.
        accessory.GetMechanical().GetState(invertColorMix, accessory.m_live->State());
        m_state.Combine(accessory.m_live->State());
    }

    void KeepState() {
        // Read before `HasPushed` is set below. Otherwise the first step would not fill the second
        // state.
        const bool first = !m_live.HasPushed;
        for (const LightingFixture* fixture : {&m_fixture, m_live.FrontMount, m_live.Yoke}) {
            if (fixture) {
                // The accessories trade their states together with the fixture, so that each
                // `PreviousState` stems from the same step.
                fixture->m_live->KeepState(first);
                fixture->m_live->WheelsRenewed = false;
            }
        }
        m_live.HasPushed = true;
        // `ShowWheels` reads this flag from the owner of the wheels, so the front mount needs it
        // set as well.
        if (m_live.FrontMount)
            m_live.FrontMount->m_live->HasPushed = true;
    }

    void SelectPhotometry() {
        const Project* project = m_fixture.GetProject();
        // Light sources and live beams share one index. Without a project the loop does not run,
        // and a source without active optics is passed over; in both cases the working photometry
        // stays as it was.
        for (std::size_t index = 0; project && index < m_live.Beams.size(); ++index) {
            const LightingFixtureLightSource& source = *m_fixture.LightSources.GetAt(index);
            if (const LightingFixtureOptics* optics = source.GetActiveOptics()) {
                SelectBeamPhotometry(source.ApertureType, *optics, *project->GetPhotometricDataImageCache(),
                                     m_live.Beams[index].WorkingParameters);
                m_live.Beams[index].Changed |= Fields::Photometry;
            }
        }
    }

    // What stands in the first beam

    void ShapeBeam(LiveData::Beam& working) const {
        Parameters& beam = working.WorkingParameters;
        beam.Intensity = m_fixture.IntensityScale.Get();
        // Inversion mirrors the range from 0 to 1, so a zoom of 0.3 becomes 0.7. The iris follows
        // the same rule.
        beam.Zoom = m_fixture.InvertZoom.Get() ? 1 - m_state.Zoom : m_state.Zoom;
        beam.Iris = m_fixture.InvertIris.Get() ? 1 - m_state.Iris : m_state.Iris;
        beam.Focus = m_fixture.SimulateFocus.Get() ? m_state.Focus : 1;
        beam.Frost = m_state.Frost;
        beam.FilamentAngle = m_state.FilamentAngle;
        beam.ProjectionValues = {m_state.SegmentHorizontal, m_state.SegmentVertical,    m_state.ScaleHorizontal,
                                 m_state.ScaleVertical,     m_state.KeystoneHorizontal, m_state.KeystoneVertical};

        ShowWheels(working, 0, &m_fixture);
        // The front mount's wheels occupy the slots after those of the fixture. Without a front
        // mount these slots are opened.
        ShowWheels(working, Parameters::WheelsPerFixture, m_live.FrontMount);
        SetFraming(beam);
    }

    /// Opens the slots for which `owner`, which may be null, has no frames. The frames of a wheel that has not moved
    /// since the last push stay as they are, and so does all of a wheel whose state is the same to the bit.
    static void ShowWheels(LiveData::Beam& working, std::size_t firstSlot, const LightingFixture* owner) {
        Parameters& beam = working.WorkingParameters;
        std::size_t count = 0;
        if (owner) {
            const LiveData& live = *owner->m_live;
            const auto& wheels = live.State().Wheels;
            // The smallest of the three sizes keeps the loop inside the frames, the state and the
            // owner's share of the slots.
            count = std::min({live.Wheels.size(), wheels.size(), Parameters::WheelsPerFixture});
            const auto& previous = live.PreviousState().Wheels;
            // This also guards the reads of `previous[wheel]` below: if the number of wheels has
            // changed, both conditions are decided before they index it.
            const bool redoAll = !live.HasPushed || live.WheelsRenewed || previous.size() != wheels.size();
            for (std::size_t wheel = 0; wheel < count; ++wheel) {
                const auto& state = wheels[wheel];
                // Equal values with different bits, such as 0 and -0, merely cause a needless
                // renewal.
                if (!redoAll && std::memcmp(&state, &previous[wheel], sizeof state) == 0)
                    continue;
                // A wheel that turns without changing its position gets a new angle below, but its
                // frames are not copied again.
                if (redoAll || state.Position != previous[wheel].Position)
                    ShowFrames(working, firstSlot + wheel, live.Wheels[wheel].Frames, state.Position);
                beam.WheelAngles[firstSlot + wheel] = state.Angle;
                beam.WheelValuesB[firstSlot + wheel] = state.Auxiliary1;
                beam.WheelValuesC[firstSlot + wheel] = state.Auxiliary2;
                working.Changed |= Fields::Wheels;
            }
        }
        // The slots past the owner's wheels are open, and most of them are so already.
        if (((working.ShownWheelSlots >> (firstSlot + count)).to_ulong() &
             ((1ul << (Parameters::WheelsPerFixture - count)) - 1)) == 0)
            return;
        // The test above shifts the owner's first unused slot to bit 0 and masks the rest of its
        // share. If `WheelsPerFixture` were 4 and `count` 1, the mask would be 7, for wheels 1 to
        // 3.
        for (std::size_t wheel = count; wheel < Parameters::WheelsPerFixture; ++wheel)
            OpenWheelSlot(working, firstSlot + wheel);
    }

    static void ShowFrames(LiveData::Beam& working, std::size_t slot, std::span<const SlotFrame> frames,
                           float position) {
        Parameters& beam = working.WorkingParameters;
        // NaN fails both comparisons and becomes 0, like a position out of range. The cast below
        // would be undefined for such values.
        position = position >= 0 && position <= MaximumIndex ? position : 0;
        // The whole part picks the frame and the remainder the crossfade. With 3 frames, position
        // 2.25 shows frame 2 as current, frame 0 as next and a crossfade of 0.25.
        const auto frame = static_cast<std::size_t>(position);
        if (frames.empty()) {
            OpenWheelSlot(working, slot);
        } else {
            const SlotFrame& current = beam.WheelCurrentFrames[slot] = frames[frame % frames.size()];
            const SlotFrame& next = beam.WheelNextFrames[slot] = frames[(frame + 1) % frames.size()];
            // The slot counts as shown if either frame is not open, since a crossfade can bring in
            // the next one.
            working.ShownWheelSlots[slot] =
                current.Kind != SlotFrame::Kinds::Open || next.Kind != SlotFrame::Kinds::Open;
            working.Changed |= Fields::Frames;
        }
        beam.WheelCrossfades[slot] = position - static_cast<float>(frame);
        working.Changed |= Fields::Wheels;
    }

    static void OpenWheelSlot(LiveData::Beam& working, std::size_t slot) {
        // Returning here leaves `Frames` unmarked, so a slot that is already open causes no
        // copying of frames.
        if (!working.ShownWheelSlots[slot])
            return;
        working.WorkingParameters.WheelCurrentFrames[slot].Clear();
        working.WorkingParameters.WheelNextFrames[slot].Clear();
        working.ShownWheelSlots[slot] = false;
        working.Changed |= Fields::Frames;
    }

    void SetFraming(Parameters& beam) const {
        const bool hasBarndoors =
            m_fixture.ExternalAccessory.Get() == AccessoryTypes::Barndoors && m_live.Beams.size() == 1;
        // Without blades the loop below writes default blade states, so that insertions from an
        // earlier setting do not linger.
        const bool hasBlades = hasBarndoors || m_fixture.FramingShutters != FramingShutterStyles::None;
        const float halfAngle = hasBarndoors ? GetHalfAngle(beam) : 0;

        // With a half angle of 18 degrees, `halfAngle / 90` is 0.2. An insertion of 0.8 then gives
        // 1 - 0.2 / 0.2 = 0, one of 0.9 gives 0.5, and one of 1 gives 1. A half angle of 0 passes
        // the insertion on as it is, which also avoids dividing by zero.
        for (std::size_t index = 0; index < m_state.Blades.size(); ++index) {
            const auto blade = hasBlades ? m_state.Blades[index] : RealTime::MechanicalState::BladeState();
            // A leaf swings through a right angle, and cuts the beam only in the last `halfAngle` degrees of it.
            beam.FramingInsertions[index] =
                halfAngle != 0 ? 1 - std::clamp((1 - blade.Insertion) / (halfAngle / 90), 0.0f, 1.0f) : blade.Insertion;
            beam.FramingAngles[index] = blade.Angle;
        }
        beam.FramingRotation = m_state.FramingRotation;
    }

    /// In degrees, of all the light that is drawn at the present zoom.
    float GetHalfAngle(const Parameters& beam) const {
        const Base::RenderingSettings* settings = m_fixture.RenderingSettings.Get();
        const bool hasSpill = settings && settings->SpillLighting.Get() && m_fixture.SpillLighting.Get();
        const float narrow = hasSpill ? beam.NarrowImage.SpillAngle : beam.NarrowImage.BeamAngle;
        const float wide = hasSpill ? beam.WideImage.SpillAngle : beam.WideImage.BeamAngle;
        // Zoom 0 gives the wide angle and zoom 1 the narrow one. With 50 and 10 degrees, a zoom of
        // 0.25 gives 50 - 40 * 0.25 = 40, and so a half angle of 20.
        return (wide - (wide - narrow) * m_state.Zoom) * 0.5f;
    }

    // The parts

    void PoseParts() {
        if (m_live.Yoke)
            HangInYoke(*m_live.Yoke);
        UpdatePartTransforms(m_fixture);
        // Read after the joints have been posed, so that the head matrix follows this step.
        if (const LightingFixturePart* part = m_fixture.GetSinglePart())
            m_fixture.HeadMatrix.AssignMatrix(part->LiveTransform.Get());

        // The front mount's parts have no joints of their own here: they all take over the
        // transform of the part that carries the mount.
        if (const LightingFixturePart* carrier = m_live.FrontMount ? m_fixture.FindFrontMountHostPart() : nullptr) {
            const Matrix4f transform = LiveTransformOf(*carrier);
            for (LightingFixturePart& part : m_live.FrontMount->Parts)
                part.LiveTransform.AssignMatrix(transform);
        }
    }

    /// Poses the parts of `owner` that hang on others, by the axes of this fixture.
    void UpdatePartTransforms(const LightingFixture& owner) {
        for (LightingFixturePart* part : owner.m_live->JointedParts) {
            // Axis indices count from 1. An index of 0 wraps round to a huge number, fails the
            // size test and gives a joint without an axis.
            const auto axis = static_cast<std::size_t>(part->HostAxisIndex) - 1;
            const Matrix4f joint =
                owner.GetJointTransform(*part, axis < m_state.Axes.size() ? &m_state.Axes[axis] : nullptr);
            // `JointedParts` lists carriers first, so a carrier with a joint already has its new
            // transform here. A part on a root takes the joint alone; others have the joint
            // applied first and then the carrier's transform.
            const LightingFixturePart& carrier = *owner.FindPart(part->HostPartIndex);
            if (carrier.IsRoot())
                Pose(*part, joint);
            else if (const Matrix4f* posed = FindPosed(carrier))
                Pose(*part, joint * *posed);
            else
                Pose(*part, joint * carrier.LiveTransform.Get());
        }
    }

    /// Sets a part's live transform, and keeps it for the rest of the update, which need not read it back.
    void Pose(LightingFixturePart& part, const Matrix4f& transform) {
        part.LiveTransform.AssignMatrix(transform);
        // Parts beyond the room in `m_posed` are still posed. They are just not remembered, and
        // later look-ups read their live transform instead.
        if (m_posedCount < m_posed.size()) {
            PosedPart& posed = m_posed[m_posedCount++];
            posed.Part = &part;
            posed.Transform = transform;
        }
    }

    /// The transform that this update has given the part, if any.
    const Matrix4f* FindPosed(const LightingFixturePart& part) const {
        for (std::size_t index = 0; index < m_posedCount; ++index) {
            if (m_posed[index].Part == &part)
                return &m_posed[index].Transform;
        }
        return nullptr;
    }

    Matrix4f LiveTransformOf(const LightingFixturePart& part) const {
        const Matrix4f* posed = FindPosed(part);
        return posed ? *posed : part.LiveTransform.Get();
    }

    void HangInYoke(const LightingFixture& yoke) {
        // The yoke's joints have to be posed first, because the fork's transform is read below.
        UpdatePartTransforms(yoke);
        const LightingFixturePart* fork = yoke.GetYokeHeadPart();
        if (!fork || m_state.Axes.empty())
            return;

        const float tilt = ToRadians(yoke.GetTiltAngle(m_state.Axes.front().Tilt, yoke.TiltRange));
        // The tilt is the left factor, so it acts in the fork's own space before the fork's
        // transform is applied.
        const Matrix4f pose = Matrix4f::RotationAxisAngle({1, 0, 0}, -tilt) * LiveTransformOf(*fork);
        for (LightingFixturePart& part : m_fixture.Parts) {
            // Only roots are hung on the fork; the other parts get their pose from their joints in
            // `UpdatePartTransforms`.
            if (part.IsRoot())
                Pose(part, pose);
        }
    }

    // Every beam

    void PushBeam(std::size_t index) {
        LightBeam& beam = *m_fixture.m_beams[index];
        LiveData::Beam& working = m_live.Beams[index];
        ColorCells(working);
        // If the source's part is not found, the beam keeps its last transform. Otherwise the
        // transform is built afresh, so that the turn added by `Deflect` does not pile up from
        // step to step.
        if (const LightingFixturePart* part = m_fixture.FindPart(m_fixture.LightSources.GetAt(index)->HostPartIndex)) {
            Matrix4f& transform = working.WorkingParameters.Transform;
            if (const Matrix4f* posed = FindPosed(*part))
                transform = *posed * m_live.Placement;
            else
                transform = part->LiveTransform.Get() * m_live.Placement;
            Deflect(beam, transform);
        }
        // `Renewed` goes out every time, and `Changed` adds what was marked since the last push.
        // Emptying it here keeps the next step from copying the same frames or images again.
        beam.SetParameters(working.WorkingParameters, Renewed | std::exchange(working.Changed, 0));
    }

    void ColorCells(LiveData::Beam& beam) const {
        Parameters& parameters = beam.WorkingParameters;
        const std::size_t count = std::min<std::size_t>(m_state.Cells.size(), m_fixture.CellCount);
        const bool invertColorMix = m_fixture.InvertColorMix.Get();
        for (const LiveData::Cell& cell : beam.Cells) {
            // The cells are ascending, so the later ones are out of range too. Their colours stay
            // as they were.
            if (cell.Index >= count)
                break;
            parameters.CellColors[cell.Index] =
                m_state.Cells[cell.Index].Color *
                m_state.GetColorMixTransmission(cell.Index, cell.BehindFlags, m_live.FlagColors, invertColorMix);
            // The count reaches to the highest cell lit, not the number of cells: a beam with
            // cells 2 and 5 gets 6. It never shrinks here.
            parameters.CellColorCount = std::max(parameters.CellColorCount, cell.Index + 1u);
        }
    }

    /// Adds what a mirror, the fixture's own or that of its front mount, does to the beam.
    void Deflect(const LightBeam& beam, Matrix4f& transform) const {
        const bool hasOwnMirror = m_fixture.Type == Types::MovingMirror;
        const bool hasFrontMirror =
            m_fixture.Type == Types::Fixed && m_live.FrontMount && m_live.FrontMount->CanPanOrTilt();
        // The first axis is read in `DeflectBy`, so there has to be one.
        if (!m_state.Axes.empty() && (hasOwnMirror || hasFrontMirror))
            DeflectBy(hasOwnMirror ? m_fixture : *m_live.FrontMount, beam, transform);
    }

    void DeflectBy(const LightingFixture& mirror, const LightBeam& beam, Matrix4f& transform) const {
        const float pan = ToRadians(m_fixture.GetPanAngle(m_state.Axes.front().Pan, mirror.PanRange));
        const float tilt = ToRadians(m_fixture.GetTiltAngle(m_state.Axes.front().Tilt, mirror.TiltRange));
        const Vector3f origin = beam.GetOrigin();
        // Factors act from left to right: the beam's origin is moved to zero, tilted, panned and
        // moved back, and only then placed by the part's transform. The mirror thus turns the beam
        // about its own origin. A fixture's own mirror pans about Z, that of a front mount about
        // Y.
        transform = Matrix4f::Translation(-origin) * Matrix4f::RotationX(tilt) *
                    (&mirror == &m_fixture ? Matrix4f::RotationZ(pan) : Matrix4f::RotationY(pan)) *
                    Matrix4f::Translation(origin) * transform;
    }

    LightingFixture& m_fixture;
    LiveData& m_live;
    // Members are set up in the order of their declaration. `m_lock` must stay ahead of the
    // accessories' locks, whose pointers it guards, and ahead of `m_state`, whose choice depends
    // on `m_current`.
    const Lock m_lock;
    const Lock m_frontMountLock;
    const Lock m_yokeLock;
    RealTime::MechanicalState& m_state = m_live.State();

    /// A part that this update has posed. Only those below `m_posedCount` are set, so none is set up in advance.
    struct PosedPart {
        // The empty body leaves both members unset, and the union keeps the matrix from being
        // constructed. `Part` and `Transform` must not be read before `Pose` has filled them.
        PosedPart() {}

        const LightingFixturePart* Part;
        union {
            Matrix4f Transform;
        };
    };

    std::array<PosedPart, 4> m_posed;
    std::size_t m_posedCount = 0;
};

void LightingFixture::OnMechanicsChanged(RealTime::Mechanical&) {
    if (IsAccessory()) {
        // The lock covers only the reading of `Host` and is released before the host's step. That
        // step locks the host first and then this accessory, so holding on to it here would
        // deadlock.
        std::unique_lock lock(m_live->Lock);
        LightingFixture* host = m_live->Host;
        lock.unlock();

        // A host that is registered cannot leave before the step has ended.
        if (host && host->GetMechanical().IsRegistered())
            host->OnMechanicsChanged(host->GetMechanical());
        return;
    }

    // The temporary is destroyed at the end of this statement, so the locks are free again before
    // `NotifyChanged` runs its course.
    const bool wasPosed = LiveUpdate(*this).Run();
    if (wasPosed && IsAttached() && CastsShadow())
        NotifyChanged(ShadowCastingChangedId, {});
}

} // namespace Model::Base
