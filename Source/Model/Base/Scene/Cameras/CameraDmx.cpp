/*
 * Lets a console drive the camera through the universe it is patched to. A level change only
 * requests a live update; `ApplyDmxLevels` then takes the difference from `m_lastLevels` under the
 * write lock and hands it to the placement, the light and, in extended mode, the selections.
 * Nothing here records undo except patching, where the caller decides. `Attach`, `Detach` and
 * `NotifyChanged` keep the followed universe in step with the patch.
 */
#include "Core/Types/Angles.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Scene.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Cameras/CameraHandler.h"
#include "Model/Base/Scene/Layers/FilterSet.h"

namespace Model::Base {

namespace {

/// Where each control begins. Positions and angles take two channels.
namespace CameraChannel {
// Zero-based offsets within the patch. X, for example, takes 0 (coarse) and 1 (fine).
enum : std::size_t {
    X = 0,
    Y = 2,
    Z = 4,
    Pan = 6,
    Tilt = 8,
    Pitch = 10,
    Ambient = 13,
    Exposure = 14,
    LayerSet = 16,
    Scene = 17,
};
}

// Indexed by channel offset, so it needs one entry for each of the 18 extended channels, in the
// order of `CameraChannel`.
constexpr const char* CameraChannelNames[] = {
    "X Coarse",   "X Fine",   "Y Coarse",    "Y Fine",    "Z Coarse",     "Z Fine",
    "Pan Coarse", "Pan Fine", "Tilt Coarse", "Tilt Fine", "Pitch Coarse", "Pitch Fine",
    "-",          "Ambient",  "Exposure",    "-",         "Layer set",    "Scene"};

constexpr std::size_t PlacementChannelCount = 12;
constexpr std::size_t LightChannelCount = 3;
constexpr std::uint16_t StandardChannelCount = 16;
// The middle of a 16-bit word, which stands for zero metres or zero degrees.
constexpr float CenterWord = 32768;
constexpr float ExposureSpan = 6; // Stops.
// Levels 0 to 3 are slot 1, 4 to 7 are slot 2, and 252 to 255 are slot 64.
constexpr int LevelsPerSlot = 4;

/// The first item in the slot that a channel has just entered. Null while the channel stays within one slot.
template <typename Item>
Item* FindNewlySelected(const DocumentNodeList<Item>& items, std::uint8_t before, std::uint8_t now) {
    // A move from 5 to 7 stays in slot 2 and selects nothing, so small changes do not repeat a
    // selection; 3 to 4 enters slot 2. Slot 1 can only be entered by coming down from a higher
    // level.
    if (before / LevelsPerSlot == now / LevelsPerSlot)
        return nullptr;
    return items.Find([&](const Item& item) { return item.DMXControlSlot.Get() == now / LevelsPerSlot + 1; });
}

} // namespace

std::uint16_t Camera::GetChannelCount() const {
    return PatchMode.Get() == PatchModes::Extended ? ExtendedChannelCount : StandardChannelCount;
}

// The check uses the current mode, so the last two names are empty in standard mode although the
// table has them.
String Camera::GetChannelName(std::uint16_t index) const {
    return index < GetChannelCount() ? String::FromLatin1(CameraChannelNames[index]) : String::Empty;
}

// The channel is ignored because one patch covers the whole camera.
void Camera::Patch(std::uint16_t /*channel*/, Universe* universe, std::uint16_t address, bool undoable) {
    // Unpatched first, or the camera would follow the new channels of the old universe for a moment.
    const WriteGuard guard(GetDocument());
    Unpatch(undoable);
    DMXPatch.Set({universe, address}, undoable);
}

void Camera::Unpatch(bool undoable) {
    DMXPatch.Universe.Set(nullptr, undoable);
}

// `Take` is called once, so that all groups below judge the same change. A group whose channels
// did not move is not written, which leaves navigation by hand in place until the console moves
// them.
void Camera::ApplyDmxLevels() {
    const WriteGuard guard(GetDocument());
    if (!DMXPatch.IsPatched())
        return;

    const LevelMemory::Change change = m_lastLevels.Take(DMXPatch);
    if (change.Touches(CameraChannel::X, PlacementChannelCount))
        ApplyPlacement(change);
    if (change.Touches(CameraChannel::Ambient, LightChannelCount)) {
        // Ambient runs from 0 to 1 and exposure from -3 to 3 stops. No level gives exactly zero
        // stops: 127 gives about -0.012 and 128 about 0.012.
        AmbientLighting.Set(change.Now[CameraChannel::Ambient] / 255.0f, WithoutUndo);
        Exposure_v2.Set(change.Now[CameraChannel::Exposure] * ExposureSpan / 255 - ExposureSpan / 2, WithoutUndo);
    }
    // `ApplySelections` dereferences the project without checking it.
    if (PatchMode.Get() == PatchModes::Extended && GetProject())
        ApplySelections(change);
}

// Rebuilds the whole placement even if a single channel moved. A word of 33768 is 1000 steps above
// the centre: 10 m in centimetres, 100 m in decimetres. A word of 49152 is half of the way up, a
// quarter turn.
void Camera::ApplyPlacement(const LevelMemory::Change& change) {
    const float stepsPerMetre = PatchPrecision.Get() == PatchPrecisions::Centimeters ? 100 : 10;
    const auto metres = [&](std::size_t channel) { return (change.GetWord(channel) - CenterWord) / stepsPerMetre; };
    const auto radians = [&](std::size_t channel) {
        return (change.GetWord(channel) - CenterWord) / CenterWord * Core::Types::Pi;
    };
    // The translation comes last, so the rotations turn the camera about its eye: first about the
    // view axis, then about x, then about y.
    Transformation.Set(
        Matrix4f::RotationZ(-radians(CameraChannel::Pitch)) * Matrix4f::RotationX(radians(CameraChannel::Tilt)) *
            Matrix4f::RotationY(-radians(CameraChannel::Pan)) *
            Matrix4f::Translation(metres(CameraChannel::X), metres(CameraChannel::Y), metres(CameraChannel::Z)),
        WithoutUndo);
}

void Camera::ApplySelections(const LevelMemory::Change& change) {
    Project& project = *GetProject();
    const auto selected = [&](const auto& items, std::size_t channel) {
        return FindNewlySelected(items, change.Before[channel], change.Now[channel]);
    };

    if (FilterSet* filterSet = selected(project.FilterSets, CameraChannel::LayerSet)) {
        for (CameraHandler* handler : m_cameraHandlers)
            handler->HandleLayerSetSelected(*filterSet, WithoutUndo);
    }
    // The scene that is already current is not set again.
    if (Scene* scene = selected(project.Scenes, CameraChannel::Scene); scene && scene != project.CurrentScene.Get())
        project.SetCurrentScene(scene, WithoutUndo);
}

// Applies the levels at once, as the universe may not change again soon. `Detach` undoes the steps
// in reverse order.
void Camera::Attach(DocumentNode* parent, bool fromUndo) {
    Object::Attach(parent, fromUndo);
    UpdateUniverse(DMXPatch.Universe.Get(), {.FromUndo = fromUndo});
    ApplyDmxLevels();
}

void Camera::Detach(bool fromUndo) {
    UpdateUniverse(nullptr, {.FromUndo = fromUndo});
    Object::Detach(fromUndo);
}

// While detached, only the base class hears of changes; `Attach` catches up with the patch. A new
// mode alters the channel count, so the universe is told that its patch has changed.
void Camera::NotifyChanged(PropertyId id, ChangeFlags flags) {
    if (IsAttached() && id == DMXPatchId) {
        UpdateUniverse(DMXPatch.Universe.Get(), flags);
        ApplyDmxLevels();
    } else if (IsAttached() && id == PatchModeId && DMXPatch.IsPatched()) {
        DMXPatch.Universe->NotifyChanged(Universe::PatchChangedId, flags);
    }
    Object::NotifyChanged(id, flags);
}

// Only the channels of the current mode count as news.
void Camera::OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    Object::OnReferencedNodeChanged(node, id, flags);
    if (IsAttached() && Universe::IsLevelChange(id) && m_lastLevels.HasNews(DMXPatch, GetChannelCount()))
        RequestLiveUpdate();
}

} // namespace Model::Base
