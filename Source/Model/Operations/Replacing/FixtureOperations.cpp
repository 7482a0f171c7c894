/*
 * Edits fixtures of a project, each operation being one EditEach walk with a small change per
 * fixture. Aiming and removing frames follow the selection, while adding, replacing and setting
 * symbols follow the highlight. Filters, gobos and frame lists are cloned for each place they go
 * to, so fixtures do not share one.
 */
#include "Model/Operations/Replacing/FixtureOperations.h"

#include "Model/Base/Fixtures/Filter.h"
#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Fixtures/Gobo.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Lighting/LightingFixtureWheel.h"
#include "Model/Plots/PlotSymbol.h"

namespace Model::Operations {

void FocusOperation::Run(Base::Project& project, const Vector3f& point, Base::UniverseFeedbackBuffer* feedback,
                         bool undoable) {
    EditEach<Base::LightingFixture>(project, FilterModes::Selected,
                                    [&](Base::LightingFixture& fixture) { fixture.AimAt(point, feedback, undoable); });
}

void AddFilterOperation::Run(Base::Project& project, const Base::Filter& filter) {
    EditEach<Base::LightingFixture>(project, FilterModes::Highlighted, [&](Base::LightingFixture& fixture) {
        // The flag alone is not enough, since SlotFrames may be null; such a fixture is passed
        // over.
        if (fixture.HasFilterSlot && fixture.SlotFrames)
            fixture.SlotFrames->Frames.Add(std::make_unique<Base::FrameList::Frame>(&project, filter.Clone(&project)));
    });
}

void AddGoboOperation::Run(Base::Project& project, const Base::Gobo& gobo) {
    EditEach<Base::LightingFixture>(project, FilterModes::Highlighted, [&](Base::LightingFixture& fixture) {
        if (fixture.HasGoboSlot && fixture.SlotFrames)
            fixture.SlotFrames->Frames.Add(
                std::make_unique<Base::FrameList::Frame>(&project, nullptr, gobo.Clone(&project)));
    });
}

void ReplaceFrameListOperation::Run(Base::Project& project, const Base::FrameList& frames) {
    EditEach<Base::LightingFixture>(project, FilterModes::Highlighted, [&](Base::LightingFixture& fixture) {
        for (Base::LightingFixtureWheel& wheel : fixture.Wheels) {
            // Lists are matched by origin, not by pointer. A fixture with two matching wheels gets
            // two separate clones.
            if (wheel.FrameList && wheel.FrameList->OriginalIdentifier == frames.OriginalIdentifier)
                wheel.FrameList.Set(frames.Clone(&project), Base::WithUndo);
        }
    });
}

void SetPlotSymbolOperation::Run(Base::Project& project, const Ref<Plots::PlotSymbol>& symbol) {
    EditEach<Base::Fixture>(project, FilterModes::Highlighted,
                            [&](Base::Fixture& fixture) { fixture.PlotSymbol.Set(symbol, Base::WithUndo); });
}

void RemoveSlotFramesOperation::Run(Base::Project& project, Frames which, bool undoable) {
    EditEach<Base::LightingFixture>(project, FilterModes::Selected, [&](Base::LightingFixture& fixture) {
        // This ends the work on one fixture only; the walk goes on to the next.
        if (!fixture.SlotFrames)
            return;
        auto& frames = fixture.SlotFrames->Frames;
        // Runs backwards because a removal shifts the later frames down: going forwards, removing
        // index 1 would skip the frame that was at 2. Testing before the decrement also keeps the
        // unsigned index from wrapping on an empty list.
        for (std::size_t index = frames.GetCount(); index-- > 0;) {
            Base::FrameList::Frame& frame = *frames.GetAt(index);
            // A frame that holds both a filter and a gobo is removed by either choice.
            if (which == Frames::Filters ? !frame.Filter : !frame.Gobo)
                continue;
            if (undoable)
                frames.Remove(frame);
            else
                frames.RemoveWithoutUndo(frame);
        }
    });
}

} // namespace Model::Operations
