/*
 * Links the project to the first session that the manager lists. What the console sends arrives in
 * the session callbacks, which post jobs to the project's update thread. In the other direction, a
 * change of a fixture's selected state fires the trigger, which posts a report, while levels go
 * out directly through `SendUniverseFeedback`. `HasExternalSelection` keeps a selection that came
 * from the console from being sent back. `m_session` is shared between threads, so methods take
 * their own reference through `GetSession` and work on that.
 */
#include "UI/Support/Coordination/ConsoleLink.h"

#include "Model/Base/Document/DocumentPropertiesTrigger.h"
#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectUpdateThread.h"
#include "Model/Base/Project/Universe.h"
#include "Model/Base/Project/UniverseFeedbackBuffer.h"
#include "Model/Base/Scene/Selection/Selection.h"
#include "UI/Support/Coordination/ProjectCoordinator.h"

#include <map>

namespace UI::Support {
namespace {

using Communication::Base::UserSession;
using Model::Base::DocumentPropertiesTrigger;
using Model::Base::Fixture;

/// The fixtures that the console knows.
std::vector<Fixture*> FindConsoleFixtures(const Model::Base::Project& project) {
    std::vector<Fixture*> fixtures;
    Model::Base::FunctionVisitor<Fixture> visitor([&](Fixture& fixture) {
        if (fixture.ConsoleIdentifier.Get() != Fixture::NoConsoleIdentifier)
            fixtures.push_back(&fixture);
    });
    project.Accept(visitor, true);
    return fixtures;
}

} // namespace

Ref<ConsoleLink> ConsoleLink::Create(Communication::Base::Manager& manager, Model::Base::Project& project,
                                     ProjectCoordinator& coordinator) {
    return MakeRef<ConsoleLink>(manager, project, coordinator);
}

ConsoleLink::ConsoleLink(Communication::Base::Manager& manager, Model::Base::Project& project,
                         ProjectCoordinator& coordinator)
    : m_manager(manager),
      m_project(project),
      m_coordinator(coordinator),
      m_selectionTrigger(MakeRef<DocumentPropertiesTrigger>(
          static_cast<DocumentTriggerHandler&>(*this),
          std::vector<DocumentPropertiesTrigger::Row>{{DocumentPropertiesTrigger::AnyKind, Fixture::SelectedId}})) {
    m_selectionTrigger->AddNode(project);
    m_coordinator.Handlers.Add(this);

    // From here on only the manager's thread changes the session. The announcement covers one that came in between.
    HandleUserSessionsChanged();
    m_manager.AddHandler(this);
    m_manager.NotifyUserSessionsChanged();
}

// The sources of callbacks are detached first and the posted jobs cancelled last, because a
// callback could still post a job that captures `this`. Once the manager's handler is gone,
// nothing replaces `m_session`, so it is read here without the lock.
ConsoleLink::~ConsoleLink() {
    m_manager.RemoveHandler(this);
    m_coordinator.Handlers.Remove(this);
    if (m_session)
        m_session->Handlers.Remove(this);
    m_selectionTrigger->RemoveAllNodes();
    m_project.GetUpdateThread().Cancel(this);
}

// Returns a counted reference, so the session stays alive for the caller even if the link switches
// to another one meanwhile.
Ref<UserSession> ConsoleLink::GetSession() const {
    const std::scoped_lock lock(m_lock);
    return m_session;
}

Uuid ConsoleLink::GetSessionId() const {
    // Fetched once and then tested, since a second call could already return null.
    const Ref<UserSession> session = GetSession();
    return session ? session->GetId() : Uuid();
}

bool ConsoleLink::AcceptsFeedback() const {
    const Ref<UserSession> session = GetSession();
    return session && session->SupportsFeedback();
}

bool ConsoleLink::RefusesFeedback() const {
    const Ref<UserSession> session = GetSession();
    return session && !session->SupportsFeedback();
}

void ConsoleLink::SendUniverseFeedback(const Model::Base::UniverseFeedbackBuffer& feedback) const {
    const Ref<UserSession> session = GetSession();
    if (!session)
        return;

    // Pan and tilt need nothing from the project, so they go out before the read lock is taken.
    std::vector<UserSession::PanTilt> panTilts;
    for (const auto& [channel, pan, tilt] : feedback.PanTilts)
        panTilts.push_back({channel, pan, tilt});
    if (!panTilts.empty())
        session->SendPanTiltFeedback(panTilts);

    // Grouped so that each universe gets a single message. The pointers serve only as keys here:
    // the loop below walks the project's own universes and looks them up, so levels of a universe
    // that is no longer in the project are dropped.
    std::map<const Model::Base::Universe*, std::vector<UserSession::ChannelLevel>> levels;
    for (const auto& [universe, channel, level] : feedback.GetDmxLevels())
        levels[universe].push_back({channel, level});

    const Model::Base::ReadGuard guard(m_project);
    for (const Model::Base::Universe& universe : m_project.Universes) {
        if (const auto found = levels.find(&universe); found != levels.end() && universe.IsLinked())
            session->SendLevelFeedback(universe.GetExternalUniverse(), found->second);
    }
}

void ConsoleLink::HandleUserSessionsChanged() {
    const std::vector<Ref<UserSession>> sessions = m_manager.GetUserSessions();
    const Ref<UserSession> next = sessions.empty() ? nullptr : sessions.front();
    const Ref<UserSession> previous = GetSession();
    // An unchanged session ends here, which makes repeated announcements harmless, such as the one
    // that the constructor asks for.
    if (next == previous)
        return;

    if (previous)
        previous->Handlers.Remove(this);
    {
        // Held for the assignment alone. The handlers notified below may call `GetSession`, which
        // would deadlock if this thread still held the mutex.
        const std::scoped_lock lock(m_lock);
        m_session = next;
    }
    if (next)
        next->Handlers.Add(this);
    m_handlers.Notify(&ConsoleLinkHandler::HandleConsoleLinkChanged);
}

void ConsoleLink::HandleFixtureSelection(std::span<const std::uint32_t> fixtures) {
    // The job runs after this call has returned, when the caller's span may be gone, so it carries
    // its own copy.
    m_project.GetUpdateThread().Post(
        this, [this, copy = std::vector(fixtures.begin(), fixtures.end())] { ApplySelection(copy); });
}

void ConsoleLink::HandleFixtureStatus(std::uint32_t identifier, bool first, bool second) {
    m_project.GetUpdateThread().Post(this, [=, this] {
        // Goes through all fixtures without stopping at a match, as several may carry the same
        // identifier.
        for (Fixture* fixture : FindConsoleFixtures(m_project)) {
            if (fixture->ConsoleIdentifier.Get() == identifier) {
                fixture->ConsoleStatus1.Set(first, Model::Base::WithoutUndo);
                fixture->ConsoleStatus2.Set(second, Model::Base::WithoutUndo);
            }
        }
    });
}

void ConsoleLink::Fire(const Model::Base::DocumentTrigger&, bool) {
    // Only the first change of a burst posts a job; the others find the flag already set. The
    // session is tested first, because otherwise the flag would be set with no job to clear it,
    // and no report would ever follow.
    if (GetSession() && !m_isReportPending.exchange(true))
        m_project.GetUpdateThread().Post(this, [this] { ReportSelection(); });
}

void ConsoleLink::ApplySelection(std::span<const std::uint32_t> identifiers) {
    // A multimap, because fixtures may share an identifier. If two of them hold 5, both are
    // selected; an identifier that no fixture holds selects nothing.
    std::multimap<std::uint32_t, Fixture*> fixtures;
    for (Fixture* fixture : FindConsoleFixtures(m_project))
        fixtures.emplace(fixture->ConsoleIdentifier.Get(), fixture);

    Model::Base::Selection::Clear(m_project);
    for (const std::uint32_t identifier : identifiers) {
        for (auto [match, end] = fixtures.equal_range(identifier); match != end; ++match)
            Model::Base::Selection::Select(*match->second, true);
    }
    // The calls above can fire the trigger, but its report is a job on this same thread and so
    // runs later, when it finds the flag set and sends nothing.
    m_project.HasExternalSelection = true;
}

void ConsoleLink::ReportSelection() {
    // Cleared before the selection is read, so that a change during the report posts another one
    // and is not lost.
    m_isReportPending = false;
    const Ref<UserSession> session = GetSession();
    // The console's own selection is not sent back to it.
    if (!session || m_project.HasExternalSelection)
        return;

    std::vector<Fixture*> fixtures = FindConsoleFixtures(m_project);
    std::erase_if(fixtures, [](const Fixture* fixture) { return !fixture->Selected.Get(); });
    // Puts the fixtures in the order of their selection stamps, which is the order the console
    // receives.
    std::ranges::sort(fixtures, {}, &Fixture::GetSelectionStamp);

    std::vector<std::uint32_t> identifiers;
    for (const Fixture* fixture : fixtures)
        identifiers.push_back(fixture->ConsoleIdentifier.Get());
    // An empty list is sent too, and so the console learns that nothing is selected any more.
    session->SendSelection(identifiers);
}

} // namespace UI::Support
