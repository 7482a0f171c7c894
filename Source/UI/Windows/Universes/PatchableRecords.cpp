/*
 * Collects the devices patched into one universe as plain records, and answers which channels they
 * cover. Rebuild walks the project under a read lock, then sorts and stacks the copies without it.
 * Records refer to their objects by identifier alone, which RefreshSelection and SelectAt use to
 * find them in the project again. SelectAt changes the project but not the records, so
 * RefreshSelection has to follow for them to show it.
 */
#include "UI/Windows/Universes/PatchableRecords.h"

#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Fixtures/FixtureController.h"
#include "Model/Base/Project/Media/VideoPlayer.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Effects/Smoke.h"
#include "Model/Base/Scene/Effects/TextureGenerator.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Operations/Walks.h"
#include "Services/Translator.h"

#include <algorithm>
#include <unordered_set>

namespace UI::Windows {

using Model::Base::Object;
using Model::Base::Universe;
using Model::Operations::FilterModes;

namespace {

// Adds a record for each device whose patch points at the given universe. The caller holds the
// read lock during the walk.
class GetPatchablesVisitor final : public Model::Base::ProjectVisitor {
public:
    GetPatchablesVisitor(const Universe& universe, std::vector<PatchableRecord>& records)
        : m_universe(universe), m_records(records) {}

    using ProjectVisitor::Visit;

    void Visit(Model::Base::Fixture& fixture) override {
        const std::int32_t number = fixture.Channel.Get();
        for (Model::Base::FixtureController& controller : fixture.Controllers) {
            // Checked before the name is built. A fixture numbered 12 gets "12 - " before its type
            // name; with 0 or less the type name stands alone.
            if (IsPatchedHere(controller))
                Add(controller, (number > 0 ? Format("{0} - ", number) : String::Empty) + fixture.GetTypeName());
        }
    }

    void Visit(Model::Base::VideoPlayer& player) override { AddIfHere(player, player.Name.Get()); }
    void Visit(Model::Base::Smoke& smoke) override { AddIfHere(smoke, Translate("Smoke", "Name")); }
    void Visit(Model::Base::Camera& camera) override { AddIfHere(camera, camera.GetName()); }

    void Visit(Model::Base::Material& material) override {
        // A material need not have a generator. The generator is what is patched, but the material
        // gives the name.
        if (Model::Base::TextureGenerator* generator = material.TextureGenerator.Get())
            AddIfHere(*generator, material.Name.Get());
    }

private:
    bool IsPatchedHere(Model::Base::UniversePatchable& device) const {
        return device.GetPatch().Universe.Get() == &m_universe;
    }

    void AddIfHere(Model::Base::UniversePatchable& device, const String& name) {
        if (IsPatchedHere(device))
            Add(device, name);
    }

    /// A device that several items carry, such as a texture generator that copies of a material share, has one
    /// record, named by the first.
    void Add(Model::Base::UniversePatchable& device, const String& name) {
        if (!m_seen.insert(&device).second)
            return;
        std::vector<String> channelNames(device.GetChannelCount());
        for (std::uint16_t index = 0; index < channelNames.size(); ++index)
            channelNames[index] = device.GetChannelName(index);
        m_records.push_back(
            {device.GetPatch().Channel.Get(), name, std::move(channelNames), device.GetPatchedIdentifier()});
    }

    const Universe& m_universe;
    std::vector<PatchableRecord>& m_records;
    std::unordered_set<const Model::Base::UniversePatchable*> m_seen;
};

} // namespace

void PatchableRecords::Rebuild(const Universe* universe) {
    m_records.clear();
    if (!universe)
        return;
    {
        const Model::Base::ReadGuard guard(universe->GetProject());
        GetPatchablesVisitor visitor(*universe, m_records);
        universe->GetProject()->Accept(visitor);
    }
    // Stable, so devices with the same start channel stay in the order of the walk. Stack depends
    // on this sort, as it counts the records before each one.
    std::ranges::stable_sort(m_records, {}, &PatchableRecord::StartChannel);
    Stack();
}

// Counts for each channel the records so far, and gives a record the highest count that it meets.
// Records over 0 to 9, 5 to 14 and 12 to 15 get depths 0, 1 and 1, as the third meets the second
// but not the first. Channels beyond the end of the universe are left out.
void PatchableRecords::Stack() {
    std::array<std::uint8_t, Universe::ChannelCount> overlaps{};
    for (PatchableRecord& record : m_records) {
        for (int channel = record.StartChannel; channel < Universe::ChannelCount && record.Covers(channel); ++channel)
            record.StackingDepth = std::max(record.StackingDepth, overlaps[channel]++);
    }
}

void PatchableRecords::RefreshSelection(const Model::Base::Project& project) {
    if (m_records.empty())
        return;

    // Gathered in one walk under the lock, and matched afterwards without it.
    std::unordered_set<Uuid> selected;
    {
        const Model::Base::ReadGuard guard(project);
        Model::Operations::ForEach<Object>(project, FilterModes::All, [&](const Object& object) {
            if (object.Selected.Get())
                selected.insert(object.GetIdentifier());
        });
    }
    for (PatchableRecord& record : m_records)
        record.IsSelected = selected.contains(record.Owner);
}

bool PatchableRecords::IsCovered(int channel) const {
    return std::ranges::any_of(m_records, [&](const PatchableRecord& record) { return record.Covers(channel); });
}

bool PatchableRecords::IsSelectedAt(int channel) const {
    return std::ranges::any_of(
        m_records, [&](const PatchableRecord& record) { return record.IsSelected && record.Covers(channel); });
}

void PatchableRecords::SelectAt(Model::Base::Project& project, int channel, bool toggle) const {
    // A set, as several records may have one owner. It is empty for an uncovered channel, and then
    // nothing is changed.
    std::unordered_set<Uuid> owners;
    for (const PatchableRecord& record : m_records) {
        if (record.Covers(channel))
            owners.insert(record.Owner);
    }
    Model::Operations::EditEach<Object>(project, FilterModes::All, [&](Object& object) {
        // Without toggle this adds to the selection, and other objects keep their state. With it,
        // each owner is flipped by itself, not to one common state.
        if (owners.contains(object.GetIdentifier()))
            object.SetSelected(!toggle || !object.Selected.Get());
    });
}

} // namespace UI::Windows
