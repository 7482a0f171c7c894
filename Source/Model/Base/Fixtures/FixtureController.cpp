/*
 * Turns the levels of a patched universe into commands for a fixture, and control values back into
 * levels, both through the active mode. A level change arrives in OnReferencedNodeChanged and goes
 * to ApplyDmxLevels, which drops it without a lock if its revision is decoded already, and then to
 * Decode, which compares the levels with the last ones. Attaching and patching call
 * ForgetDecodedRevision first, or the revision check could hide the change. The decoded levels,
 * mode and revision are shared between threads and written under m_mutex.
 */
#include "Model/Base/Fixtures/FixtureController.h"

#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Layers/FilterSet.h"

#include <algorithm>
#include <cassert>

namespace Model::Base {

FixtureController::FixtureController(Fixture& fixture) : ProjectItem(fixture.GetProject(), Kind), m_fixture(fixture) {}

const FixtureControllerMode* FixtureController::GetActiveMode() const {
    const auto index = GetActiveIndex();
    return index ? &m_modes[*index] : nullptr;
}

void FixtureController::AddMode(FixtureControllerMode mode) {
    assert(!IsAttached());
    mode.BuildCellModes();
    m_modes.push_back(std::move(mode));
    StoreActiveMode(ActiveMode.Get());
}

void FixtureController::StoreActiveMode(std::int32_t stored) {
    // Replaces NoMode alone, so the first mode added becomes active, while a stored index of 5
    // stays and takes effect once there are six modes.
    ActiveMode.Store(stored == NoMode && !m_modes.empty() ? 0 : stored);
}

bool FixtureController::SelectModeByIdentifier(const Uuid& libraryIdentifier, bool undoable) {
    const auto mode = std::ranges::find(m_modes, libraryIdentifier, &FixtureControllerMode::LibraryIdentifier);
    if (mode == m_modes.end())
        return false;
    ActiveMode.Set(static_cast<std::int32_t>(mode - m_modes.begin()), undoable);
    return true;
}

std::unique_ptr<FixtureController> FixtureController::Clone(Fixture& fixture) const {
    auto clone = std::make_unique<FixtureController>(fixture);
    for (const FixtureControllerMode& mode : m_modes)
        clone->m_modes.push_back(mode.Clone());
    clone->ActiveMode.Store(ActiveMode.Get());
    return clone;
}

void FixtureController::CopyInstanceFrom(const FixtureController& source, bool matchMode) {
    const WriteGuard guard(GetDocument());
    const FixtureControllerMode* sourceMode = source.GetActiveMode();
    // An index past the modes here rules out the search: with index 3 in the source and two modes
    // here, mode 0 is chosen.
    const bool canMatch = matchMode && sourceMode && std::cmp_less(source.ActiveMode.Get(), m_modes.size());
    ActiveMode.Set(canMatch ? FindModeLike(*sourceMode) : 0, WithoutUndo);
    Patch.Set(source.Patch.Get(), WithoutUndo);
}

std::int32_t FixtureController::FindModeLike(const FixtureControllerMode& other) const {
    using Mode = FixtureControllerMode;
    auto mode = m_modes.end();
    // A nil identifier is skipped, since it would match the first mode that has none either.
    if (!other.LibraryIdentifier.IsNil())
        mode = std::ranges::find(m_modes, other.LibraryIdentifier, &Mode::LibraryIdentifier);
    if (mode == m_modes.end())
        mode = std::ranges::find(m_modes, other.GetDisplayText(), &Mode::GetDisplayText);
    if (mode == m_modes.end())
        mode =
            std::ranges::find(m_modes, other.Parameters.size(), [](const Mode& own) { return own.Parameters.size(); });
    // Zero also stands for no match, so the caller cannot tell that from a match with the first
    // mode.
    return mode == m_modes.end() ? 0 : static_cast<std::int32_t>(mode - m_modes.begin());
}

bool FixtureController::IsIncludedBy(const FilterSet& filterSet) const {
    return !Patch.IsPatched() || filterSet.ContainsLayer(*Patch.Universe);
}

void FixtureController::ApplyDmxLevels() {
    // Thousands of controllers hear every packet, and most packets change nothing. So this asks no lock first.
    const Universe* universe = Patch.Universe.Get();
    if (universe && universe->GetOutputRevision() == m_decodedRevision)
        return;
    const std::scoped_lock lock(m_mutex);
    Decode();
}

void FixtureController::ResetDmxState() {
    const std::scoped_lock lock(m_mutex);
    if (const auto index = GetActiveIndex())
        m_modes[*index].ResetDmxState();
    // Clearing makes the lengths differ in Decode, so a mode with parameters is decoded in full
    // and not by comparison.
    m_decodedLevels.clear();
    m_decodedRevision = 0;
    Decode();
}

void FixtureController::ForgetDecodedRevision() {
    const std::scoped_lock lock(m_mutex);
    // The levels stay, so the next decoding can still be limited to what changed. The lock keeps a
    // Decode under way from overwriting this zero with the revision of the universe that it began
    // with.
    m_decodedRevision = 0;
}

void FixtureController::Decode() {
    const auto index = GetActiveIndex();
    const Universe* universe = Patch.Universe.Get();
    const std::size_t start = Patch.Channel.Get();
    // The check on the start also guards the unsigned subtraction below, which would wrap for a
    // start past the last channel.
    if (!index || !universe || start >= Universe::ChannelCount)
        return;

    // The levels are fetched under the lock, so that of two threads the later one also decodes the later levels. Those
    // that this thread is announcing serve while they are still the output.
    FixtureControllerMode& mode = m_modes[*index];
    // Channels past the end of the universe are left out: 16 parameters that start 10 channels
    // before the end give a count of 10.
    const std::size_t count = std::min(mode.Parameters.size(), Universe::ChannelCount - start);
    // Must outlive the span, which points into it when no output is announced.
    Universe::Levels room;
    std::span<const std::uint8_t> levels;
    std::uint64_t revision = 0;
    if (const Universe::Levels* announced = universe->GetAnnouncedOutput(revision)) {
        levels = std::span(*announced).subspan(start, count);
        m_decodedRevision = revision;
    } else {
        m_decodedRevision = universe->ReadOutputLevels(start, std::span(room.data(), count));
        levels = std::span(room.data(), count);
    }
    // The mode that decoded the last levels decodes only what has changed since.
    if (m_decodedMode == *index && m_decodedLevels.size() == levels.size()) {
        mode.ApplyChangedDmxLevels(m_fixture, levels, m_decodedLevels);
        return;
    }
    if (std::ranges::equal(levels, m_decodedLevels))
        return;
    mode.ApplyDmxLevels(m_fixture, levels);
    // Kept together with the mode, so that the next call can take the shorter path above.
    m_decodedLevels.assign(levels.begin(), levels.end());
    m_decodedMode = *index;
}

bool FixtureController::HasControl(const RealTime::MechanicalCommand& request) const {
    const FixtureControllerMode* mode = GetActiveMode();
    return mode && mode->HasControl(request);
}

bool FixtureController::SetControlValue(const RealTime::MechanicalCommand& request, float value,
                                        UniverseFeedbackBuffer* feedback) {
    const FixtureControllerMode* mode = GetActiveMode();
    const auto [universe, start] = Patch.Get();
    // Without an active mode or a universe nothing is written and the result is false.
    return mode && universe && mode->WriteDmxLevels(*universe, start, request, value, feedback);
}

Uuid FixtureController::GetPatchedIdentifier() const {
    return m_fixture.GetIdentifier();
}

String FixtureController::GetManufacturerName() const {
    return m_fixture.Make.Get();
}

String FixtureController::GetModelName() const {
    return m_fixture.Name.Get();
}

std::uint16_t FixtureController::GetChannelCount() const {
    const FixtureControllerMode* mode = GetActiveMode();
    // Capped, because a plain cast would turn 65536 parameters into 0.
    return mode ? static_cast<std::uint16_t>(std::min<std::size_t>(mode->Parameters.size(), UINT16_MAX)) : 0;
}

String FixtureController::GetChannelName(std::uint16_t index) const {
    // The count is 0 without an active mode, so a null mode is not followed.
    return index < GetChannelCount() ? GetActiveMode()->Parameters[index].Name : String::Empty;
}

void FixtureController::Attach(DocumentNode* parent, bool fromUndo) {
    ProjectItem::Attach(parent, fromUndo);
    UpdateUniverse(Patch.Universe.Get(), {.FromUndo = fromUndo});
    ForgetDecodedRevision();
    ApplyDmxLevels();
}

void FixtureController::Detach(bool fromUndo) {
    UpdateUniverse(nullptr, {.FromUndo = fromUndo});
    ProjectItem::Detach(fromUndo);
}

void FixtureController::NotifyChanged(PropertyId id, ChangeFlags flags) {
    if (id == PatchId && IsAttached()) {
        UpdateUniverse(Patch.Universe.Get(), flags);
        // A new start channel in the same universe leaves the revision as it was, and
        // ApplyDmxLevels would then return early.
        ForgetDecodedRevision();
        ApplyDmxLevels();
    } else if (id == ActiveModeId && IsAttached()) {
        // The reset also takes away what the fixture's other controllers have set.
        m_fixture.ResetMechanicalState();
        m_fixture.ReapplyControllers();
        if (Patch.IsPatched())
            Patch.Universe->NotifyChanged(Universe::PatchChangedId, flags);
    }
    ProjectItem::NotifyChanged(id, flags);
}

void FixtureController::OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) {
    ProjectItem::OnReferencedNodeChanged(node, id, flags);
    if (!IsAttached())
        return;
    if (Universe::IsLevelChange(id))
        ApplyDmxLevels();
    else if (id == Universe::NameId || id == Universe::PatchBaseId || id == Universe::PatchStyleId)
        NotifyChanged(Object::PlotAppearanceChangedId, flags);
}

} // namespace Model::Base
