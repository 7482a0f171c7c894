/*
 * Keeps a pane of wells in step with the project by noting changes first and acting on them once a
 * frame. Document triggers, the console link and playback only set atomic flags; Synchronize then
 * takes the flags on the view's thread and either groups the selection again or updates the wells.
 * New levels set no flag and are found by comparing the project's tick stamp. While the pane is
 * hidden the flags stay set, so opening it catches up at once.
 */
#include "UI/Support/ControlPane/ControlPane.h"

#include "Model/Base/Document/DocumentPropertiesTrigger.h"
#include "Model/Base/Fixtures/FrameList.h"
#include "Model/Base/Fixtures/Gobo.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/UniverseFeedbackBuffer.h"
#include "Model/Base/Scene/Motion/MotionFixture.h"
#include "Platform/System/Clock.h"
#include "UI/Support/ControlPane/FixtureFeaturesCache.h"
#include "UI/Support/ControlPane/PaneWindow.h"
#include "UI/Support/ControlPane/Style.h"
#include "UI/Support/Coordination/ConsoleLink.h"
#include "UI/Support/Widgets/GxUiSpace.h"

namespace UI::Support {

namespace {

// What the pane leaves free for the navigator, in 96-dpi units.
constexpr int ClearanceAbove = 80;
constexpr int ClearanceRight = 150;

Ref<Model::Base::DocumentTrigger> Watch(Model::Base::DocumentTriggerHandler& handler,
                                        std::initializer_list<Model::Base::PropertyId> ids) {
    using Trigger = Model::Base::DocumentPropertiesTrigger;
    std::vector<Trigger::Row> rows;
    for (const Model::Base::PropertyId id : ids)
        rows.push_back({Trigger::AnyKind, id});
    return MakeRef<Trigger>(handler, std::move(rows));
}

/// What decides the fixture windows and their wells.
Ref<Model::Base::DocumentTrigger> WatchGrouping(Model::Base::DocumentTriggerHandler& handler) {
    using namespace Model::Base;
    return Watch(handler,
                 {Selectable::SelectedId, FixtureController::ActiveModeId, LightingFixtureWheel::FrameListId,
                  FrameList::FramesId, LightingFixture::InternalAccessoryId, LightingFixture::ExternalAccessoryId});
}

/// What the wells show beside the levels.
Ref<Model::Base::DocumentTrigger> WatchDefinitions(Model::Base::DocumentTriggerHandler& handler) {
    using namespace Model::Base;
    return Watch(handler,
                 {Fixture::ChannelId, FixtureController::PatchId, LightingFixtureLightSource::ActiveOpticsId,
                  FrameList::NameId, FrameList::Frame::FilterId, FrameList::Frame::GoboId, Gobo::ImageId,
                  LightingFixture::LimitPanStartId, LightingFixture::LimitPanEndId, LightingFixture::LimitTiltStartId,
                  LightingFixture::LimitTiltEndId, MotionFixture::XRangeId, MotionFixture::YRangeId,
                  MotionFixture::ZRangeId, MotionFixture::AlphaOriginId, MotionFixture::AlphaRangeId});
}

} // namespace

ControlPane::ControlPane(GxUiSpace& space, Model::Base::Project& project, ConsoleLink* consoleLink)
    : m_project(project),
      m_consoleLink(consoleLink),
      m_rebuildTrigger(WatchGrouping(*this)),
      m_updateTrigger(WatchDefinitions(*this)),
      m_style(std::make_unique<Style>()),
      m_featuresCache(std::make_unique<FixtureFeaturesCache>()),
      m_window(std::make_unique<PaneWindow>(space, *this)) {
    // The triggers get their nodes only here, when the window exists, so no project change can
    // fire them into a half-built pane.
    m_window->Visible = false;
    m_rebuildTrigger->AddNode(project);
    m_updateTrigger->AddNode(project);
    if (m_consoleLink)
        m_consoleLink->AddHandler(this);
}

// Unhooks the sources before the members go, since the triggers and the link have this pane as
// their handler.
ControlPane::~ControlPane() {
    if (m_consoleLink)
        m_consoleLink->RemoveHandler(this);
    m_rebuildTrigger->RemoveAllNodes();
    m_updateTrigger->RemoveAllNodes();
}

bool ControlPane::IsShown() const {
    return m_window->Visible;
}

void ControlPane::SetShown(bool shown) {
    // Taken before Visible changes, so that showing an open pane again does not scroll it back to
    // the start.
    const bool opens = shown && !IsShown();
    m_window->Visible = shown;
    // Visible has to be set by now, because Synchronize does nothing for a hidden pane.
    if (shown) {
        m_window->SetExpanded(true);
        Synchronize();
    }
    if (opens)
        m_window->ScrollToStart();
}

void ControlPane::SetViewSize(Vector2i size) {
    const GxUiSpace& space = m_window->GetSpace();
    m_window->SetBounds({0, space.ToPixels(ClearanceAbove), size.x - space.ToPixels(ClearanceRight) - 1, size.y - 1});
}

void ControlPane::SetPlayback(bool playing) {
    // Stored ahead of the flag, so a Synchronize that takes the flag already finds the new state.
    m_isPlayback = playing;
    m_isUpdateDue = true;
}

bool ControlPane::Synchronize() {
    if (!IsShown())
        return false;

    const bool levelsChanged = TakeLevelChange();
    // Each flag is cleared before the work, so a request that arrives during it stays for the next
    // frame. When both are due, only the rebuild runs.
    const bool isRebuildDue = m_isRebuildDue.exchange(false);
    const bool isUpdateDue = m_isUpdateDue.exchange(false);
    if (levelsChanged)
        m_window->RequestRefresh();
    if (isRebuildDue)
        m_window->UpdateFromSelection();
    else if (isUpdateDue)
        m_window->UpdateWells();
    // RefreshWells stands first because it has to run even when a flag alone would make the result
    // true.
    return m_window->RefreshWells() || isRebuildDue || isUpdateDue;
}

bool ControlPane::TakeLevelChange() {
    const std::uint32_t now = Platform::Clock::TickCount();
    const std::uint32_t tick = m_project.LastLiveLevelTick;
    // An empty optional differs from every stamp. A stamp of 5000 seen at tick 5000 is therefore
    // reported again by a call at 5016, which remembers it; the call after that returns false.
    const bool changed = m_seenLevelTick != tick;

    // More levels may arrive within this millisecond, and would leave the stamp as it is.
    m_seenLevelTick = tick == now ? std::nullopt : std::optional(tick);
    return changed;
}

void ControlPane::Fire(const Model::Base::DocumentTrigger& trigger, bool) {
    (&trigger == m_rebuildTrigger.Get() ? m_isRebuildDue : m_isUpdateDue) = true;
}

} // namespace UI::Support
