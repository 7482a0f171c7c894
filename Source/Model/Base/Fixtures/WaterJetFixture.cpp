/*
 * Turns the pan, tilt, pump and throttle of a water jet into moving particles. Control values
 * drive the mechanics, whose state arrives in OnMechanicsChanged; UpdateSource combines it with
 * the placement and the settings into a jet for m_source, which reports new particles to
 * HandleParticlesChanged. m_liveMutex guards the state, the placement and the source, and
 * m_particleMutex the particles. Ending the source waits for the particle thread, so it must not
 * happen under m_particleMutex, which that thread takes.
 */
#include "Model/Base/Fixtures/WaterJetFixture.h"

#include "Core/Types/Angles.h"
#include "Model/Base/Project/ProjectDeserializationContext.h"
#include "Model/Base/Project/ProjectSerializationContext.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Resources/Resources.h"
#include "Model/Services.h"

#include <cmath>

namespace Model::Base {

namespace {

constexpr const char* WaterJetElementName = "WaterJetFixture";
constexpr FileVersion FirstWithFloorOffset = 230000018;

/// The generic channels of a water jet.
enum WaterJetChannel : std::size_t { PumpChannel, ThrottleChannel, WaterJetChannelCount };

/// The speed at which water must leave to rise to `height`.
float LaunchSpeedFor(float height) {
    constexpr float TwiceGravity = 19.6133f;
    return height > 0 ? std::sqrt(height * TwiceGravity) : 0;
}

} // namespace

// The slots get their full size once, because m_particles holds a span into them that a resize
// could leave dangling.
WaterJetFixture::WaterJetFixture(Project* project)
    : Fixture(FixtureKinds::WaterJet, PlotAdjustable::No, project, Kind),
      m_particleSlots(RealTime::WaterSource::MaxParticles) {}

// The source ends here rather than with the other members, because until then the particle thread
// may call HandleParticlesChanged, which needs the mutex and the slots.
WaterJetFixture::~WaterJetFixture() {
    GetMechanical().Unregister();
    m_source.reset();
}

void WaterJetFixture::BuildMechanicalParameters() {
    constexpr float TravelTime = 0.1f;
    RealTime::MechanicalParameters parameters(0, 0, 0, 1, WaterJetChannelCount);
    auto& axis = parameters.Axes.front();
    axis.Pan.FullRange.Fast = TravelTime;
    axis.Pan.Endless = true;
    // The share of the pan range that one full turn takes, such as 0.5 for a range of 720 degrees.
    // A range of 0 cannot be divided by and gets 1.
    axis.Pan.SpinModulus = PanRange.Get() != 0 ? 360 / PanRange.Get() : 1;
    axis.Tilt.FullRange.Fast = TravelTime;
    GetMechanical().SetParameters(parameters);
}

void WaterJetFixture::ResetMechanicalState() {
    BuildMechanicalParameters();
    Fixture::ResetMechanicalState();
}

void WaterJetFixture::BuildControlSet(FixtureControlSet& set) const {
    AddControllersTo(set);
    FixtureControlSet::AddRange(set.Water, {0, 1});
}

std::optional<float> WaterJetFixture::GetMechanicalValue(Feature feature, std::size_t) const {
    const std::scoped_lock lock(m_liveMutex);
    if (feature == Feature::Pan && !m_state.Axes.empty())
        return m_state.Axes.front().Pan;
    if (feature == Feature::Tilt && !m_state.Axes.empty())
        return m_state.Axes.front().Tilt;
    if (feature == Feature::Pump && !m_state.GenericChannels.empty())
        return m_state.GenericChannels[PumpChannel];
    return std::nullopt;
}

bool WaterJetFixture::SetFeatureValue(Feature feature, std::size_t, float value, bool,
                                      UniverseFeedbackBuffer* feedback) {
    const bool isAxis = feature == Feature::Pan || feature == Feature::Tilt;
    if (!isAxis && feature != Feature::Pump)
        return false;
    // Pan and tilt come as -1 to 1 while the control takes 0 to 1, so -1 becomes 0 and 0 becomes
    // 0.5.
    DriveControl(*GetFeatureRequest(feature), isAxis ? value * 0.5f + 0.5f : value, feedback);
    return true;
}

Box3f WaterJetFixture::GetExtent(const ExtentQuery& query) const {
    if (query.Space == ModelSpaces::Plot && PlotSymbol.Get())
        return Fixture::GetExtent(query);
    // In all other cases the jet counts as the single point where the water leaves, without its
    // droplets.
    Vector3f origin = GetPosition();
    if (query.Space == ModelSpaces::Live)
        origin = origin * MotionTransformation.Get();
    origin = origin * query.Matrix;
    return {origin, origin};
}

std::unique_ptr<Selectable> WaterJetFixture::Clone(Project* project) const {
    auto clone = CloneAs<WaterJetFixture>(project);
    clone->CopySettingsFrom(*this, WithoutUndo);
    return clone;
}

void WaterJetFixture::CopyInstanceFrom(const Object& source, bool takeIdentity) {
    const WriteGuard guard(GetDocument());
    Fixture::CopyInstanceFrom(source, takeIdentity);
    if (source.GetNodeKind() == Kind)
        CopySettingsFrom(static_cast<const WaterJetFixture&>(source), WithUndo);
}

void WaterJetFixture::CopySettingsFrom(const WaterJetFixture& source, bool undoable) {
    using Jet = WaterJetFixture;
    // Clone and CopyInstanceFrom both depend on this list, so a new setting has to be added here
    // to be copied.
    for (const auto setting :
         {&Jet::VerticalHeight, &Jet::Diameter, &Jet::FloorOffset, &Jet::PanRange, &Jet::TiltRange})
        (this->*setting).Set((source.*setting).Get(), undoable);
}

void WaterJetFixture::Accept(ProjectVisitor& visitor) {
    if (visitor.Matches(*this))
        visitor.Visit(*this);
}

void WaterJetFixture::Attach(DocumentNode* parent, bool fromUndo) {
    Fixture::Attach(parent, fromUndo);
    RealTime::Manager* manager = GetServices().RealTimeManager;
    // The source must exist before UpdatePlacement, which gives it its first jet. Without a
    // manager there is no source and UpdateSource does nothing.
    if (manager && !m_source) {
        RealTime::WaterSourceHandler& handler = *this;
        ReplaceSource(std::make_unique<RealTime::WaterSource>(*manager, handler));
    }
    UpdatePlacement();
}

void WaterJetFixture::Detach(bool fromUndo) {
    Fixture::Detach(fromUndo);
    // Once the source has ended, no callback can fill the particles again after they are cleared.
    // The revision still rises, so that the change can be noticed.
    ReplaceSource(nullptr);

    const std::scoped_lock lock(m_particleMutex);
    m_particles = {.Revision = m_particles.Revision + 1};
}

void WaterJetFixture::ReplaceSource(std::unique_ptr<RealTime::WaterSource> source) {
    // The old source outlives the lock, since its end waits for the particle thread.
    const std::scoped_lock lock(m_liveMutex);
    m_source.swap(source);
}

void WaterJetFixture::NotifyChanged(PropertyId id, ChangeFlags flags) {
    // The spin modulus depends on the pan range, so the parameters have to be built anew.
    if (id == PanRangeId && IsAttached())
        BuildMechanicalParameters();
    const bool isSetting = id >= VerticalHeightId && id <= TiltRangeId;
    if ((isSetting || id == TransformationId || id == MotionTransformationId) && IsAttached())
        UpdatePlacement();

    Fixture::NotifyChanged(id, flags);
    if ((id == VerticalHeightId || id == FloorOffsetId) && IsAttached())
        NotifyChanged(AppearanceChangedId, flags);
}

void WaterJetFixture::UpdatePlacement() {
    const std::scoped_lock lock(m_liveMutex);
    m_placement = Transformation.Get() * MotionTransformation.Get();
    UpdateSource();
}

void WaterJetFixture::OnMechanicsChanged(RealTime::Mechanical& mechanical) {
    const std::scoped_lock lock(m_liveMutex);
    mechanical.GetState(false, m_state);
    UpdateSource();
}

// The caller must hold m_liveMutex.
void WaterJetFixture::UpdateSource() {
    using Core::Types::ToRadians;
    if (!m_source)
        return;

    const auto axis = m_state.Axes.empty() ? RealTime::MechanicalState::AxisState() : m_state.Axes.front();
    const auto& channels = m_state.GenericChannels;
    // The throttle takes its share off the pump: 0.8 and 0.25 give 0.6. This scales the speed, so
    // a vertical jet rises to the square of it, here 0.36 of VerticalHeight.
    const float pump =
        channels.size() >= WaterJetChannelCount ? channels[PumpChannel] * (1 - channels[ThrottleChannel]) : 0;
    // Tilts first, then pans, then applies the placement. Half of the range lies on each side of
    // the middle, so a TiltRange of 90 gives 45 degrees at an axis value of 1.
    const Matrix4f nozzle = Matrix4f::RotationX(ToRadians(axis.Tilt * 0.5f * TiltRange.Get())) *
                            Matrix4f::RotationY(ToRadians(axis.Pan * -0.5f * PanRange.Get())) * m_placement;

    const Vector3f origin = m_placement.GetTranslation();
    m_source->SetJet({.Origin = origin,
                      .DropletSize = Diameter.Get(),
                      .Velocity = nozzle.GetAxis(1) * (pump * LaunchSpeedFor(VerticalHeight.Get())),
                      .FloorHeight = origin.y - FloorOffset.Get()});
}

void WaterJetFixture::HandleParticlesChanged(RealTime::WaterSource& source) {
    const std::scoped_lock lock(m_particleMutex);
    const auto extent = source.GetParticles(m_particleSlots);
    // The span views the slots themselves, which the next call overwrites, so a reader must hold
    // m_particleMutex for as long as it uses them.
    m_particles = {std::span(m_particleSlots).first(extent.Count), extent.Center, extent.Radius,
                   m_particles.Revision + 1};
}

std::unique_ptr<WaterJetFixture> WaterJetFixture::ReadStream(ProjectDeserializationContext& context,
                                                             StreamReader& reader, Project* project) {
    auto jet = std::make_unique<WaterJetFixture>(project);
    jet->ReadFixturePart(context, reader);
    LoadAll(reader, jet->VerticalHeight, jet->Diameter);
    // Streams of older versions have no floor offset, and reading one there would take the bytes
    // of the pan range.
    jet->FloorOffset.LoadSince(FirstWithFloorOffset, context, reader);
    LoadAll(reader, jet->PanRange, jet->TiltRange);
    if (context.Failed(reader))
        return nullptr;

    // This builds the mechanics from the loaded pan range, so it has to follow the settings, and
    // the controllers are applied to the reset state.
    jet->ResetMechanicalState();
    jet->ReapplyControllers();
    return jet;
}

void WaterJetFixture::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    WriteStreamHeader(writer);
    WriteFixturePart(context, writer);
    SaveAll(writer, VerticalHeight, Diameter);
    FloorOffset.SaveSince(FirstWithFloorOffset, context, writer);
    SaveAll(writer, PanRange, TiltRange);
}

std::unique_ptr<WaterJetFixture> WaterJetFixture::ReadBlockTree(ProjectDeserializationContext& context,
                                                                const BlockTree& element, Project* project) {
    if (element.Name() != WaterJetElementName)
        return nullptr;
    auto jet = std::make_unique<WaterJetFixture>(project);
    jet->ReadFixturePart(context, element);
    jet->VerticalHeight.Load(context, element, "VerticalHeight");
    jet->Diameter.Load(context, element, "Diameter");
    jet->PanRange.Load(context, element, "PanRange");
    jet->TiltRange.Load(context, element, "TiltRange");
    if (context.HasError())
        return nullptr;

    // The symbol comes from the resources when they are there, and replaces one that the fixture
    // part may have set.
    if (const Resources* resources = GetServices().Resources)
        jet->PlotSymbol.Store(resources->CentrifugalPump);
    jet->ResetMechanicalState();
    jet->ReapplyControllers();
    return jet;
}

bool WaterJetFixture::WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild(WaterJetElementName);
    WriteFixturePart(context, element);
    VerticalHeight.Save(context, element, "VerticalHeight");
    Diameter.Save(context, element, "Diameter");
    PanRange.Save(context, element, "PanRange");
    TiltRange.Save(context, element, "TiltRange");
    return UnlessFailed(element, context) != nullptr;
}

} // namespace Model::Base
