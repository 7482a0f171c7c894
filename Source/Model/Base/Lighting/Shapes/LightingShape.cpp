/*
 * Models a glowing sphere as a fixture with a single mechanical cell and passes its light on
 * through a shared LightSphere. Property changes enter in NotifyChanged, which refreshes the
 * bodies, the emitter parameters or the placement. Mechanical updates enter in OnMechanicsChanged,
 * which mixes the colour and publishes it with the placement, the flux and the radius. Both paths
 * meet in the placement and the last mechanical state, which m_liveMutex guards. The bodies hold a
 * sphere of radius 1, so extents and geometry taken from them are scaled first.
 */
#include "Model/Base/Lighting/Shapes/LightingShape.h"

#include "Core/Types/ColorSpaces.h"
#include "Core/Types/Composite/Mesh.h"
#include "Core/Types/Hash.h"
#include "Model/Base/Bodies/BodyModelBuilder.h"
#include "Model/Base/Document/CopyProperties.h"
#include "Model/Base/Lighting/Emitters.h"
#include "Model/Base/Lighting/FixtureAnnotation.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Model/Base/Resources/Resources.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"
#include "Model/Services.h"

namespace Model::Base {

namespace {

// The first three entries are pure cyan, magenta and yellow in sRGB, converted through XYZ to
// ACEScg. The last two go in as written, without a conversion.
const RealTime::MechanicalState::FlagColors& GetShapeFlagColors() {
    const auto fromSrgb = [](const Vector3f& rgb) { return Core::Types::XyzToAcesCg(Core::Types::SrgbToXyz(rgb)); };
    static const RealTime::MechanicalState::FlagColors Colors = {
        {fromSrgb({0, 1, 1}), fromSrgb({1, 0, 1}), fromSrgb({1, 1, 0}), {0, 0.36f, 0.69f}, {0.5f, 0.25f, 0}}};
    return Colors;
}

// An empty mesh leaves the body with the model it had. The model follows from other properties, so
// storing it makes no undo step.
void ShowMesh(Body& body, std::uint32_t key, const Ref<Core::Types::Composite::Mesh>& mesh) {
    if (!mesh)
        return;
    const auto addMesh = [&](BodyModelBuilder& builder) { builder.AddMesh(*mesh); };
    body.StoredModel.Set(StoredBodyModel::FindOrBuild(key, body.GetProject(), addMesh), WithoutUndo);
}

} // namespace

// No emitter parameters are built here, because the library colours are not known yet. Clone and
// the two readers call ResetMechanicalState once they have filled those in.
LightingShape::LightingShape(Project* project)
    : Fixture(FixtureKinds::LightingShape, PlotAdjustable::Yes, project, Kind),
      RenderBody(*this, RenderBodyId, std::make_unique<Body>(project)),
      GeometryBody(*this, GeometryBodyId, std::make_unique<Body>(project)),
      PlotBlock(*this, PlotBlockId, std::make_unique<FixtureAnnotation>(*this)),
      RenderingSettings(*this, RenderingSettingsId, project ? project->RenderingSettings.Get() : nullptr) {}

// Unregistering comes before the members go, since OnMechanicsChanged uses m_liveMutex, m_state
// and m_sphere.
LightingShape::~LightingShape() {
    GetMechanical().Unregister();
}

// The cast to a const pointer selects the other overload; without it this one would call itself
// forever. Taking const away again is allowed, as the caller's pointer was not const.
LightingShape* LightingShape::AsLightingShape(Selectable* selectable) {
    return const_cast<LightingShape*>(AsLightingShape(static_cast<const Selectable*>(selectable)));
}

const LightingShape* LightingShape::AsLightingShape(const Selectable* selectable) {
    return selectable && selectable->GetNodeKind() == Kind ? static_cast<const LightingShape*>(selectable) : nullptr;
}

// Has to run again whenever a library colour or the colour temperature changes, because the
// emitter holds copies of them.
void LightingShape::BuildMechanicalParameters() {
    constexpr float DefaultTemperature = 6600;
    const float kelvin = ColorTemperature.Get() != 0 ? ColorTemperature.Get() : DefaultTemperature;

    RealTime::MechanicalParameters parameters(1, 1, 0, 0);
    auto& emitter = parameters.Emitters.front();
    emitter.LedFlags = GetControlFlags(1);
    // Slots 0 to 3 are the white, red, green and blue. The auxiliary colours are added after
    // these.
    std::ranges::copy(std::array{XyyColor::FromColorTemperature(kelvin), RedColor, GreenColor, BlueColor},
                      emitter.Slots.begin());
    SetAuxiliarySlots(emitter, AuxiliaryColors);
    // A cell without a mode of its own keeps the default of the new parameters.
    if (const auto mode = GetCellMode(0); mode != RealTime::CommandMode::None)
        parameters.Cells.front().DefaultModes.front() = mode;
    GetMechanical().SetParameters(parameters);
}

// The parameters come first, so that the base class resets a state that already has the present
// emitter.
void LightingShape::ResetMechanicalState() {
    BuildMechanicalParameters();
    Fixture::ResetMechanicalState();
}

// The lock of m_sphere is taken inside m_liveMutex. That order must stay the only one, which is
// why the sphere's lock is a leaf.
void LightingShape::OnMechanicsChanged(RealTime::Mechanical& mechanical) {
    const std::scoped_lock lock(m_liveMutex);
    mechanical.GetState(false, m_state);
    Vector3f color;
    if (!m_state.Cells.empty())
        color = m_state.Cells.front().Color * m_state.GetColorMixTransmission(0, true, GetShapeFlagColors(), false);
    // The sphere wants a radius: a diameter of 0.1 is published as 0.05.
    m_sphere->SetParameters({m_placement, color, Lumen.Get(), Diameter.Get() / 2});
}

void LightingShape::BuildControlSet(FixtureControlSet& set) const {
    AddControllersTo(set);
}

std::optional<Color> LightingShape::GetFeatureColor(Feature feature) const {
    return GetAuxiliaryLedColor(feature, AuxiliaryColors);
}

std::optional<float> LightingShape::GetMechanicalValue(Feature feature, std::size_t index) const {
    const std::scoped_lock lock(m_liveMutex);
    // The shutter is read from the first cell, whatever the index. Without cells the call falls
    // through to the check below and gives no value.
    if (feature == Feature::Shutter && !m_state.Cells.empty())
        return GetShutterReading(m_state.Cells.front());
    if (!IsBetween(feature, Feature::MasterIntensity, Feature::Led8) || index >= m_state.Cells.size())
        return std::nullopt;

    const auto& cell = m_state.Cells[index];
    switch (feature) {
    case Feature::MasterIntensity: return cell.MasterIntensity;
    case Feature::Intensity: return cell.Intensity;
    // Relies on the LED features being consecutive: Led1 reads entry 0 and Led8 entry 7.
    default: return cell.Leds[static_cast<std::size_t>(feature - Feature::Led1)];
    }
}

bool LightingShape::SetFeatureValue(Feature feature, std::size_t index, float value, bool,
                                    UniverseFeedbackBuffer* feedback) {
    // The range is checked first because the request below is dereferenced without a test. The
    // value goes to the control and not into m_state, so GetMechanicalValue shows it only after a
    // mechanical update.
    if (!IsBetween(feature, Feature::MasterIntensity, Feature::Led8))
        return false;
    DriveControl(*GetFeatureRequest(feature, index), value, feedback);
    return true;
}

Matrix4f LightingShape::GetSphereScaling() const {
    const float radius = Diameter.Get() / 2;
    return Matrix4f::Scaling(radius, radius, radius);
}

// In the plot a symbol stands for the sphere, so its extent counts there. Otherwise the unit
// sphere is measured; the scaling stands on the left and therefore acts before the query's
// transformation.
Box3f LightingShape::GetExtent(const ExtentQuery& query) const {
    if (query.Space == ModelSpaces::Plot && PlotSymbol.Get())
        return Fixture::GetExtent(query);
    return GeometryBody->GetTransformedBounds(GetSphereScaling() * GetExtentTransformation(query));
}

Box3f LightingShape::GetBodyBounds(const Matrix4f& matrix) const {
    const Vector3f corner = Vector3f(1, 1, 1) * GetSphereScaling();
    Box3f bounds;
    bounds.Add(corner * matrix);
    bounds.Add(-corner * matrix);
    return bounds;
}

void LightingShape::EnumerateGeometry(GeometrySink& sink) const {
    GeometryBody->EnumerateGeometry(GetSphereScaling(), sink);
}

void LightingShape::GetOperationFlags(OperationsMask& mask) const {
    Fixture::GetOperationFlags(mask);
    mask.Support(EditOperations::SelectOnlyAnnotations);
    if (mask.IsTemplateAReplacement())
        mask.Support(EditOperations::ReplaceByFixture);
    // A locked layer rules out the replacement even where the template has just allowed it.
    if (IsOnLockedLayer())
        mask.Block(EditOperations::ReplaceByFixture);
}

// The library's values are plain members and not document properties, so each is copied by hand; a
// new one has to be added here too. The mechanical state is reset last, since it is built from
// those colours and the temperature.
std::unique_ptr<Selectable> LightingShape::Clone(Project* project) const {
    auto clone = CloneAs<LightingShape>(project);
    clone->UserEditable = UserEditable;
    clone->RedColor = RedColor;
    clone->GreenColor = GreenColor;
    clone->BlueColor = BlueColor;
    clone->AuxiliaryColors = AuxiliaryColors;
    clone->CopyLightFrom(*this);
    clone->PlotBlock->CopyPropertiesFrom(*PlotBlock);
    clone->ResetMechanicalState();
    return clone;
}

void LightingShape::CopyInstanceFrom(const Object& sourceObject, bool takeIdentity) {
    const WriteGuard guard(GetDocument());
    Fixture::CopyInstanceFrom(sourceObject, takeIdentity);
    const LightingShape* source = AsLightingShape(&sourceObject);
    if (!source)
        return;
    // Size, weight and light are taken over only if they were the user's in the source. Otherwise
    // this shape keeps what its own library entry says.
    if (source->UserEditable) {
        Weight.Set(source->Weight.Get(), WithoutUndo);
        CopyLightFrom(*source);
    }
    PlotBlock->CopyPropertiesFrom(*source->PlotBlock);
    // NotifyChanged rebuilds the parameters only for an attached shape, so a copied temperature is
    // applied here in either case.
    BuildMechanicalParameters();
}

void LightingShape::CopyLightFrom(const LightingShape& source) {
    CopyProperties(*this, source, &LightingShape::Diameter, &LightingShape::ThrowsLight, &LightingShape::Lumen,
                   &LightingShape::ColorTemperature);
}

void LightingShape::SetSelected(bool selected, bool includeAnnotation) {
    if (includeAnnotation)
        PlotBlock->SetSelected(selected);
    Fixture::SetSelected(selected);
}

void LightingShape::Accept(ProjectVisitor& visitor) {
    if (visitor.Matches(*this))
        visitor.Visit(*this);
}

bool LightingShape::AcceptChildren(ProjectVisitor& visitor) {
    if (visitor.Scope != ProjectVisitor::Scopes::Objects)
        PlotBlock->Walk(visitor);
    return visitor.Matches(*this);
}

// The shape's own data is brought up to date before the base class hears of the change, so
// whatever reacts there finds the new bodies and parameters.
void LightingShape::NotifyChanged(PropertyId id, ChangeFlags flags) {
    if (id == ThrowsLightId || id == AttachmentId)
        UpdateSphereThrowsLight();
    if (IsAttached()) {
        if (id == AttachmentId || id == DiameterId)
            RebuildBodies();
        if (id == ColorTemperatureId)
            BuildMechanicalParameters();
        // Both range tests rely on consecutive ids. DiameterId to ColorTemperatureId covers the
        // diameter, the light switch, the lumen and the temperature.
        const bool isMove = id >= TransformationId && id <= LiveMotionTransformationId;
        // A new lumen or diameter does not move the sphere, but the refresh that UpdatePlacement
        // requests is what carries them to the LightSphere.
        if (id == AttachmentId || isMove || (id >= DiameterId && id <= ColorTemperatureId))
            UpdatePlacement();
    }

    Fixture::NotifyChanged(id, flags);
    if (id == DiameterId && IsAttached())
        NotifyShapeChanged(flags);
}

void LightingShape::UpdatePlacement() {
    const std::scoped_lock lock(m_liveMutex);
    m_placement = Transformation.Get() * LiveMotionTransformation.Get();
    // Called with m_liveMutex held, so the request must not run OnMechanicsChanged on this thread
    // before it returns: a std::mutex cannot be locked twice by its owner.
    GetMechanical().RequestRefresh();
}

// Without resources there are no meshes, and the bodies keep the models they have.
void LightingShape::RebuildBodies() {
    const Resources* resources = GetServices().Resources;
    if (!resources)
        return;

    constexpr std::uint32_t SphereKeySeed = 0xBE95102A;
    constexpr std::uint32_t CoarseVariant = 2;
    std::uint32_t key = SphereKeySeed;
    Core::Types::SuperFastHashAccumulate(key, Diameter.Get());
    ShowMesh(*RenderBody, key, resources->Sphere);
    // Continues the hash that RenderBody has just used, so that the coarse sphere of the same
    // diameter gets a key of its own.
    Core::Types::SuperFastHashAccumulate(key, CoarseVariant);
    ShowMesh(*GeometryBody, key, resources->SimpleSphereIco);
}

} // namespace Model::Base
