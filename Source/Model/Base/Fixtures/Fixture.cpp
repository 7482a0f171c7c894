/*
 * Keeps a fixture's controllers, patch, notifications and simulation in step with the document.
 * Edits take the write guard and set properties, whose changes come back through `NotifyChanged`
 * and the two node callbacks, and from there reach universes, plots and the simulation.
 * `UpdateSimulationState` is the one place that registers the mechanics, and it runs on attachment
 * and on changes of the layer or its simulation setting. Attaching and detaching also stamp the
 * project with the time of the change.
 */
#include "Model/Base/Fixtures/Fixture.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Layers/Layer.h"
#include "Model/Base/Scene/Selection/OperationsMask.h"
#include "Model/Services.h"
#include "Platform/System/Clock.h"

namespace Model::Base {

namespace {

String ListWithCommas(std::span<const String> texts) {
    return texts.empty() ? String::Empty : String::Join(", ", texts);
}

} // namespace

Fixture::Fixture(FixtureKinds fixtureKind, PlotAdjustable plotAdjustable, Project* project, NodeKind nodeKind)
    : Object(ObjectKinds::Fixture, plotAdjustable, project, nodeKind),
      m_fixtureKind(fixtureKind),
      m_mechanical(project ? GetServices().RealTimeManager : nullptr, *this,
                   fixtureKind == FixtureKinds::MotionFixture) {
    LibraryIdentifier = Uuid::Create();
}

const Fixture* Fixture::From(const Selectable& selectable) {
    const Object* object = selectable.AsObject();
    return object && object->GetObjectKind() == ObjectKinds::Fixture ? static_cast<const Fixture*>(object) : nullptr;
}

Fixture* Fixture::From(Selectable& selectable) {
    // Casting const away is valid here, because the argument itself was not const.
    return const_cast<Fixture*>(From(std::as_const(selectable)));
}

String Fixture::GetTypeName() const {
    return Make.Get() + " " + Name.Get();
}

// Unpatched controllers contribute their address text too when `includeUnpatched` is set;
// otherwise they leave no gap in the list.
String Fixture::GetPatchText(bool includeUnpatched) const {
    std::vector<String> addresses;
    for (const FixtureController& controller : Controllers) {
        if (includeUnpatched || controller.Patch.IsPatched())
            addresses.push_back(controller.Patch.GetAddressText());
    }
    return ListWithCommas(addresses);
}

String Fixture::GetActiveModeNames() const {
    std::vector<String> names;
    for (const FixtureController& controller : Controllers) {
        if (const FixtureControllerMode* mode = controller.GetActiveMode())
            names.push_back(mode->GetDisplayText());
    }
    return ListWithCommas(names);
}

FixtureController& Fixture::AddController(std::vector<FixtureControllerMode> modes) {
    auto controller = std::make_unique<FixtureController>(*this);
    for (FixtureControllerMode& mode : modes)
        controller->AddMode(std::move(mode));
    return Controllers.AddWithoutUndo(std::move(controller));
}

// Copies what describes the type of fixture, whereas `CopyInstanceFrom` copies what belongs to the
// single one, such as channel and circuit. A source that is no fixture passes on just its object
// part.
void Fixture::CopyPropertiesFrom(const Object& source) {
    const WriteGuard guard(GetDocument());
    Object::CopyPropertiesFrom(source);
    const Fixture* other = From(source);
    if (!other)
        return;

    CopyLibraryPart(*other);
    Make.Set(other->Make.Get(), WithoutUndo);
    // Reads this fixture's own `LibraryRevision`, so it has to come after `CopyLibraryPart`.
    Revision.Set(static_cast<std::int32_t>(LibraryRevision), WithoutUndo);
    Name.Set(other->Name.Get(), WithoutUndo);
    Weight.Set(other->Weight.Get(), WithoutUndo);
    PlotSymbol.Set(other->PlotSymbol.Get(), WithoutUndo);
    PlotSymbolScale.Set(other->PlotSymbolScale.Get(), WithoutUndo);
    // The count is fixed before the first copy is appended. Should the source be this very
    // fixture, two controllers become four and the loop still ends.
    for (std::size_t index = 0, count = other->Controllers.GetCount(); index < count; ++index)
        Controllers.AddWithoutUndo(other->Controllers.GetAt(index)->Clone(*this));
}

void Fixture::CopyInstanceFrom(const Object& source, bool takeIdentity) {
    const WriteGuard guard(GetDocument());
    Object::CopyInstanceFrom(source, takeIdentity);
    const Fixture* other = From(source);
    if (!other)
        return;

    if (takeIdentity) {
        SetIdentifier(other->GetIdentifier());
        PlotSymbol.Set(other->PlotSymbol.Get(), WithoutUndo);
    }
    Channel.Set(other->Channel.Get(), WithoutUndo);
    Circuit.Set(other->Circuit.Get(), WithoutUndo);
    Purpose.Set(other->Purpose.Get(), WithoutUndo);
    ConsoleIdentifier.Set(other->ConsoleIdentifier.Get(), WithoutUndo);
    ExternalIdentifier.Set(other->ExternalIdentifier.Get(), WithoutUndo);
    // Controllers are paired by position, and those beyond the shorter list stay untouched. With
    // three here and two in the source, the third keeps its settings.
    for (std::size_t index = 0; index < std::min(Controllers.GetCount(), other->Controllers.GetCount()); ++index)
        Controllers.GetAt(index)->CopyInstanceFrom(*other->Controllers.GetAt(index), takeIdentity);
}

bool Fixture::IsIncludedBy(const FilterSet& filterSet) const {
    const auto passes = [&](const FixtureController& controller) { return controller.IsIncludedBy(filterSet); };
    // One passing controller is enough. A fixture without controllers is judged by the object's
    // own test alone.
    return (Controllers.IsEmpty() || Controllers.AnyOf(passes)) && Object::IsIncludedBy(filterSet);
}

void Fixture::GetOperationFlags(OperationsMask& mask) const {
    using Edit = EditOperations;
    Object::GetOperationFlags(mask);
    mask.Support(Edit::SelectAllByFixtureType, Edit::DropPlotSymbol, Edit::FixtureTool, Edit::Channel, Edit::Circuit);
    if (IsOnLockedLayer())
        mask.Block(Edit::DropPlotSymbol);
    if (!Controllers.IsEmpty())
        mask.Support(Edit::Patch);
    if (Controllers.AnyOf([](const FixtureController& controller) { return controller.Patch.IsPatched(); }))
        mask.Support(Edit::Unpatch);
}

// The channel is set even when there is no controller to take the address. The guard spans both
// edits, so they belong to one write.
void Fixture::Patch(std::uint16_t channel, Universe* universe, std::uint16_t address, bool undoable) {
    const WriteGuard guard(GetDocument());
    Channel.Set(channel, undoable);
    if (FixtureController* controller = Controllers.GetAt(0))
        controller->Patch.Set({universe, address}, undoable);
}

void Fixture::Unpatch(bool undoable) {
    const WriteGuard guard(GetDocument());
    // Clears just the universe, and leaves the address and the channel number as they are.
    for (FixtureController& controller : Controllers)
        controller.Patch.Universe.Set(nullptr, undoable);
}

void Fixture::Accept(ProjectVisitor& visitor) {
    if (visitor.Matches(*this))
        visitor.Visit(*this);
}

// The base class goes first, so that the simulation state is judged for a fixture that already has
// its place in the document.
void Fixture::Attach(DocumentNode* parent, bool fromUndo) {
    Object::Attach(parent, fromUndo);
    UpdateSimulationState();
    StampFixtureChange();
}

void Fixture::Detach(bool fromUndo) {
    // Comes before the base class detaches, so that the mechanics are no longer registered while
    // the fixture leaves the document.
    m_mechanical.Unregister();
    Object::Detach(fromUndo);
    StampFixtureChange();
}

void Fixture::NotifyChanged(PropertyId id, ChangeFlags flags) {
    // The channel belongs to the fixture but concerns the universes as well, so those of the
    // patched controllers hear of it. Two controllers on one universe notify it twice.
    if (id == ChannelId && IsAttached()) {
        for (const FixtureController& controller : Controllers) {
            if (Universe* universe = controller.Patch.Universe.Get())
                universe->NotifyChanged(Universe::PatchChangedId, flags);
        }
    }
    Object::NotifyChanged(id, flags);
    if (!IsAttached())
        return;
    // The nested call carries an id that none of these tests match, so the recursion ends after
    // one step.
    if (id == ChannelId || id == CircuitId || id == PlotSymbolId || id == PlotSymbolScaleId)
        NotifyChanged(PlotAppearanceChangedId, flags);
    else if (id == LayerId)
        UpdateSimulationState();
}

void Fixture::OnNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    Object::OnNodeChanged(node, id, flags);
    // Changes to a controller's patch or active mode arrive here rather than in `NotifyChanged`,
    // and they affect the plot too.
    if ((id == FixtureController::PatchId || id == FixtureController::ActiveModeId) && IsAttached())
        NotifyChanged(PlotAppearanceChangedId, flags);
}

void Fixture::OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    Object::OnReferencedNodeChanged(node, id, flags);
    if (!IsAttached())
        return;
    if (id == Base::Layer::FixtureInformationId)
        NotifyChanged(AppearanceChangedId, flags);
    else if (id == Base::Layer::FixtureSimulationId)
        UpdateSimulationState();
}

void Fixture::UpdateSimulationState() {
    // A fixture without a layer counts as simulated.
    const bool isSimulated = !Layer || Layer->FixtureSimulation.Get();
    // Acts on a transition alone. A repeated call for a fixture that is already registered returns
    // here, and so does not throw running mechanics back to home.
    if (isSimulated == m_mechanical.IsRegistered())
        return;
    if (isSimulated) {
        // The mechanical thread first meets the fixture once it stands as its levels have it.
        ResetMechanicalState();
        // Has to follow the reset, which would otherwise overwrite the decoded levels with the
        // home position.
        ReapplyControllers();
        m_mechanical.Register();
    } else {
        // Unregistering comes first, so that the state is cleared once the mechanics are out of
        // the simulation.
        m_mechanical.Unregister();
        ClearRealTimeState();
    }
}

void Fixture::StampFixtureChange() {
    if (Project* project = GetProject())
        project->LastFixtureChangeTick = Platform::Clock::TickCount();
}

} // namespace Model::Base
