#pragma once

#include "Communication/Base/Manager.h"
#include "Communication/Base/UserSession.h"
#include "Model/Base/Document/DocumentTrigger.h"
#include "UI/Support/Coordination/ConsoleLinkHandler.h"
#include "UI/Support/Coordination/ProjectCoordinatorHandler.h"

namespace Model::Base {
class Project;
class UniverseFeedbackBuffer;
} // namespace Model::Base

namespace UI::Support {

class ProjectCoordinator;

/// Ties the project to one console: the oldest of the manager's sessions. The two follow each other's selection, and
/// the console hears of the levels that are set by hand. Any thread may use it.
class ConsoleLink final : public Core::ReferenceCounted,
                          private Communication::Base::Manager::Handler,
                          private Communication::Base::UserSession::Handler,
                          private Model::Base::DocumentTriggerHandler,
                          private ProjectCoordinatorHandler {
public:
    /// All three outlive the link.
    static Ref<ConsoleLink> Create(Communication::Base::Manager& manager, Model::Base::Project& project,
                                   ProjectCoordinator& coordinator);

    /// For `Create`.
    ConsoleLink(Communication::Base::Manager& manager, Model::Base::Project& project, ProjectCoordinator& coordinator);

    /// The caller holds no document lock.
    ~ConsoleLink() override;

    void AddHandler(ConsoleLinkHandler* handler) { m_handlers.Add(handler); }
    void RemoveHandler(const ConsoleLinkHandler* handler) { m_handlers.Remove(handler); }

    /// Null, or nil, while no console is linked.
    Ref<Communication::Base::UserSession> GetSession() const;
    Uuid GetSessionId() const;

    /// Without a session both are false.
    bool AcceptsFeedback() const;
    bool RefusesFeedback() const;

    /// Does nothing without a session, and leaves out universes that follow no live one. Takes the read lock.
    void SendUniverseFeedback(const Model::Base::UniverseFeedbackBuffer& feedback) const;

private:
    void HandleUserSessionsChanged() override;
    void HandleFixtureSelection(std::span<const std::uint32_t> fixtures) override;
    void HandleFixtureStatus(std::uint32_t fixture, bool first, bool second) override;
    void Fire(const Model::Base::DocumentTrigger& trigger, bool fromUndo) override;

    // These run on the project's update thread.
    void ApplySelection(std::span<const std::uint32_t> fixtures);
    void ReportSelection();

    Communication::Base::Manager& m_manager;
    Model::Base::Project& m_project;
    ProjectCoordinator& m_coordinator;
    const Ref<Model::Base::DocumentTrigger> m_selectionTrigger;
    Core::Concurrency::HandlerList<ConsoleLinkHandler> m_handlers;
    std::atomic<bool> m_isReportPending = false;

    mutable std::mutex m_lock; ///< A leaf.
    Ref<Communication::Base::UserSession> m_session;
};

} // namespace UI::Support
