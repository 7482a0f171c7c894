/*
 * Builds lighting fixtures and manages what is attached to them: accessories, slot frames and
 * per-instance values. `Create` completes what the constructor begins, and both accessory setters
 * go through `SetAccessory`, which keeps the mount and the accessory's link back to its host in
 * step. Changes to the mounts run under the document's write guard, while the instance values have
 * a lock of their own.
 */
#include "Model/Base/Lighting/LightingFixture.h"

#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Lighting/FixtureAnnotation.h"
#include "Model/Base/Lighting/Live/LiveData.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Services/Translator.h"

namespace Model::Base {

// The project may be null, and the rendering settings then start as null.
LightingFixture::LightingFixture(Project* project, Types type)
    : Fixture(FixtureKinds::LightingFixture, PlotAdjustable::Yes, project, Kind),
      Type(type),
      PlotBlock(*this, PlotBlockId, std::make_unique<FixtureAnnotation>(*this)),
      ImageOverlays(CreateImageOverlays(std::make_index_sequence<ImageOverlayIds.size()>())),
      RenderingSettings(*this, RenderingSettingsId, project ? project->RenderingSettings.Get() : nullptr),
      m_live(std::make_unique<LiveData>()) {}

LightingFixture::~LightingFixture() {
    // The body of a destructor runs before the members are destroyed, so the mechanical part is
    // unregistered while the fixture's own members still exist.
    GetMechanical().Unregister();
}

// The accessory body and the moving head's shadow setting are made here, so a fixture built by the
// constructor alone lacks them. Neither leaves an undo step.
std::unique_ptr<LightingFixture> LightingFixture::Create(Project* project, Types type) {
    auto fixture = std::make_unique<LightingFixture>(project, type);
    fixture->AccessoryBody.Set(std::make_unique<LightingFixtureAccessoryBody>(project), WithoutUndo);

    // The shadow of a moving head would have every shadow map near it redrawn whenever it moves.
    fixture->AffectsLight.Set(type != Types::MovingHead, WithoutUndo);
    return fixture;
}

LightingFixture* LightingFixture::AsLightingFixture(Selectable* selectable) {
    // The kind is what makes the static cast valid. Null, or a node of another kind, gives null.
    return selectable && selectable->GetNodeKind() == Kind ? static_cast<LightingFixture*>(selectable) : nullptr;
}

const LightingFixture* LightingFixture::AsLightingFixture(const Selectable* selectable) {
    return selectable && selectable->GetNodeKind() == Kind ? static_cast<const LightingFixture*>(selectable) : nullptr;
}

const LightingFixtureOptics* LightingFixture::GetActiveOptics() const {
    // Only the first light source is asked; a fixture without one has no active optics.
    const LightingFixtureLightSource* source = LightSources.GetAt(0);
    return source ? source->GetActiveOptics() : nullptr;
}

void LightingFixture::SetFrontMount(std::unique_ptr<LightingFixture> accessory, bool undoable) {
    SetAccessory(FrontMount, std::move(accessory), undoable);
}

void LightingFixture::SetYoke(std::unique_ptr<LightingFixture> accessory, bool undoable) {
    SetAccessory(Yoke, std::move(accessory), undoable);
}

void LightingFixture::SetAccessory(DocumentNodeProperty<LightingFixture>& mount,
                                   std::unique_ptr<LightingFixture> accessory, bool undoable) {
    // One guard spans all three changes. The old accessory must lose its host before `Set`
    // replaces it in the mount, and the new one gets its host before it is moved from. All three
    // share `undoable`, so links and mount are recorded alike. A null accessory just empties the
    // mount.
    const WriteGuard guard(GetDocument());
    if (accessory)
        accessory->Host.Set(this, undoable);
    if (mount)
        mount->Host.Set(nullptr, undoable);
    mount.Set(std::move(accessory), undoable);
}

void LightingFixture::InstallSlotFrames(std::unique_ptr<FrameList> frames) {
    // Null asks for a fresh list, so the property holds a list after this call. The name is
    // replaced in a list that was passed in, too.
    if (!frames)
        frames = std::make_unique<FrameList>(GetProject(), true);
    frames->Name.Store(Translate("LightingFixture", "SlotFrames"));
    SlotFrames.Set(std::move(frames), WithoutUndo);
}

LightingFixture::InstanceValues LightingFixture::GetInstanceValues() const {
    // The values are copied as a whole under the lock, so a reader cannot get a mix of two writes.
    const std::scoped_lock lock(m_instanceValuesLock);
    return m_instanceValues;
}

void LightingFixture::SetInstanceValues(const InstanceValues& values) {
    const std::scoped_lock lock(m_instanceValuesLock);
    m_instanceValues = values;
}

LightingFixture::AccessoryTypes LightingFixture::GetStoredExternalAccessory(FileVersion version) const {
    constexpr FileVersion FirstWithGitter = 240000012;
    const AccessoryTypes accessory = ExternalAccessory.Get();
    // `Gitter` becomes `None` for version 240000011 but stays for 240000012. Other accessories are
    // returned as they are, and the property itself is not changed.
    return accessory == AccessoryTypes::Gitter && version < FirstWithGitter ? AccessoryTypes::None : accessory;
}

} // namespace Model::Base
