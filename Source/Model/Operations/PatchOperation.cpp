/*
 * Gives the selected fixtures, cameras and smokes addresses one after another, in the order of
 * selection. The constructors collect what can be patched; Run then confirms, clears the old
 * patches and has PlaceBlocks lay out the blocks, whose members share one address. When a universe
 * is full, the prompt handler decides how to go on, and it is called with the write lock released.
 * The start address in the project moves on, so the next run continues where this one ended.
 */
#include "Model/Operations/PatchOperation.h"

#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Fixtures/FixtureController.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Effects/Smoke.h"

#include <algorithm>

namespace Model::Operations {
namespace {

using Answers = PatchOperation::PromptHandler::Answers;

constexpr int UniverseSize = std::tuple_size_v<Base::Universe::Levels>;

class GetSelectionUniversePatchablesOperation final : public Base::ProjectVisitor {
public:
    GetSelectionUniversePatchablesOperation() : ProjectVisitor(FilterModes::Selected) {}

    using ProjectVisitor::Visit;
    void Visit(Base::Camera& camera) override { m_entries.push_back({&camera, SelectionOrder(&camera)}); }
    void Visit(Base::Smoke& smoke) override { m_entries.push_back({&smoke, SelectionOrder(&smoke)}); }
    // Only the first controller is patched, and a fixture without one is left out. The order comes
    // from the fixture, since that is what the user selects.
    void Visit(Base::Fixture& fixture) override {
        if (Base::FixtureController* controller = fixture.Controllers.GetAt(0))
            m_entries.push_back({controller, SelectionOrder(&fixture)});
    }

    std::vector<Base::UniversePatchable*> InSelectionOrder() {
        // A stable sort, so items with equal order stay as the walk found them.
        std::ranges::stable_sort(m_entries, {}, &Entry::Order);
        const auto patchables = std::views::transform(m_entries, &Entry::Patchable);
        return {patchables.begin(), patchables.end()};
    }

private:
    struct Entry {
        Base::UniversePatchable* Patchable;
        std::uint32_t Order;
    };

    std::vector<Entry> m_entries;
};

} // namespace

PatchOperation::PatchOperation(Base::Project& project) : m_project(project) {
    const Base::ReadGuard guard(m_project);
    GetSelectionUniversePatchablesOperation collector;
    project.Accept(collector);
    m_patchables = collector.InSelectionOrder();
}

// The span must not be empty, as the project is taken from its first item.
PatchOperation::PatchOperation(std::span<Base::Selectable* const> selectables)
    : m_project(*selectables.front()->GetProject()) {
    const Base::ReadGuard guard(m_project);
    GetSelectionUniversePatchablesOperation collector;
    for (Base::Selectable* selectable : selectables)
        selectable->Walk(collector);
    m_patchables = collector.InSelectionOrder();
}

std::vector<PatchOperation::OverlappingFixturesBlock> PatchOperation::GetBlocks() const {
    // An overlap below 1 counts as 1; otherwise the blocks would be empty and the loop below would
    // not end.
    const std::size_t blockSize = std::max(m_project.PatchFixtureOverlap.Get(), 1);
    std::vector<OverlappingFixturesBlock> blocks;
    // Five patchables with an overlap of 2 make blocks of 2, 2 and 1, each as wide as its largest
    // member. The blocks are views into m_patchables, which must not change while they are in use.
    for (std::span rest(m_patchables); !rest.empty(); rest = rest.subspan(blocks.back().Members.size())) {
        const auto members = rest.first(std::min(blockSize, rest.size()));
        blocks.push_back(
            {members, std::ranges::max(members | std::views::transform(&Base::UniversePatchable::GetChannelCount))});
    }
    return blocks;
}

// The gap is the distance from one block's start to the next and replaces the width: with a width
// of 16, a gap of 20 advances by 20, not 36.
std::int32_t PatchOperation::GetAdvance(const OverlappingFixturesBlock& block) const {
    return m_project.PatchChannelGap.Get() > 0 ? m_project.PatchChannelGap.Get() : block.Width;
}

std::int32_t PatchOperation::GetChannelCount() const {
    const Base::ReadGuard guard(m_project);
    const auto blocks = GetBlocks();
    std::int64_t count = 0;
    // Behind the last block no gap is needed, so it counts by its width: three blocks of width 16
    // with a gap of 20 take 20 + 20 + 16 = 56. Channels left over at the end of a universe are not
    // counted.
    for (const OverlappingFixturesBlock& block : blocks)
        count += &block == &blocks.back() ? block.Width : GetAdvance(block);
    return static_cast<std::int32_t>(std::min<std::int64_t>(count, INT32_MAX));
}

Base::Universe* PatchOperation::FindNextUniverse(const Base::Universe& universe) const {
    const auto follows = [&](const Base::Universe& other) {
        // Widened to 64 bits, so that adding 1 to the largest base does not overflow.
        return other.PatchBase.Get() == std::int64_t{universe.PatchBase.Get()} + 1;
    };
    // The follower must be unique: if two universes have the next base, neither is chosen and the
    // result is null.
    return m_project.Universes.CountIf(follows) == 1 ? m_project.Universes.Find(follows) : nullptr;
}

void PatchOperation::Run(PromptHandler& prompts, Base::Universe* universe, std::uint16_t startChannel) {
    if (universe) {
        m_project.PatchStartAddress.Channel.Set(startChannel, Base::WithUndo);
        m_project.PatchStartAddress.Universe.Set(universe, Base::WithUndo);
    }
    // Only a single patchable dropped on a given universe goes ahead without asking.
    if ((!universe || m_patchables.size() > 1) && !prompts.Confirm(*this))
        return;

    Base::WriteGuard guard(m_project, Base::BeginMode::Open, Base::EndMode::Commit);
    // PlaceBlocks dereferences the universe of the start address, so a start that is not patched
    // has to end the run here.
    if (!m_project.PatchStartAddress.IsPatched())
        return;
    // All old patches go before the first new one is set. What PlaceBlocks does not reach after a
    // stop therefore stays unpatched.
    for (Base::UniversePatchable* patchable : m_patchables)
        patchable->GetPatch().Universe.Set(nullptr, Base::WithUndo);
    // False means that the user aborted, and the rollback also brings back the patches cleared
    // above.
    if (!PlaceBlocks(prompts))
        guard.SetEndMode(Base::EndMode::Rollback);
}

bool PatchOperation::PlaceBlocks(PromptHandler& prompts) {
    Base::PatchAddress address = m_project.PatchStartAddress.Get();
    Answers answer = Answers::Continue;
    for (const OverlappingFixturesBlock& block : GetBlocks()) {
        // Channels count from 0, so a block that ends exactly on the last channel still fits.
        if (address.Channel + block.Width > UniverseSize) {
            Base::Universe* next = FindNextUniverse(*address.Universe);
            // After ContinueUntilComplete the handler is not asked again, and later overflows move
            // straight on to the next universe.
            if (answer != Answers::ContinueUntilComplete)
                answer = AskWithoutLock(prompts, *address.Universe, next);
            if (answer == Answers::Abort)
                return false;
            // Stopping, or having no next universe, keeps the blocks placed so far. The address
            // then still points behind the last of them and becomes the new start.
            if (answer == Answers::Stop || !next)
                break;
            address = {next, 0};
        }
        for (Base::UniversePatchable* member : block.Members)
            member->GetPatch().Set(address, Base::WithUndo);
        address.Channel += static_cast<std::uint16_t>(GetAdvance(block));
    }
    m_project.PatchStartAddress.Set(address, Base::WithUndo);
    return true;
}

// Leaves the edit open while the lock is released, and joins it again after the answer, so that
// the changes before and after the prompt stay one edit that can be rolled back whole.
Answers PatchOperation::AskWithoutLock(PromptHandler& prompts, const Base::Universe& full, const Base::Universe* next) {
    m_project.EndWrite(Base::EndMode::LeaveOpen);
    const Answers answer = prompts.AskOverflow(*this, full, next);
    m_project.BeginWrite(Base::BeginMode::Join);
    return answer;
}

// Goes to the selected objects directly, without collecting patchables, and leaves it to each
// object what there is to clear.
void UnpatchOperation::Run(Base::Project& project) {
    EditEach<Base::Object>(project, FilterModes::Selected,
                           [](Base::Object& object) { object.Unpatch(Base::WithUndo); });
}

} // namespace Model::Operations
