/*
 * Reacts to changes of a fixture, its parts and the nodes it refers to, and carries them into the
 * live data and the mechanical model. NotifyChanged() first handles what holds even for a detached
 * fixture, then what needs an attached one, and then calls the base class. A mounted fixture is
 * tied to its host by the document reference Host and by raw pointers in both fixtures' live data,
 * which Attach() sets and Detach() clears. Live data is written under m_live->Lock, before the
 * refresh that makes use of it is requested.
 */
#include "Model/Base/Document/CopyProperties.h"
#include "Model/Base/Lighting/Live/LiveData.h"

namespace Model::Base {

namespace {

/// Whether the change alters what a slot or a wheel can put into a beam.
bool IsFrameChange(PropertyId id) {
    // The ids come from several classes but share one number space; two equal ids here would not
    // compile.
    switch (id) {
    case FrameList::FramesId:
    case FrameList::Frame::FilterId:
    case FrameList::Frame::GoboId:
    case Filter::ColorId:
    case Filter::HorizontalFrostId:
    case Filter::VerticalFrostId:
    case Gobo::TypeId:
    case Gobo::ImageId:
    case LightingFixtureWheel::FrameListId: return true;
    default: return false;
    }
}

// The node kind is tested as well, because the id belongs to Object and does not tell by itself
// which node sent it.
bool ChangesLabel(const DocumentNode& node, PropertyId id) {
    return id == LightingFixtureLightSource::ActiveOpticsId || id == FrameList::FramesId || id == Gobo::NameId ||
           (id == Object::PlotAppearanceChangedId && node.GetNodeKind() == FixtureController::Kind);
}

} // namespace

void LightingFixture::Attach(DocumentNode* parent, bool fromUndo) {
    if (parent && parent->GetNodeKind() == Kind)
        LinkToHost(static_cast<LightingFixture&>(*parent));

    // Neither was followed while the fixture was out of the project.
    RenewPlacement();
    ApplyRenderingSettings();

    Fixture::Attach(parent, fromUndo);
    // The broker holds a stream only while the fixture is attached; ReactToAttachedChange() passes
    // on later changes of it.
    m_broker.SetStream(VideoStream.Get());
}

void LightingFixture::Detach(bool fromUndo) {
    UnlinkFromHost();
    Fixture::Detach(fromUndo);
    m_broker.SetStream({});
}

void LightingFixture::LinkToHost(LightingFixture& host) {
    // Undoing the host's addition clears the reference, and records no step that would bring it back.
    if (!Host)
        Host.Set(&host, WithoutUndo);
    {
        // The host's lock is taken before the fixture's own. Code that needs both at once must
        // keep this order, or two threads could block each other.
        const std::scoped_lock hostLock(host.m_live->Lock);
        const std::scoped_lock lock(m_live->Lock);
        (host.Yoke.Get() == this ? host.m_live->Yoke : host.m_live->FrontMount) = this;
        m_live->Host = &host;
    }
    // Called after the block has released both locks, since RequestFullUpdate() takes the host's
    // lock itself.
    host.RequestFullUpdate();
}

// Takes the two locks one after the other, never together: holding its own while waiting for the
// host's would reverse the order of LinkToHost(). The exchange also makes a second call, or a call
// on a fixture without a host, end early.
void LightingFixture::UnlinkFromHost() {
    std::unique_lock lock(m_live->Lock);
    LightingFixture* host = std::exchange(m_live->Host, nullptr);
    lock.unlock();
    if (!host)
        return;

    const std::scoped_lock hostLock(host->m_live->Lock);
    (host->m_live->Yoke == this ? host->m_live->Yoke : host->m_live->FrontMount) = nullptr;
}

void LightingFixture::RenewPlacement() {
    const std::scoped_lock lock(m_live->Lock);
    m_live->Placement = Transformation.Get() * MotionTransformation.Get();
    GetMechanical().RequestRefresh();
}

// Clears HasPushed under the lock before asking for the refresh, so that the refresh already finds
// the flag down.
void LightingFixture::RequestFullUpdate() {
    const std::scoped_lock lock(m_live->Lock);
    m_live->HasPushed = false;
    GetMechanical().RequestRefresh();
}

// Calls itself for the derived appearance ids, so these run through the same reactions and the
// base class too. Attachment is tested again after the base call, and a detached fixture sends no
// derived changes.
void LightingFixture::NotifyChanged(PropertyId id, ChangeFlags flags) {
    ReactToOwnChange(id);
    if (IsAttached())
        ReactToAttachedChange(id);

    Fixture::NotifyChanged(id, flags);
    if (!IsAttached())
        return;
    if (id == ExternalAccessoryId)
        NotifyChanged(AppearanceChangedId, flags);
    // Compares ids by number, so a property declared between these two also counts as changing the
    // plot.
    if (id >= InternalAccessoryId && id <= PlotSymbolShowWattageId)
        NotifyChanged(PlotAppearanceChangedId, flags);
}

void LightingFixture::ReactToOwnChange(PropertyId id) {
    switch (id) {
    case HostId: return FollowHost();
    case FrontMountId:
        UpdateBeamSettings();
        FitExternalAccessory();
        return RequestFullUpdate();
    case YokeId:
        // Only losing the yoke resets the pose; a newly set yoke just needs the full update.
        if (!Yoke)
            LeaveYoke();
        return RequestFullUpdate();
    case ThrowsLightOverrideId: UpdateBeamSettings(); return GetMechanical().RequestRefresh();
    case SpillLightingId: ApplyRenderingSettings(); return GetMechanical().RequestRefresh();
    }
}

void LightingFixture::ReactToAttachedChange(PropertyId id) {
    if (id == TransformationId || id == MotionTransformationId) {
        RenewPlacement();
    } else if (id == VideoStreamId) {
        m_broker.SetStream(VideoStream.Get());
    } else if (id >= InvertPanId && id <= SimulateFocusId) {
        (Host ? *Host : *this).RequestFullUpdate();
    } else if (id == SlotFramesId) {
        UpdateSlotFrames();
    } else if (id == InternalAccessoryId && InternalAccessory.Get() != AccessoryTypes::Iris) {
        // Goes through SetDirectly() so that the kept value becomes 0 too. Otherwise
        // ApplyOpticsSettings() would bring the old iris back at the next reset.
        SetDirectly(Feature::Iris, 0, 0);
    } else if (id == ExternalAccessoryId) {
        BuildMechanicalParameters();
        // Blades and rotation return to 0 in the model and in the kept values, for the same reason
        // as the iris.
        if (ExternalAccessory.Get() != AccessoryTypes::Barndoors) {
            for (std::size_t blade = 0; blade < RealTime::MechanicalState::BladeCount; ++blade)
                SetDirectly(Feature::BladeInsertion, blade, 0);
            SetDirectly(Feature::FramingRotation, 0, 0);
        }
        FitExternalAccessory();
        GetMechanical().RequestRefresh();
    }
}

void LightingFixture::FollowHost() {
    if (!Host)
        return;

    if (const LightingFixturePart* carrier = Type == Types::FrontMount ? Host->FindFrontMountHostPart() : nullptr) {
        for (LightingFixturePart& part : Parts) {
            part.MountTransform.AssignMatrix(Matrix4f::Translation(carrier->Body->LowerAnchor));
            part.RestTransform.AssignMatrix(carrier->RestTransform.Get());
            part.LiveTransform.AssignMatrix(carrier->LiveTransform.Get());
        }
    } else if (const LightingFixturePart* fork = GetYokeHeadPart()) {
        // The tilt axis goes through the host's origin.
        const float height = Parts.GetAt(0)->Body->BodyLength + fork->Body->BodyLength - fork->Body->BodyHeight / 2;
        // With a first body 0.5 long and a fork 0.4 long and 0.2 high, height is 0.5 + 0.4 - 0.1 =
        // 0.8. Every part gets the same offset.
        for (LightingFixturePart& part : Parts)
            part.MountTransform.AssignMatrix(Matrix4f::Translation(0, height, 0));
    }
    CopyProperties<Object>(*this, *Host, &Object::Transformation, &Object::PlotTopTransformation,
                           &Object::PlotFrontTransformation, &Object::PlotSectionTransformation);
}

// Puts the head and the parts back to their unmoved pose. The front mount is included because
// FollowHost() copied its live transform from a part of this fixture; the loop condition skips it
// when there is none.
void LightingFixture::LeaveYoke() {
    HeadMatrix.AssignMatrix(Matrix4f::Identity());
    for (LightingFixture* fixture : {this, FrontMount.Get()}) {
        for (std::size_t index = 0; fixture && index < fixture->Parts.GetCount(); ++index)
            fixture->Parts.GetAt(index)->LiveTransform.AssignMatrix(Matrix4f::Identity());
    }
}

void LightingFixture::OnNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    if (id == LightingFixtureLightSource::ActiveOpticsId && IsAttached()) {
        BuildMechanicalParameters();
        // Locked only now, because BuildMechanicalParameters() ends in RenewWheels(), which takes
        // the same lock.
        const std::scoped_lock lock(m_live->Lock);
        m_live->PhotometryDirty = true;
        GetMechanical().RequestRefresh();
    } else if (IsFrameChange(id) && IsAttached()) {
        ReactToFrameChange();
    }

    Fixture::OnNodeChanged(node, id, flags);
    if (ChangesLabel(node, id) && IsAttached())
        NotifyChanged(PlotAppearanceChangedId, flags);
}

void LightingFixture::OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    using Settings = Base::RenderingSettings;
    Fixture::OnReferencedNodeChanged(node, id, flags);
    if (!IsAttached())
        return;
    if (id == Settings::MultiApertureDetailId || id == Settings::BeamAtmosphericDetailId ||
        id == Settings::SpillLightingId)
        ApplyRenderingSettings();
    if (id == Settings::SpillLightingId)
        GetMechanical().RequestRefresh();
}

} // namespace Model::Base
