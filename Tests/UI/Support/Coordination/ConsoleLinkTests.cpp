/*
 * Checks the link between a project and a console session, using a session that records what it is
 * sent. Console input enters through the session's handlers and has been applied once the
 * project's update thread is idle, so the tests wait for that thread before they look at fixtures.
 * Output runs the other way, from the project's selection or a feedback buffer into the recording
 * session. Sessions come and go through the manager, which is flushed before the link is checked.
 */
#include "Model/Base/Document/DocumentPropertiesTrigger.h"
#include "Model/Base/Fixtures/WaterJetFixture.h"
#include "Model/Base/Project/ProjectUpdateThread.h"
#include "Model/Base/Project/UniverseFeedbackBuffer.h"
#include "Model/Base/Scene/Selection/Selection.h"
#include "Tests/Support/Model/LiveInput.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "UI/Support/Coordination/ConsoleLink.h"
#include "UI/Support/Coordination/ProjectCoordinator.h"

#include <gmock/gmock.h>

namespace UI::Support {
namespace {

using Communication::Base::UserSession;
using testing::ElementsAre;
using Identifiers = std::vector<std::uint32_t>;

// Adds up pan and tilt values over the calls but keeps one entry per call for levels and
// selections, so a test can tell one message with two levels from two messages with one.
struct RecordingSession final : UserSession {
    bool SupportsFeedback() const override { return true; }
    void SendPanTiltFeedback(std::span<const PanTilt> values) override { PanTiltCount += values.size(); }
    void SendLevelFeedback(const Uuid& id, std::span<const ChannelLevel> levels) override {
        LevelCounts.emplace_back(id, levels.size());
    }
    void SendSelection(std::span<const std::uint32_t> fixtures) override {
        // Copies the numbers, because a span does not own them and the test reads them after the
        // call has returned.
        Selections.emplace_back(fixtures.begin(), fixtures.end());
    }

    std::size_t PanTiltCount = 0;
    std::vector<std::pair<Uuid, std::size_t>> LevelCounts;
    std::vector<Identifiers> Selections;
};

class ConsoleLinkTest : protected Tests::LiveInput, public Tests::ProjectTest, protected ConsoleLinkHandler {
protected:
    ConsoleLinkTest() {
        // The handler goes in before the session, so that gaining the first session already counts
        // as a change.
        link->AddHandler(this);
        manager.AddUserSession(session);
        manager.Flush();
    }

    Model::Base::Fixture& AddFixture(std::uint32_t identifier) {
        auto fixture = std::make_unique<Model::Base::WaterJetFixture>(&project);
        // The number is set before the project takes ownership, so the fixture enters the project
        // with its number in place.
        fixture->ConsoleIdentifier.Set(identifier, false);
        return static_cast<Model::Base::Fixture&>(project.Selectables.Add(std::move(fixture)));
    }

    void HandleConsoleLinkChanged() override { ++changes; }

    std::atomic<int> changes = 0;
    Communication::Base::Manager& manager = *Model::GetServices().CommunicationManager;
    ProjectCoordinator coordinator;
    Ref<RecordingSession> session = MakeRef<RecordingSession>();
    // Declared last because it is built from the manager and the coordinator, and members are
    // initialised in the order of their declaration.
    Ref<ConsoleLink> link = ConsoleLink::Create(manager, project, coordinator);
};

TEST_F(ConsoleLinkTest, FollowsTheOldestSession) {
    const auto second = MakeRef<RecordingSession>();
    manager.AddUserSession(second);
    manager.Flush();
    EXPECT_EQ(link->GetSessionId(), session->GetId());

    manager.RemoveUserSession(session.Get());
    manager.Flush();
    EXPECT_EQ(link->GetSessionId(), second->GetId());
    // The test still holds a reference, so the removed session can be asked whether the link took
    // its handler off.
    EXPECT_TRUE(session->Handlers.IsEmpty());

    manager.RemoveUserSession(second.Get());
    manager.Flush();
    EXPECT_FALSE(link->AcceptsFeedback() || link->RefusesFeedback());
    // The three changes are gaining the first session, passing to the second and losing that one.
    // Adding the second beside the first does not count.
    EXPECT_EQ(changes, 3);
}

/// Notes, each time the selection changes, whether the project then says that it came from outside.
struct SelectionWatcher final : Model::Base::DocumentTriggerHandler {
    explicit SelectionWatcher(Model::Base::Project& watched) : project(watched) { trigger->AddNode(project); }
    // Takes the trigger off the project while the members still exist, so that it cannot fire into
    // a half destroyed watcher.
    ~SelectionWatcher() { trigger->RemoveAllNodes(); }

    void Fire(const Model::Base::DocumentTrigger&, bool) override { seen.push_back(project.HasExternalSelection); }

    Model::Base::Project& project;
    Ref<Model::Base::DocumentPropertiesTrigger> trigger = MakeRef<Model::Base::DocumentPropertiesTrigger>(
        *this, std::vector<Model::Base::DocumentPropertiesTrigger::Row>{
                   {Model::Base::DocumentPropertiesTrigger::AnyKind, Model::Base::Selectable::SelectedId}});
    std::vector<bool> seen;
};

TEST_F(ConsoleLinkTest, AViewSeesAConsoleSelectionOnlyAsOneThatCameFromOutside) {
    Model::Base::Fixture& seven = AddFixture(7);
    AddFixture(9);
    Model::Base::Selection::Select(seven, true);
    SelectionWatcher watcher(project);

    session->Handlers.Notify(&UserSession::Handler::HandleFixtureSelection, Identifiers{9, 7});
    project.GetUpdateThread().WaitUntilIdle();
    // A single true means that the flag was already set when the trigger fired. Setting it after
    // the selection would record false here.
    EXPECT_THAT(watcher.seen, ElementsAre(true));
}

TEST_F(ConsoleLinkTest, SelectionsGoBothWaysWithoutAnEcho) {
    Model::Base::Fixture& seven = AddFixture(7);
    Model::Base::Fixture& nine = AddFixture(9);
    const std::uint32_t edits = UndoCount();

    // No fixture has the number 1, so it must be passed over without spoiling the selection of 9.
    session->Handlers.Notify(&UserSession::Handler::HandleFixtureSelection, Identifiers{9, 1});
    session->Handlers.Notify(&UserSession::Handler::HandleFixtureStatus, 7, false, true);
    project.GetUpdateThread().WaitUntilIdle();
    EXPECT_TRUE(nine.Selected.Get() && !seven.Selected.Get() && project.HasExternalSelection);
    EXPECT_TRUE(seven.ConsoleStatus2.Get() && !seven.ConsoleStatus1.Get());
    EXPECT_EQ(UndoCount(), edits);

    Model::Base::Selection::Select(seven, true);
    project.GetUpdateThread().WaitUntilIdle();
    // One entry shows that the console's own selection was not sent back to it. The numbers follow
    // the order of selecting, 9 before 7, not their size.
    EXPECT_THAT(session->Selections, ElementsAre(Identifiers{9, 7}));
}

TEST_F(ConsoleLinkTest, FeedbackGoesOutOnceForEachLinkedUniverse) {
    const Model::Base::Universe& linked = Tests::AddUniverse(project, 1);
    const Model::Base::Universe& unlinked = Tests::AddUniverse(project, 2);
    Publish(0);

    Model::Base::UniverseFeedbackBuffer feedback;
    feedback.SetDmxLevel(&linked, 3, 10);
    feedback.SetDmxLevel(&unlinked, 3, 20);
    feedback.SetDmxLevel(&linked, 4, 30);
    feedback.PanTilts.push_back({1, 2, 3});
    link->SendUniverseFeedback(feedback);
    // The two levels of the linked universe leave as one message, and the level of the other
    // universe is dropped.
    EXPECT_THAT(session->LevelCounts, ElementsAre(std::pair(linked.GetExternalUniverse(), 2)));
    EXPECT_EQ(session->PanTiltCount, 1u);
}

} // namespace
} // namespace UI::Support
