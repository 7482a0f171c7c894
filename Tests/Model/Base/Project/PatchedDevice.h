/*
 * Provides a minimal patched device and a place in the project for it, so that patching and live
 * input can be tested without a real fixture. A new patch makes the device follow that universe; a
 * level change there requests a live update, which copies the level into a property. The rack owns
 * its devices and must be destroyed before the project that it is attached to.
 */
#pragma once

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Project/UniversePatchable.h"

namespace Model::Base {

/// A one-channel device that writes its level into a property, as a patched camera does with its position.
class PatchedDevice final : public ProjectItem, public UniversePatchable {
public:
    static constexpr PropertyId PatchId = 0x990001;
    static constexpr PropertyId LevelId = 0x990002;

    explicit PatchedDevice(Project* project) : ProjectItem(project, 0x990000) {}

    UniversePatchProperty Patch{*this, PatchId, GetProject()};
    DocumentProperty<std::int32_t> Level{*this, LevelId};

    Uuid GetPatchedIdentifier() const override { return GetIdentifier(); }
    UniversePatchProperty& GetPatch() override { return Patch; }
    String GetManufacturerName() const override { return "Generic"; }
    String GetModelName() const override { return "Dimmer"; }
    std::uint16_t GetChannelCount() const override { return 1; }
    String GetChannelName(std::uint16_t) const override { return "Level"; }

    void NotifyChanged(PropertyId id, ChangeFlags flags) override {
        // Without this step the device would go on following its former universe after a new
        // patch.
        if (id == PatchId)
            UpdateUniverse(Patch.Universe.Get(), flags);
        ProjectItem::NotifyChanged(id, flags);
    }

    void OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override {
        if (Universe::IsLevelChange(id))
            RequestLiveUpdate();
        ProjectItem::OnReferencedNodeChanged(node, id, flags);
    }

private:
    void ApplyLiveInput() override {
        // Starts at 0, so the level is defined even if no channel is read.
        std::uint8_t level = 0;
        Patch.ReadLevels({&level, 1});
        // Live input is no edit by the user and must leave no undo step.
        Level.Set(level, WithoutUndo);
    }
};

/// Holds devices in a project's tree, none of whose own lists takes them.
class DeviceRack final : public ProjectItem {
public:
    explicit DeviceRack(Project& project) : ProjectItem(&project, 0x980000) { Attach(&project, false); }
    // Detaching changes the project's tree and so happens under a write guard. The devices are
    // destroyed after this body, when the rack has already left the tree.
    ~DeviceRack() override {
        const WriteGuard guard(GetDocument());
        Detach(true);
    }

    // The patch is set before the device joins the list. The returned reference is valid as long
    // as the list or its undo history keeps the device.
    PatchedDevice& Add(const PatchAddress& address) {
        auto device = std::make_unique<PatchedDevice>(GetProject());
        device->Patch.Set(address, WithoutUndo);
        return Devices.AddWithoutUndo(std::move(device));
    }

    DocumentNodeList<PatchedDevice> Devices{*this, 0x980001};
};

} // namespace Model::Base
