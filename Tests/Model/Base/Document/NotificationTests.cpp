/*
 * Checks who is told of a change, when, and on what terms a listener can be removed. Listeners are
 * triggers with a handler, references with a callback, and an extension that logs changes. Written
 * changes are queued and reach property triggers after the write ends, while attachments and live
 * calls to NotifyChanged arrive at once, the latter from any thread. Much of the file concerns
 * removal: it has to wait for a call that is still running, and a removed listener must not be
 * called from the queue.
 */
#include "Model/Base/Document/DocumentNodePropertiesTrigger.h"
#include "Model/Base/Document/DocumentPropertiesTrigger.h"
#include "Tests/Model/Base/Document/SampleDocument.h"
#include "Tests/Support/Model/ChangeLog.h"

#include <latch>
#include <new>

namespace Model::Base {
namespace {

// A handler that owns its trigger and records each firing. One constructor watches given
// properties of the node itself; the other watches a property by kind, which also takes in
// descendants and targets.
struct Watcher final : DocumentTriggerHandler {
    Watcher(DocumentNode& node, std::vector<PropertyId> ids)
        : Trigger(MakeRef<DocumentNodePropertiesTrigger>(*this, ids)) {
        Trigger->AddNode(node);
    }
    Watcher(DocumentNode& node, NodeKind kind, PropertyId id)
        : Trigger(MakeRef<DocumentPropertiesTrigger>(*this, std::vector<DocumentPropertiesTrigger::Row>{{kind, id}})) {
        Trigger->AddNode(node);
    }
    // The trigger was given a reference to this handler, so it is taken off its nodes before the
    // members go. It may be null, since a handler can let go of its own trigger.
    ~Watcher() {
        if (Trigger)
            Trigger->RemoveAllNodes();
    }

    void Fire(const DocumentTrigger&, bool fromUndo) override {
        Firings.push_back(fromUndo);
        if (OnFire)
            OnFire();
    }

    Ref<DocumentTrigger> Trigger;
    // One entry for each firing, true when it came from an undo.
    std::vector<bool> Firings;
    std::function<void()> OnFire;
};

class NotificationTest : public DocumentTest {
protected:
    /// Runs `remove` while another thread is inside `callback`, and expects it to wait until that has returned.
    void ExpectWaitsFor(std::function<void()>& callback, const std::function<void()>& remove) {
        std::latch entered(1);
        std::atomic<bool> returned = false;
        // The callback refers to locals of this function, so `remove` must put an end to further
        // calls.
        callback = [&] {
            entered.count_down();
            // Keeps the call running for a while after the removal starts. A removal that did not
            // wait would come back with the flag still false.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            returned = true;
        };
        const std::jthread live([&] { node.NotifyChanged(SampleNode::NumberId, {}); });
        entered.wait();
        remove();
        EXPECT_TRUE(returned);
    }

    SampleNode& node = Add();
};

TEST_F(NotificationTest, ATriggerFiresOnceForAWriteAfterTheLockIsReleased) {
    Watcher watcher(node, {SampleNode::NumberId, SampleNode::TextId});
    // The handler must run after this thread has given up the write.
    watcher.OnFire = [&] { EXPECT_FALSE(document.IsWritingThread()); };
    {
        // Leaving the transaction open holds the firing back beyond the guard, as the empty list
        // below shows.
        const WriteGuard guard(document, BeginMode::Open, EndMode::LeaveOpen);
        node.Number.Set(1, WithUndo);
        node.Text.Set("a", WithUndo);
        node.Number.Set(2, WithUndo);
    }
    EXPECT_TRUE(watcher.Firings.empty());
    // This write changes nothing itself; committing the joined transaction releases the one firing
    // for the three earlier changes. The undo then adds a second, marked as such.
    document.BeginWrite(BeginMode::Join);
    document.EndWrite(EndMode::Commit);
    undo.Undo();
    EXPECT_EQ(watcher.Firings, (std::vector{false, true}));
}

TEST_F(NotificationTest, AttachmentsAndLiveChangesFireAtOnce) {
    Watcher attachments(document, DocumentPropertiesTrigger::AnyKind, DocumentNode::AttachmentId);
    Watcher numbers(node, {SampleNode::NumberId});
    // The guard is held until the end of the test, so the firings counted below cannot have waited
    // for its release.
    const WriteGuard guard(document);
    Add();
    std::jthread([&] {
        node.NotifyChanged(SampleNode::NumberId, {});
        // With Fire off the trigger is passed over, so the two calls give one firing.
        node.NotifyChanged(SampleNode::NumberId, {.Fire = false});
    }).join();
    EXPECT_EQ(attachments.Firings.size(), 1u);
    EXPECT_EQ(numbers.Firings.size(), 1u);
}

TEST_F(NotificationTest, OnlyTriggersByKindHearOfDescendantsAndTargets) {
    SampleNode& target = Add();
    node.Target.Set(&target, WithoutUndo);
    node.Child.Set(Make(), WithoutUndo);
    Watcher own(node, {SampleNode::NumberId});
    Watcher byKind(node, SampleNode::Kind, SampleNode::NumberId);
    Watcher byOtherKind(node, Document::Kind, SampleNode::NumberId);
    // The trigger by property fires for the node alone. The one by kind also hears of the child
    // and the target, three in all, and the one for another kind hears nothing.
    for (SampleNode* changed : {&node, node.Child.Get(), &target})
        changed->Number.Set(1, WithoutUndo);
    EXPECT_EQ(own.Firings.size(), 1u);
    EXPECT_EQ(byKind.Firings.size(), 3u);
    EXPECT_EQ(byOtherKind.Firings.size(), 0u);
}

TEST_F(NotificationTest, TheUndoStateIsAnnouncedOnlyWhenItChanges) {
    Watcher watcher(document, {Document::UndoStateId});
    node.Number.Set(1, WithoutUndo);
    node.Number.Set(2, WithUndo);
    undo.Undo();
    // Nothing is left to undo, so the state stays the same and no third firing follows.
    undo.Undo();
    EXPECT_EQ(watcher.Firings, (std::vector{false, true}));
}

TEST_F(NotificationTest, AQueuedTriggerThatIsRemovedOrLosesItsNodeDoesNotFire) {
    SampleNode& doomed = Add();
    Watcher removed(node, {SampleNode::NumberId});
    Watcher remover(node, {SampleNode::NumberId});
    Watcher removedByHandler(node, {SampleNode::NumberId});
    Watcher orphan(doomed, {SampleNode::NumberId});
    // The remover was attached before the trigger it removes and must fire first. The other is
    // already queued by then and must still be dropped.
    remover.OnFire = [&] { removedByHandler.Trigger->RemoveNode(node); };
    {
        const WriteGuard guard(document);
        node.Number.Set(1, WithoutUndo);
        doomed.Number.Set(1, WithoutUndo);
        removed.Trigger->RemoveNode(node);
        // Deleting the node while the write is open leaves its queued trigger with nothing to fire
        // for.
        document.Nodes.RemoveWithoutUndo(doomed);
    }
    EXPECT_EQ(remover.Firings.size(), 1u);
    EXPECT_TRUE(removed.Firings.empty() && removedByHandler.Firings.empty() && orphan.Firings.empty());
}

TEST_F(NotificationTest, AHandlerMayWriteOrFreeItsOwnTrigger) {
    Watcher writer(node, {SampleNode::NumberId});
    // The handler writes a property it does not watch, so it does not set itself off again.
    writer.OnFire = [&] { node.Text.Set("a", WithoutUndo); };
    node.Number.Set(1, WithoutUndo);
    EXPECT_EQ(writer.Firings.size(), 1u);

    Watcher leaver(node, {DocumentNode::AttachmentId});
    Watcher next(node, {DocumentNode::AttachmentId});
    // The handler frees its trigger while being called by it. The firing must survive this and go
    // on to the next trigger.
    leaver.OnFire = [&] {
        leaver.Trigger->RemoveNode(node);
        leaver.Trigger = nullptr;
    };
    document.Nodes.Remove(node);
    EXPECT_EQ(next.Firings.size(), 1u);
}

TEST_F(NotificationTest, AReferenceThatAnotherRetargetsIsNotCalled) {
    SampleNode& first = Add();
    SampleNode& second = Add();
    first.Target.Set(&node, WithoutUndo);
    second.Target.Set(&node, WithoutUndo);
    // The first reference is called before the second and takes it off the node, so a call to the
    // second would be one to a reference that has already left.
    first.OnTargetChanged = [&] { second.Target.Set(nullptr, WithoutUndo); };
    second.OnTargetChanged = [] { FAIL(); };
    node.Number.Set(1, WithoutUndo);
    first.OnTargetChanged = nullptr;
}

TEST_F(NotificationTest, DetachingAReferenceWaitsForALiveCallAndEndsThem) {
    SampleNode& referrer = Add();
    referrer.Target.Set(&node, WithoutUndo);
    ExpectWaitsFor(referrer.OnTargetChanged, [&] { document.Nodes.Remove(referrer); });

    int calls = 0;
    referrer.OnTargetChanged = [&] { ++calls; };
    // Once detached, the reference no longer hears live notifications, but a written change to its
    // target still reaches it.
    node.NotifyChanged(SampleNode::NumberId, {});
    EXPECT_EQ(calls, 0);
    node.Number.Set(1, WithoutUndo);
    EXPECT_EQ(calls, 1);
    referrer.OnTargetChanged = nullptr;
}

TEST_F(NotificationTest, ACallThatThrowsHasEndedForARemovalOnThisThreadOrAnother) {
    SampleNode& referrer = Add();
    referrer.Target.Set(&node, WithoutUndo);
    referrer.OnTargetChanged = [] { throw std::bad_alloc(); };
    // The exception passes through to the notifying thread. The call must still count as ended, or
    // the removal below would wait for it in vain.
    EXPECT_THROW(node.NotifyChanged(SampleNode::NumberId, {}), std::bad_alloc);

    std::latch entered(1);
    referrer.OnTargetChanged = [&] {
        entered.count_down();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        throw std::bad_alloc();
    };
    {
        // The exception is caught inside the thread, since one that left the thread's function
        // would end the program.
        const std::jthread live([&] { EXPECT_THROW(node.NotifyChanged(SampleNode::NumberId, {}), std::bad_alloc); });
        entered.wait();
        document.Nodes.Remove(referrer);
    }
    int calls = 0;
    referrer.OnTargetChanged = [&] { ++calls; };
    node.NotifyChanged(SampleNode::NumberId, {});
    EXPECT_EQ(calls, 0);
    referrer.OnTargetChanged = nullptr;
}

TEST_F(NotificationTest, RemovingATriggerWaitsForItsHandler) {
    Watcher watcher(node, {SampleNode::NumberId});
    // The handler runs from a live notification on the other thread, so removal has to wait for
    // handlers just as it does for reference callbacks.
    ExpectWaitsFor(watcher.OnFire, [&] { watcher.Trigger->RemoveNode(node); });
}

TEST_F(NotificationTest, AnExtensionHearsOfTheSubtreeUntilItsNodeIsDetached) {
    Tests::ChangeLog log(node);
    node.Child.Set(Make(), WithoutUndo);
    node.Child->Number.Set(1, WithoutUndo);
    document.Nodes.Remove(node);
    // The undo attaches the node again but does not bring the log back, so the change after it
    // adds nothing to the expected list.
    undo.Undo();
    node.Number.Set(1, WithoutUndo);
    EXPECT_EQ(log.Take(), (std::vector{DocumentNode::AttachmentId, SampleNode::ChildId, SampleNode::NumberId}));
}

} // namespace
} // namespace Model::Base
