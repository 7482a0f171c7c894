/*
 * Turns mouse input and drags into selection changes, scrolling and patching. A press is
 * remembered in m_press until it becomes a click on release, a drag on movement, or is dropped
 * when the grab is lost. For incoming drags, DragQuery works out the channels that would be
 * occupied and stores them in m_hover, which is both what the painter highlights and where Drop
 * patches. Drop therefore depends on an earlier DragQuery.
 */
#include "UI/Windows/Universes/UniverseView.h"

#include "Core/Windows/Menu.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Effects/TextureGenerator.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Base/Scene/Selection/Selection.h"
#include "Model/Operations/PatchOperation.h"
#include "Services/Translator.h"
#include "UI/PromptHandlers/PatchPromptHandler.h"
#include "UI/Support/Dragging/ItemDragAndDrop.h"
#include "UI/Support/Dragging/SelectablesDragAndDrop.h"

namespace UI::Windows {

using Core::Windows::DragAndDrop;
using Core::Windows::DropEffect;
using Core::Windows::MouseKind;
using Model::Base::Universe;
using Model::Base::UniversePatchable;
using Model::Operations::PatchOperation;
using Support::SelectablesDragAndDrop;

namespace {

constexpr float PixelsPerWheelStep = 20;

/// The one device that a drag stands for, if it does. Needs the document lock.
UniversePatchable* FindDraggedDevice(DragAndDrop& drag) {
    switch (drag.GetKind()) {
    case Support::PatchableDragAndDrop::Kind: return &Support::PatchableDragAndDrop::Of(drag);
    // A material without a texture generator gives null here and so counts as no device.
    case Support::MaterialDragAndDrop::Kind: return Support::MaterialDragAndDrop::Of(drag).TextureGenerator.Get();
    default: return nullptr;
    }
}

// The kind is checked first, which is what makes the cast valid. A selection dragged over from
// another project gives null and ends up refused.
const SelectablesDragAndDrop* AsSelectablesOf(const Model::Base::Project& project, const DragAndDrop& drag) {
    if (drag.GetKind() != SelectablesDragAndDrop::Kind)
        return nullptr;
    const auto& selectables = static_cast<const SelectablesDragAndDrop&>(drag);
    return selectables.SourceProject == &project ? &selectables : nullptr;
}

} // namespace

void UniverseView::OnMouse(WindowEvent& event, MouseKind kind, Vector2i position, Vector2f wheel,
                           Core::Windows::Modifiers modifiers) {
    switch (kind) {
    case MouseKind::LeftDown: HandlePress(position, modifiers.Control); break;
    case MouseKind::LeftUp: HandleRelease(modifiers.Control); break;
    case MouseKind::Move: HandleMove(position); break;
    case MouseKind::Wheel:
    // The sign is turned round, so a wheel value of 1.5 scrolls by -30. Fractions of a pixel are
    // cut off.
    case MouseKind::PanGesture: m_frame.ScrollBy(static_cast<int>(-PixelsPerWheelStep * wheel.y)); break;
    default: event.Handled = false;
    }
}

// A press on an unselected band selects it at once, and without Control it can go straight on to a
// drag. With Control it is only added to the selection. On a selected band the change waits for
// the release, and a press beside the bands changes nothing.
void UniverseView::HandlePress(Vector2i position, bool toggle) {
    m_press = Press{position};
    const auto channel = GetGrid().HitTest(position, UniverseGrid::Zones::Bands);
    if (!channel || !m_records.IsCovered(*channel))
        return;

    // Has to be read before SelectAt below, which changes the very state it asks for.
    m_press->IsClickPending = m_records.IsSelectedAt(*channel);
    m_press->IsDragArmed = m_press->IsClickPending || !toggle;
    if (!m_press->IsClickPending)
        SelectAt(*channel, toggle);
}

void UniverseView::HandleRelease(bool toggle) {
    // Ends the press in any case. If a drag has started from it, HandleMove has already reset it
    // and the release does nothing.
    const std::optional<Press> press = std::exchange(m_press, std::nullopt);
    if (!press || !press->IsClickPending)
        return;
    // Tests where the button went down, not where it came up, so a small slip of the mouse still
    // hits the same band.
    if (const auto channel = GetGrid().HitTest(press->Position, UniverseGrid::Zones::Bands))
        SelectAt(*channel, toggle);
}

void UniverseView::HandleMove(Vector2i position) {
    if (!m_press || !m_press->IsDragArmed || !ExceedsDragThreshold(position - m_press->Position))
        return;
    // If no drag starts, the press is kept and can still become a click.
    if (StartDrag(
            SelectablesDragAndDrop::Create(m_project, SelectablesDragAndDrop::LayerModes::None, /*isFromView=*/false)))
        m_press.reset();
}

void UniverseView::SelectAt(int channel, bool toggle) {
    // Clears the whole project's selection, so a plain click leaves only what lies under the
    // channel.
    if (!toggle)
        Model::Base::Selection::Clear(m_project);
    m_records.SelectAt(m_project, channel, toggle);
}

void UniverseView::OnContextMenu(WindowEvent&, Vector2i position) {
    Universe* const universe = m_universe;
    if (!universe)
        return;

    Core::Windows::UserAction showInDmx(Translate("DMXUniverse", "ShowLevelsInDMX"), /*enabled=*/true);
    showInDmx.SetChecked(universe->ShowLevelsInDMX.Get());
    Core::Windows::Menu menu;
    menu.AddAction(showInDmx);
    // The check mark shows the current setting, so choosing the entry sets the opposite.
    if (menu.TrackPopup(*this, ClientToScreen(position)))
        universe->ShowLevelsInDMX.Set(!showInDmx.IsChecked(), Model::Base::WithUndo);
}

std::optional<int> UniverseView::GetFootprint(DragAndDrop& drag) const {
    // An empty selection has a footprint of 0, unlike a drag of the wrong kind, which has none.
    // DragQuery gives different answers to the two.
    if (const SelectablesDragAndDrop* selectables = AsSelectablesOf(m_project, drag))
        return selectables->Selectables.empty() ? 0 : PatchOperation(selectables->Selectables).GetChannelCount();

    // Held until the channel count has been read, since the device found belongs to the document.
    const Model::Base::ReadGuard guard(m_project);
    if (const UniversePatchable* device = FindDraggedDevice(drag))
        return device->GetChannelCount();
    return std::nullopt;
}

DropEffect UniverseView::DragQuery(DragAndDrop& drag, Vector2i position) {
    const std::optional<int> footprint = m_universe ? GetFootprint(drag) : std::nullopt;
    // Refused means that the drag doesn't fit at any position, while Undecided below concerns only
    // this one, such as a point outside the cells.
    if (!footprint)
        return DropEffect::Refused;

    const auto channel = GetGrid().HitTest(position, UniverseGrid::Zones::WholeCell);
    const bool isAccepted = channel && *footprint > 0;
    SetHover(isAccepted ? ChannelRange{*channel, *footprint} : ChannelRange{});
    return isAccepted ? DropEffect::AcceptedHere : DropEffect::Undecided;
}

void UniverseView::Drop(DragAndDrop& drag, Vector2i) {
    Universe* const universe = m_universe;
    if (!universe || m_hover.Count == 0)
        return;

    // Uses the highlighted start and not the position of the drop, so the patch goes exactly where
    // the user last saw it.
    const auto channel = static_cast<std::uint16_t>(m_hover.Start);
    if (const SelectablesDragAndDrop* selectables = AsSelectablesOf(m_project, drag)) {
        PromptHandlers::PatchPromptHandler prompts(m_frame);
        PatchOperation(selectables->Selectables).Run(prompts, universe, channel);
        return;
    }
    // Covers both the search for the device and the change to its patch. The operation above runs
    // without this guard, as it may have to ask the user something.
    const Model::Base::WriteGuard guard(m_project);
    if (UniversePatchable* device = FindDraggedDevice(drag))
        device->GetPatch().Set({universe, channel}, Model::Base::WithUndo);
}

void UniverseView::SetHover(ChannelRange hover) {
    // A drag that stays within one cell gives the same range again and causes no repaint.
    if (std::exchange(m_hover, hover) != hover)
        Invalidate();
}

} // namespace UI::Windows
