#pragma once

#include "Model/Base/Project/UniversePatchable.h"
#include "Model/Operations/Walks.h"

#include <span>
#include <vector>

namespace Model::Operations {

/// Gives the selected devices consecutive addresses in the order of their selection, by the project's patch settings.
/// Of a fixture only the first controller is patched.
class PatchOperation {
public:
    /// It is asked with no lock held.
    class PromptHandler {
    public:
        enum class Answers {
            Continue = 0,
            ContinueUntilComplete = 1,
            Stop = 2,  ///< Leaves the rest unpatched.
            Abort = 3, ///< Brings back the old patch.
        };

        /// May change the project's patch settings. False cancels.
        virtual bool Confirm(PatchOperation& operation) = 0;

        /// `next` is null when no universe follows the full one.
        virtual Answers AskOverflow(PatchOperation& operation, const Base::Universe& full,
                                    const Base::Universe* next) = 0;

    protected:
        ~PromptHandler() = default;
    };

    /// For the whole selection, or what is selected within some selectables, of which there must be one. Both take the
    /// read lock.
    explicit PatchOperation(Base::Project& project);
    explicit PatchOperation(std::span<Base::Selectable* const> selectables);

    Base::Project& GetProject() const { return m_project; }

    /// How many channels the patch spans from its start. Takes the read lock.
    std::int32_t GetChannelCount() const;

    /// With a universe it starts there, and asks for no confirmation of a single device. The caller holds no lock.
    void Run(PromptHandler& prompts, Base::Universe* universe = nullptr, std::uint16_t startChannel = 0);

private:
    /// Devices that get the same address.
    struct OverlappingFixturesBlock {
        std::span<Base::UniversePatchable* const> Members;
        std::uint16_t Width;
    };

    std::vector<OverlappingFixturesBlock> GetBlocks() const;
    std::int32_t GetAdvance(const OverlappingFixturesBlock& block) const;
    Base::Universe* FindNextUniverse(const Base::Universe& universe) const;

    /// False when the user aborts.
    bool PlaceBlocks(PromptHandler& prompts);
    PromptHandler::Answers AskWithoutLock(PromptHandler& prompts, const Base::Universe& full,
                                          const Base::Universe* next);

    Base::Project& m_project;
    std::vector<Base::UniversePatchable*> m_patchables;
};

/// Unpatches the selected objects.
struct UnpatchOperation {
    static void Run(Base::Project& project);
};

} // namespace Model::Operations
