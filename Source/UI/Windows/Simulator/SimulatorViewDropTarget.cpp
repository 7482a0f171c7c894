/*
 * Decides what a view does with something dragged over it and carries out the drop. Every call on
 * the view goes straight to its drop target, where a query highlights the objects that would
 * receive the item and answers with a drop effect. That highlight is the state shared between
 * query and drop: the drop does not pick again, but works on what the last query left highlighted.
 * Dragged objects take a path of their own, tracked by the pending drag, which is completed on
 * drop and rolled back on leave. Console patches, and plot symbols dropped on no fixture, create
 * new objects instead and select them.
 */
#include "UI/Windows/Simulator/SimulatorViewDropTarget.h"

#include "Core/Windows/Menu.h"
#include "Library/TableEntry.h"
#include "Model/Base/Fixtures/FixtureController.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Base/Scene/Markers/Symbol.h"
#include "Model/Base/Scene/Selection/Highlight.h"
#include "Model/Base/Scene/Selection/Selection.h"
#include "Model/Operations/GetSelectionOperationsMaskOperation.h"
#include "Model/Operations/MaterialOperations.h"
#include "Model/Operations/ObjectOperations.h"
#include "Model/Operations/Replacing/FixtureOperations.h"
#include "Model/Plots/PlotSymbol.h"
#include "Services/Translator.h"
#include "UI/Support/Dragging/ItemDragAndDrop.h"

#include <deque>

namespace UI::Windows {

using namespace Core::Windows;
using namespace Model::Base;
using namespace Model::Operations;
using namespace Support;

namespace {

// Menu entry that carries the part it stands for, so that the action returned by the menu can be
// cast back and asked for its id.
class PartNameUserAction final : public UserAction {
public:
    PartNameUserAction(const String& text, std::uint32_t partId) : UserAction(text, true), PartId(partId) {}

    const std::uint32_t PartId;
};

// Looks the id up in a short table, where several ids may share one name: 0x210001 and 0x280001
// both give the floor. An id without an entry is shown as the bare number, so the menu still has a
// distinct text for it.
String GetMaterialPartName(std::uint32_t partId) {
    static const std::pair<std::uint32_t, Phrase> Names[] = {
        {0x1E0001, Phrase{"Common", "Common"}},     {0x270001, Phrase{"Common", "Common"}},
        {0x1F0001, Phrase{"Actor", "Hair"}},        {0x1F0002, Phrase{"Actor", "Skin"}},
        {0x1F0005, Phrase{"Actor", "Shirt"}},       {0x1F0006, Phrase{"Actor", "Pants"}},
        {0x1F0007, Phrase{"Actor", "Shoes"}},       {0x210001, Phrase{"Common", "Floor"}},
        {0x280001, Phrase{"Common", "Floor"}},      {0x210002, Phrase{"Common", "Walls"}},
        {0x280002, Phrase{"Common", "Walls"}},      {0x290001, Phrase{"Speaker", "Cabinet"}},
        {0x290002, Phrase{"Speaker", "Front"}},     {0x2B0001, Phrase{"StageDeck", "Deck"}},
        {0x2B0002, Phrase{"StageDeck", "Support"}},
    };
    for (const auto& [id, name] : Names) {
        if (id == partId)
            return Translate(name);
    }
    return Format("{0}", partId);
}

// Patches first and then picks the mode. A mode identifier in the record decides alone; without
// one, the first mode with as many parameters as the recorded footprint is taken. With modes of 8,
// 16 and 16 parameters and a footprint of 16, that is index 1. If none fits, the active mode stays
// as it was.
void PatchAsRecorded(FixtureController& controller, Universe& universe, const ConsolePatchDragAndDrop::Record& record) {
    controller.GetFixture().Patch(record.Channel, &universe, record.Address, WithoutUndo);
    if (record.Mode != Uuid()) {
        controller.SelectModeByIdentifier(record.Mode, WithoutUndo);
        return;
    }

    const auto modes = controller.GetModes();
    const auto mode =
        std::ranges::find_if(modes, [&](const auto& each) { return each.Parameters.size() == record.Footprint; });
    if (mode != modes.end())
        controller.ActiveMode.Set(static_cast<std::int32_t>(mode - modes.begin()), WithoutUndo);
}

/// Null when the record's entry holds no fixture.
std::unique_ptr<Fixture> CreateRecordedFixture(Project& project, const ConsolePatchDragAndDrop::Record& record) {
    // A record without an entry ends up as a null item here and so is turned away by the same test
    // as an entry that holds something else.
    const Selectable* item = record.Entry ? record.Entry->LoadSelectable() : nullptr;
    if (!item || !Fixture::From(*item))
        return nullptr;

    // The cast relies on the Fixture::From test above. Ownership goes from the clone's pointer to
    // this one, so the copy is freed if it never reaches the project.
    std::unique_ptr<Fixture> fixture(static_cast<Fixture*>(item->Clone(&project).release()));
    if (fixture) {
        fixture->ConsoleIdentifier.Set(record.ConsoleIdentifier, WithoutUndo);
        fixture->Unit.Set(record.Unit, WithoutUndo);
        fixture->Channel.Set(record.Channel, WithoutUndo);
        fixture->Circuit.Set(record.Circuit, WithoutUndo);
        fixture->Note.Set(record.Note, WithoutUndo);

        // If the project has no universe with the recorded identifier, or the fixture has no
        // controller, the fixture is still returned, just without the recorded patch. With several
        // controllers, the record applies to the first.
        Universe* universe = project.Universes.FindByIdentifier(record.Universe);
        if (universe && !fixture->Controllers.IsEmpty())
            PatchAsRecorded(*fixture->Controllers.GetAt(0), *universe, record);
    }
    return fixture;
}

} // namespace

DropEffect SimulatorView::DragQuery(DragAndDrop& drag, Vector2i position) {
    return m_dropTarget->DragQuery(drag, position);
}

void SimulatorView::Drop(DragAndDrop& drag, Vector2i position) {
    m_dropTarget->Drop(drag, position);
}

void SimulatorView::DragLeave() {
    m_dropTarget->DragLeave();
}

DropEffect SimulatorView::DropTarget::DragQuery(const DragAndDrop& drag, Vector2i cursor) {
    // Set before the refusals, so a refused drag also counts as being over the view until
    // DragLeave resets it.
    m_isDraggingOver = true;
    if (!m_view.AllowsEditing())
        return DropEffect::Refused;
    // Dragged objects branch off before the tool mode is looked at; other items are refused
    // outside the normal mode.
    if (drag.GetKind() == SelectablesDrag::Kind)
        return QuerySelectables(static_cast<const SelectablesDrag&>(drag), cursor);
    return m_view.m_toolMode == ToolModes::Normal ? QueryItem(drag, cursor) : DropEffect::Refused;
}

DropEffect SimulatorView::DropTarget::QueryItem(const DragAndDrop& drag, Vector2i cursor) {
    const Predicate isLightingFixture = IsOfKind({}, {FixtureKinds::LightingFixture});
    // The order matters: HighlightTarget has to set the highlight before AskTargets can ask
    // whether the highlighted objects allow the operation. Nothing suitable under the cursor gives
    // Undecided rather than Refused.
    const auto onto = [&](const Predicate& accepts, EditOperations operation, const FrameList* frames = nullptr) {
        return HighlightTarget(cursor, true, accepts) ? AskTargets(operation, nullptr, frames) : DropEffect::Undecided;
    };

    switch (drag.GetKind()) {
    case ConsolePatchDragAndDrop::Kind: {
        // One record with an unknown entry refuses the whole patch. An empty list passes this
        // test, since all_of holds for no elements.
        const bool areKnown = std::ranges::all_of(static_cast<const ConsolePatchDragAndDrop&>(drag).Records,
                                                  [](const auto& record) { return record.Entry != nullptr; });
        return areKnown && m_view.GetStandardView() != TransformViews::Model ? DropEffect::Accepted
                                                                             : DropEffect::Refused;
    }
    case FilterSetDragAndDrop::Kind:
    case PlotStyleDragAndDrop::Kind: return DropEffect::Accepted;
    case FilterDragAndDrop::Kind: return onto(isLightingFixture, EditOperations::DropFilter);
    case GoboDragAndDrop::Kind: return onto(isLightingFixture, EditOperations::DropGobo);
    case FrameListDragAndDrop::Kind:
        return onto(isLightingFixture, EditOperations::DropFrameList, &FrameListDragAndDrop::Of(drag));
    case LayerDragAndDrop::Kind: return onto([](const Object&) { return true; }, EditOperations::DropLayer);
    case MaterialDragAndDrop::Kind:
        return onto(IsOfKind({ObjectKinds::Static, ObjectKinds::Truss, ObjectKinds::Wizard}),
                    EditOperations::DropMaterial);
    // A miss is accepted as well, unlike for the items above, because DropPlotSymbol then places a
    // new symbol at the cursor.
    case PlotSymbolDragAndDrop::Kind:
        return HighlightTarget(cursor, true, IsOfKind({ObjectKinds::Fixture}))
                   ? AskTargets(EditOperations::DropPlotSymbol)
                   : DropEffect::AcceptedHere;
    default: return DropEffect::Refused;
    }
}

void SimulatorView::DropTarget::Drop(const DragAndDrop& drag, Vector2i cursor) {
    // No target is looked up here. The highlight from the last DragQuery must still be in place,
    // as the layer case shows by naming highlighted objects as its filter.
    switch (drag.GetKind()) {
    case ConsolePatchDragAndDrop::Kind:
        DropConsolePatch(static_cast<const ConsolePatchDragAndDrop&>(drag), cursor);
        break;
    case FilterSetDragAndDrop::Kind: m_view.m_node.LayerSet.Set(&FilterSetDragAndDrop::Of(drag), WithUndo); break;
    case PlotStyleDragAndDrop::Kind: m_view.m_node.PlotStyle.Set(&PlotStyleDragAndDrop::Of(drag), WithUndo); break;
    case FilterDragAndDrop::Kind: AddFilterOperation::Run(m_project, FilterDragAndDrop::Of(drag)); break;
    case GoboDragAndDrop::Kind: AddGoboOperation::Run(m_project, GoboDragAndDrop::Of(drag)); break;
    case FrameListDragAndDrop::Kind: ReplaceFrameListOperation::Run(m_project, FrameListDragAndDrop::Of(drag)); break;
    case LayerDragAndDrop::Kind:
        SetLayerOperation::Run(m_project, FilterModes::Highlighted, &LayerDragAndDrop::Of(drag), WithUndo);
        break;
    case MaterialDragAndDrop::Kind: DropMaterial(MaterialDragAndDrop::Of(drag)); break;
    case PlotSymbolDragAndDrop::Kind: DropPlotSymbol(PlotSymbolDragAndDrop::Of(drag), cursor); break;
    case SelectablesDrag::Kind:
        // Without a pending drag there are no copies to complete, and the drop does nothing.
        if (m_pending)
            CompleteDrag();
        break;
    }
}

void SimulatorView::DropTarget::DragLeave() {
    // The copies exist in an open transaction, so leaving has to undo them before the highlight
    // and the flag are reset.
    if (m_pending)
        RollBack();
    Highlight::Clear(m_project);
    m_isDraggingOver = false;
}

// Builds a test that passes if either list matches; an empty list matches nothing. With no object
// kinds and just LightingFixture, a truss fails both halves and a lighting fixture passes by the
// second.
SimulatorView::DropTarget::Predicate SimulatorView::DropTarget::IsOfKind(std::vector<ObjectKinds> kinds,
                                                                         std::vector<FixtureKinds> fixtureKinds) {
    // The lists are captured by copy because the returned test outlives the parameters.
    return [=](const Object& object) {
        const Fixture* fixture = Fixture::From(object);
        return std::ranges::count(kinds, object.GetObjectKind()) != 0 ||
               (fixture && std::ranges::count(fixtureKinds, fixture->GetFixtureKind()) != 0);
    };
}

bool SimulatorView::DropTarget::HighlightTarget(Vector2i cursor, bool withSelection, const Predicate& accepts) {
    // The pick comes before the guard, as no lock may be held while picking.
    PickSet* hits = m_view.Pick(cursor, cursor);

    const WriteGuard guard(m_project);
    // Cleared before the hits are examined, so that moving off a target also removes its
    // highlight, whichever way this returns.
    Highlight::Clear(m_project);
    if (!hits)
        return false;
    // Marked hits and hits that are no objects are dropped too. AsObject is tested before it is
    // dereferenced for the predicate.
    hits->RemoveUnless(
        [&](Selectable* hit) { return !hit->Marked.Get() && hit->AsObject() && accepts(*hit->AsObject()); });
    if (hits->IsEmpty())
        return false;

    Selectable& nearest = *hits->SortedByValue().front().Object;
    // If the nearest hit belongs to the selection, the whole selection becomes the target. The
    // predicate has been applied to the hits alone, not to the other selected objects, which is
    // one reason AskTargets follows.
    if (withSelection && nearest.Selected.Get()) {
        Selection::CopyToHighlightVisitor visitor;
        m_project.Accept(visitor);
    } else {
        nearest.Highlighted.Set(true, WithoutUndo);
    }
    return true;
}

DropEffect SimulatorView::DropTarget::AskTargets(EditOperations operation, const Fixture* fixture,
                                                 const FrameList* frames) const {
    // HighlightTarget has returned and released its write guard by the time this one is taken.
    const ReadGuard guard(m_project);
    const OperationsMask mask = GetSelectionOperationsMaskOperation::Run(m_project, FilterModes::Highlighted,
                                                                         TransformViews::Model, fixture, frames);
    if (!mask.IsEnabled(operation))
        return DropEffect::Undecided;
    // The alternative effect tells a drop on several objects from a drop on one.
    return Highlight::IsMultipleHighlighted(m_project) ? DropEffect::AcceptedHereAlternative : DropEffect::AcceptedHere;
}

// A view that is not standard has no fixed plane, so the point is taken on the view plane through
// the focus point. A standard view uses the project's insertion offsets along with the pixel.
Vector3f SimulatorView::DropTarget::GetDropPoint(Vector2i cursor) const {
    const ViewGeometry geometry = m_view.GetGeometry();
    if (!Gx::IsStandard(geometry.Kind))
        return geometry.IntersectViewPlane(cursor, geometry.Frame.GetFocusPoint());

    return geometry.PixelToStandardViewPoint(cursor, {m_project.InsertionPointOffsetX.Get(),
                                                      m_project.InsertionPointOffsetY.Get(),
                                                      m_project.InsertionPointOffsetZ.Get()});
}

// Layer and transform are set while the caller's object is still outside the project. Add then
// takes ownership, and the returned reference is to the object in the project.
Object& SimulatorView::DropTarget::Place(std::unique_ptr<Object> object, const Matrix4f& placement) {
    SetLayerOperation::SetLayer(*object, m_project.CurrentDrawingLayer.Get());
    object->Transform(TransformViews::Model, placement, TransformModes::World, WithoutUndo);
    return m_project.Selectables.Add(std::move(object));
}

// Also withdraws an earlier offer when the view shows the model. ShowInsertionPoint clears the
// flag once the offer is taken up.
void SimulatorView::DropTarget::OfferInsertionPoint() {
    m_view.m_offersInsertionPoint = m_view.GetStandardView() != TransformViews::Model;
}

void SimulatorView::DropTarget::DropConsolePatch(const ConsolePatchDragAndDrop& drag, Vector2i cursor) {
    constexpr int PixelsBetweenUnplaced = 30;

    const WriteGuard guard(m_project);
    if (guard.IsRefused())
        return;
    Selection::Clear(m_project);
    for (const auto& record : drag.Records) {
        std::unique_ptr<Fixture> fixture = CreateRecordedFixture(m_project, record);
        if (!fixture)
            continue;

        // The left factor applies first: the fixture turns about its own origin and is then moved
        // to its position.
        Matrix4f placement = Matrix4f::RotationEuler(record.Rotation) * Matrix4f::Translation(record.Position);
        // A record with neither position nor rotation counts as unplaced and goes to the cursor,
        // each one 30 pixels right of the last: from x = 100 they land at 100, 130 and 160. A
        // rotation alone is enough to keep the recorded zero position. The cursor is a copy, so
        // the caller's stays put.
        if (record.Position == Vector3f() && record.Rotation == Vector3f()) {
            placement = Matrix4f::Translation(GetDropPoint(cursor));
            cursor.x += PixelsBetweenUnplaced;
        }
        Selection::Select(Place(std::move(fixture), placement), true);
    }
    OfferInsertionPoint();
}

// The read guard has a scope of its own so that it is released before the menu opens; the menu may
// stay up for as long as the user likes.
void SimulatorView::DropTarget::DropMaterial(const Material& material) {
    std::vector<std::uint32_t> partIds;
    {
        const ReadGuard guard(m_project);
        partIds = SetMaterialOperation::GetPartIds(m_project);
    }
    // With no part or a single one there is nothing to choose, so no menu appears.
    if (partIds.size() < 2)
        return SetMaterialOperation::Run(m_project, material);

    // A deque keeps its elements in place while it grows. The menu refers to these actions and
    // hands one back by address, which a growing vector would invalidate.
    std::deque<PartNameUserAction> actions;
    Menu menu;
    for (const std::uint32_t id : partIds)
        menu.AddAction(actions.emplace_back(Format(Translate("Common", "AssignTo"), GetMaterialPartName(id)), id));
    menu.AddAction(actions.emplace_back(Translate("Common", "AssignToAll"), SetMaterialOperation::AllParts));
    // Every entry of this menu comes from the deque above, which makes the cast valid. A menu
    // closed without a choice returns null and leaves the materials alone.
    if (const UserAction* chosen = m_view.ShowContextMenu(menu))
        SetMaterialOperation::Run(m_project, material, static_cast<const PartNameUserAction*>(chosen)->PartId);
}

void SimulatorView::DropTarget::DropPlotSymbol(const Ref<Model::Plots::PlotSymbol>& plotSymbol, Vector2i cursor) {
    const WriteGuard guard(m_project);
    if (guard.IsRefused())
        return;
    // A highlight means that the last query found a fixture, so the symbol is assigned. Otherwise
    // the rest of the method places a new one.
    if (Highlight::IsAnyHighlighted(m_project))
        return SetPlotSymbolOperation::Run(m_project, plotSymbol);

    auto symbol = std::make_unique<Symbol>(&m_project);
    symbol->PlotSymbol.Set(plotSymbol, WithoutUndo);
    Selection::Clear(m_project);
    Selection::Select(Place(std::move(symbol), Matrix4f::Translation(GetDropPoint(cursor))), true);
    OfferInsertionPoint();
}

} // namespace UI::Windows
