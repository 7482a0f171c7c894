/*
 * Exercises the document's tree of nodes: adding, removing, replacing and moving them, and what
 * this does to references, lifetimes and lookups by identifier. Changes go through the node lists
 * and the Child and Target properties, and most tests then step through undo and redo to compare
 * the structure with what it was. Two of them make pseudo-random edits and keep plain vectors
 * beside the lists as the expected result. Removed nodes are still used after removal, which works
 * as long as the undo history keeps them alive.
 */
#include "Tests/Model/Base/Document/SampleDocument.h"

#include <random>

namespace Model::Base {
namespace {

using DocumentStructureTest = DocumentTest;

TEST_F(DocumentStructureTest, RemovingANodeClearsItsReferencesInTheSameEdit) {
    SampleNode& referrer = Add(1);
    SampleNode& target = Add(2);
    Add(3);
    referrer.Target.Set(&target, WithoutUndo);
    document.Nodes.Remove(target);
    // The removal and the clearing of the reference count as one edit, so a single undo brings
    // back both.
    EXPECT_EQ(undo.GetUndoCount(), 1u);

    // The second round checks the state that Redo produced, not the one left by the original
    // removal.
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(referrer.Target.IsSet());
        EXPECT_FALSE(target.IsAttached());
        undo.Undo();
        EXPECT_EQ(referrer.Target.Get(), &target);
        EXPECT_EQ(Numbers(document.Nodes), (std::vector{1, 2, 3}));
        undo.Redo();
    }
}

TEST_F(DocumentStructureTest, ADetachedReferenceKeepsItsTargetUntilThatIsDestroyed) {
    SampleNode& target = Add();
    const auto referrer = Make();
    referrer->Target.Set(&target, WithoutUndo);
    document.Nodes.Remove(target);
    // The referrer was never added to the document, so the removal does not clear its reference.
    EXPECT_EQ(referrer->Target.Get(), &target);
    const WriteGuard guard(document);
    // The history was the last owner of the removed target. Dropping it destroys the node, and
    // that is what clears the reference.
    undo.Clear();
    EXPECT_FALSE(referrer->Target.IsSet());
}

TEST_F(DocumentStructureTest, AnUndoneAdditionLivesUntilItCannotBeRedone) {
    // A weak pointer shows when the node is destroyed without keeping it alive.
    const auto added = document.Nodes.Add(Make()).GetWeakPointer();
    undo.Undo();
    ASSERT_FALSE(added.expired());
    EXPECT_FALSE(added.lock()->IsAttached());
    // A new recorded edit ends the redo history, and with it the last hold on the undone node.
    document.Nodes.Add(Make());
    EXPECT_TRUE(added.expired());
}

TEST_F(DocumentStructureTest, AReplacedChildLivesOnOnlyForUndo) {
    SampleNode& owner = Add();
    owner.Child.Set(Make(1), WithoutUndo);
    const auto first = owner.Child->GetWeakPointer();
    owner.Child.Set(Make(2), WithUndo);
    // The edit that replaced the first child keeps it alive, though it is no longer part of the
    // document.
    EXPECT_FALSE(first.lock()->IsAttached());
    undo.Undo();
    EXPECT_EQ(owner.Child->Number.Get(), 1);
    EXPECT_EQ(owner.Child->GetParent(), &owner);
    EXPECT_EQ(document.FindNode(owner.Child->GetIdentifier()), owner.Child.Get());
    // After the undo the first child belongs to its owner again. Replacing it without undo leaves
    // nothing to hold it, so it is destroyed at once.
    owner.Child.Set(nullptr, WithoutUndo);
    EXPECT_TRUE(first.expired());
}

TEST_F(DocumentStructureTest, AMovedNodeStaysAttachedAndReferredTo) {
    SampleNode& referrer = Add(1);
    SampleNode& moved = Add(2);
    Add(3);
    referrer.Target.Set(&moved, WithoutUndo);
    {
        // The guard makes the added group and both moves one edit, which the single Undo in the
        // loop below relies on.
        const WriteGuard guard(document);
        SampleNode& group = document.Nodes.Add(Make(4));
        document.Nodes.MoveTo(moved, group.Members);
        EXPECT_EQ(moved.FindOutermostAncestor([](auto& node) { return node.GetNodeKind() == SampleNode::Kind; }),
                  &group);
        // Moving a node within its own list puts it at the end. The list goes from 1, 2, 3, 4 to
        // 1, 3, 4 when 2 joins the group, and to 3, 4, 1 here.
        document.Nodes.MoveTo(referrer, document.Nodes);
    }
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Numbers(document.Nodes), (std::vector{3, 4, 1}));
        undo.Undo();
        EXPECT_EQ(Numbers(document.Nodes), (std::vector{1, 2, 3}));
        EXPECT_EQ(moved.GetParent(), &document);
        EXPECT_EQ(referrer.Target.Get(), &moved);
        undo.Redo();
    }
}

TEST_F(DocumentStructureTest, TheMovesOfEachEditAreUndoneAndRedoneInTheirOrder) {
    SampleNode& first = Add(100);
    SampleNode& second = Add(101);
    DocumentNodeList<SampleNode>* lists[] = {&document.Nodes, &first.Members, &second.Members};
    // The expected contents of the three lists, changed by hand along with each move.
    std::vector<std::vector<int>> numbers = {{100, 101}, {}, {}};
    for (int number = 0; number < 12; ++number) {
        Add(number);
        numbers[0].push_back(number);
    }
    // Runs of moves from one list to another, broken by moves elsewhere and within a list.
    std::mt19937 random(3);
    // The fixed seed gives the same moves on each run. The first entry is the state before any
    // edit.
    std::vector<std::vector<std::vector<int>>> states{numbers};
    for (int edit = 0; edit < 40; ++edit) {
        const WriteGuard guard(document);
        const std::size_t runFrom = random() % 3;
        bool recorded = false;
        for (int move = 0, moves = static_cast<int>(random() % 8); move < moves; ++move) {
            // Three times in four a move starts from the list chosen for this edit, and three
            // times in four it goes to the next list round. The other draws may pick any list, the
            // same one included.
            const std::size_t from = random() % 4 == 0 ? random() % 3 : runFrom;
            const std::size_t to = random() % 4 == 0 ? random() % 3 : (from + 1) % 3;
            // The first two nodes of the document are the owners of the other two lists. They are
            // never moved, so neither can end up inside its own members.
            const std::size_t skipped = from == 0 ? 2 : 0;
            // Without this check, a list with nothing to move would lead to a remainder by zero or
            // a wrapped size below.
            if (numbers[from].size() <= skipped)
                continue;
            const std::size_t index = skipped + random() % (numbers[from].size() - skipped);
            lists[from]->MoveTo(*lists[from]->GetAt(index), *lists[to]);
            const int moved = numbers[from][index];
            numbers[from].erase(numbers[from].begin() + static_cast<std::ptrdiff_t>(index));
            numbers[to].push_back(moved);
            recorded = true;
        }
        // An edit without moves leaves nothing in the history. Storing a state for it would break
        // the match of one undo to one state.
        if (recorded)
            states.push_back(numbers);
    }
    const auto state = [&] { return std::vector{Numbers(*lists[0]), Numbers(*lists[1]), Numbers(*lists[2])}; };
    ASSERT_EQ(state(), states.back());
    ASSERT_EQ(undo.GetUndoCount(), states.size() - 1);
    // The last state is the current one, so the first undo must give the one before it. With three
    // states the body sees index 1, then 0.
    for (std::size_t index = states.size() - 1; index-- > 0;) {
        undo.Undo();
        ASSERT_EQ(state(), states[index]);
    }
    for (std::size_t index = 1; index < states.size(); ++index) {
        undo.Redo();
        ASSERT_EQ(state(), states[index]);
    }
}

TEST_F(DocumentStructureTest, UndoingMovesPassesOverANodeThatWasDeletedWithoutUndo) {
    SampleNode& group = Add(10);
    SampleNode* moved[3] = {&Add(1), &Add(2), &Add(3)};
    Add(4);
    {
        const WriteGuard guard(document);
        for (SampleNode* node : moved)
            document.Nodes.MoveTo(*node, group.Members);
    }
    // The history still holds the move of node 2. Undoing must pass over it and still put 1 and 3
    // back in their places between 10 and 4.
    group.Members.RemoveWithoutUndo(*moved[1]);
    undo.Undo();
    EXPECT_EQ(Numbers(document.Nodes), (std::vector{10, 1, 3, 4}));
    EXPECT_TRUE(group.Members.IsEmpty());
    undo.Redo();
    EXPECT_EQ(Numbers(document.Nodes), (std::vector{10, 4}));
    EXPECT_EQ(Numbers(group.Members), (std::vector{1, 3}));
}

TEST_F(DocumentStructureTest, AMovedNodeKeepsItsChildAndFollowsItsTarget) {
    SampleNode& moved = Add(1);
    SampleNode& target = Add(2);
    SampleNode& group = Add(3);
    moved.Child.Set(Make(4), WithoutUndo);
    moved.Target.Set(&target, WithoutUndo);
    // Three moves, there, back and there again, so anything registered twice or lost on the way
    // would show below.
    document.Nodes.MoveTo(moved, group.Members);
    group.Members.MoveTo(moved, document.Nodes);
    document.Nodes.MoveTo(moved, group.Members);
    EXPECT_TRUE(moved.Child->IsAttached());
    EXPECT_EQ(document.FindNode(moved.Child->GetIdentifier()), moved.Child.Get());

    int calls = 0;
    moved.OnTargetChanged = [&] { ++calls; };
    // One change of the target must give one call, however often the referring node has moved.
    target.Number.Set(5, WithoutUndo);
    EXPECT_EQ(calls, 1);
    document.Nodes.Remove(target);
    EXPECT_FALSE(moved.Target.IsSet());
    undo.Undo();
    EXPECT_EQ(moved.Target.Get(), &target);
    // The count goes with this scope, before the document detaches the target and tells the reference.
    moved.OnTargetChanged = nullptr;
}

TEST_F(DocumentStructureTest, AWalkSurvivesRemovals) {
    const struct {
        std::vector<std::size_t> RemovedAtSecond;
        std::vector<int> Visited;
    } cases[] = {{{1}, {0, 1, 2, 3}}, {{3}, {0, 1, 2}}, {{2}, {0, 1, 3}}, {{2, 1}, {0, 1}}};
    for (const auto& [removed, expected] : cases) {
        document.Nodes.Clear();
        for (int number = 0; number < 4; ++number)
            Add(number);
        std::vector<int> visited;
        for (const SampleNode& node : document.Nodes) {
            visited.push_back(node.Number.Get());
            // On the other visits the list of indices is empty, so nothing is removed.
            for (const std::size_t index : visited.size() == 2 ? removed : std::vector<std::size_t>())
                document.Nodes.RemoveWithoutUndo(*document.Nodes.GetAt(index));
        }
        EXPECT_EQ(visited, expected);
    }
}

TEST_F(DocumentStructureTest, RandomEditsAgreeWithAVectorAndUndoToEveryEarlierState) {
    std::mt19937 random(7);
    std::vector<std::vector<int>> states(1);
    for (int edit = 0; edit < 1500; ++edit) {
        std::vector<int> numbers = states.back();
        // In each run of 500 edits the first 300 mostly insert and the last 200 mostly remove, so
        // the list grows long and shrinks again. An empty list always grows, which keeps the index
        // below valid.
        const bool grows = numbers.empty() || random() % 100 < (edit % 500 < 300 ? 75u : 15u);
        // Draws reach past the end and are cut back, so about a third land on the last place. With
        // four nodes the draw is 0 to 6, limited to 4 for an insertion and to 3 for a removal.
        const std::size_t index =
            std::min<std::size_t>(random() % (numbers.size() * 3 / 2 + 1), numbers.size() - !grows);
        if (grows) {
            SampleNode& added = document.Nodes.Insert(index, Make(edit));
            numbers.insert(numbers.begin() + index, edit);
            ASSERT_EQ(document.Nodes.FindByIdentifier(added.GetIdentifier()), &added);
        } else {
            SampleNode& removed = *document.Nodes.GetAt(index);
            document.Nodes.Remove(removed);
            numbers.erase(numbers.begin() + index);
            // The removed node can still be asked for its identifier because the recorded edit
            // keeps it alive.
            ASSERT_EQ(document.Nodes.FindByIdentifier(removed.GetIdentifier()), nullptr);
        }
        ASSERT_EQ(Numbers(document.Nodes), numbers);
        states.push_back(numbers);
    }
    // The newest state is the present one, so it is dropped before the first undo. The last undo
    // must reach the empty list.
    for (states.pop_back(); !states.empty(); states.pop_back()) {
        undo.Undo();
        ASSERT_EQ(Numbers(document.Nodes), states.back());
    }
}

TEST_F(DocumentStructureTest, ALongListFollowsIdentifiersAndFindsTheFirstOfEquals) {
    for (int number = 0; number < 100; ++number)
        Add(number);
    const Uuid shared = Uuid::Create();
    // No node has this identifier yet. The lookup below must see the change even though one was
    // made before it.
    EXPECT_FALSE(document.Nodes.FindByIdentifier(shared));
    // Set out of order on purpose: the match must be the first by position, 20, and not the first
    // or last to be given the identifier.
    for (const std::size_t index : {70, 20, 90})
        document.Nodes.GetAt(index)->SetIdentifier(shared);
    EXPECT_EQ(document.Nodes.FindByIdentifier(shared)->Number.Get(), 20);
}

} // namespace
} // namespace Model::Base
