/*
 * Numbers the selected fixtures in one pass, moving to a new channel when enough selection stamps
 * have used the current one.
 */
#include "Model/Operations/Numbering/NumberChannelsOperation.h"

#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Project/Project.h"
#include "Model/Operations/Selecting/SelectionQueries.h"

namespace Model::Operations {

void NumberChannelsOperation::Run(Base::Project& project) {
    const Base::WriteGuard guard(project);
    std::int64_t channel = project.SequentialChannelStart.Get();
    std::int32_t uses = 0;
    const Base::Fixture* previous = nullptr;
    for (Base::Fixture* fixture : GetSelectionFixturesOperation::Run(project)) {
        // Neighbours with the same stamp share a channel and count as one use. With start 1,
        // overlap 2 and gap 0, four different stamps get 1, 1, 2, 2, and the next start is 3.
        if (previous && fixture->GetSelectionStamp() != previous->GetSelectionStamp() &&
            ++uses >= project.SequentialChannelOverlap.Get()) {
            uses = 0;
            channel += std::int64_t{project.SequentialChannelGap.Get()} + 1;
        }
        fixture->Channel.Set(static_cast<std::int32_t>(channel), Base::WithUndo);
        previous = fixture;
    }
    project.SequentialChannelStart.Set(static_cast<std::int32_t>(channel + 1), Base::WithUndo);
}

} // namespace Model::Operations
