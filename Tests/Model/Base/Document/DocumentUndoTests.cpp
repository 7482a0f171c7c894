/*
 * Tests how writes become entries in the undo history: what is grouped into one edit, what ends
 * the redo history, and how a transaction can be left open, joined, committed or rolled back. Most
 * tests write numbers to one node and then undo everything, comparing the values passed on the
 * way. A missing, extra or wrongly merged edit thus shows up as a different sequence.
 */
#include "Tests/Model/Base/Document/SampleDocument.h"

namespace Model::Base {
namespace {

class DocumentUndoTest : public DocumentTest {
protected:
    void Write(BeginMode begin, int number, EndMode end) {
        // The end mode takes effect when the guard goes out of scope, after the number has been
        // set.
        const WriteGuard guard(document, begin, end);
        node.Number.Set(number, WithUndo);
    }

    /// The number now and after each undo.
    std::vector<int> Unwind() {
        std::vector<int> numbers{node.Number.Get()};
        // This empties the undo history and returns the node to its first recorded value, so a
        // test can call it in a loop and start each round afresh.
        while (undo.GetUndoCount() > 0) {
            undo.Undo();
            numbers.push_back(node.Number.Get());
        }
        return numbers;
    }

    // Adding the node leaves no edit behind; otherwise each unwound sequence would have one more
    // entry.
    SampleNode& node = Add();
};

TEST_F(DocumentUndoTest, TheSettersOfOneWriteAreOneEdit) {
    {
        const WriteGuard guard(document);
        node.Number.Set(1, WithUndo);
        node.Text.Set("a", WithUndo);
        node.Number.Set(2, WithUndo);
    }
    EXPECT_EQ(undo.GetUndoCount(), 1u);
    undo.Undo();
    EXPECT_EQ(node.Number.Get(), 0);
    EXPECT_EQ(node.Text.Get(), "");
    undo.Redo();
    EXPECT_EQ(node.Number.Get(), 2);
    EXPECT_EQ(node.Text.Get(), "a");
}

TEST_F(DocumentUndoTest, OnlyARecordedEditEndsTheRedoHistory) {
    node.Number.Set(1, WithUndo);
    undo.Undo();
    node.Text.Set("a", WithoutUndo);
    EXPECT_EQ(undo.GetRedoCount(), 1u);
    // The number is 0 already after the undo, yet setting it again is recorded and ends the redo
    // history.
    node.Number.Set(0, WithUndo);
    EXPECT_EQ(undo.GetRedoCount(), 0u);
    EXPECT_EQ(undo.GetUndoCount(), 1u);
}

TEST_F(DocumentUndoTest, ADragSpansWritesAndTakesInThoseOfOtherThreads) {
    for (const EndMode end : {EndMode::Rollback, EndMode::Commit}) {
        Write(BeginMode::Open, 1, EndMode::LeaveOpen);
        // The transaction outlives the guard that opened it, so this setter on another thread
        // becomes part of it.
        std::jthread([&] { node.Number.Set(2, WithUndo); }).join();
        EXPECT_TRUE(document.IsInTransaction());
        Write(BeginMode::Join, 3, end);
        // A commit leaves one edit from 0 to 3; a rollback returns to 0 and leaves none.
        EXPECT_EQ(Unwind(), (end == EndMode::Commit ? std::vector{3, 0} : std::vector{0}));
    }
}

TEST_F(DocumentUndoTest, StepsOutsideATransactionAreEditsOfTheirOwn) {
    {
        const WriteGuard guard(document, BeginMode::None, EndMode::Commit);
        node.Number.Set(1, WithUndo);
        node.Number.Set(2, WithUndo);
    }
    EXPECT_EQ(Unwind(), (std::vector{2, 1, 0}));
}

TEST_F(DocumentUndoTest, ReopeningMergesIntoTheLastEditAlsoAfterAnUndo) {
    for (const int number : {1, 2, 3})
        node.Number.Set(number, WithUndo);
    undo.Undo();
    // After the undo the last edit is the one from 1 to 2. Joining it turns it into an edit from 1
    // to 4, so 2 and 3 no longer appear.
    Write(BeginMode::Join, 4, EndMode::Commit);
    node.Number.Set(5, WithUndo);
    EXPECT_EQ(Unwind(), (std::vector{5, 4, 1, 0}));
}

TEST_F(DocumentUndoTest, AReopeningThatRecordsNothingLeavesTheHistoryAsItWas) {
    for (const EndMode end : {EndMode::Commit, EndMode::Rollback}) {
        node.Number.Set(1, WithUndo);
        node.Text.Set("a", WithoutUndo);
        document.BeginWrite(BeginMode::Join);
        // Nothing was recorded since the join, so even a rollback must leave the earlier edit from
        // 0 to 1 in place.
        document.EndWrite(end);
        node.Number.Set(2, WithUndo);
        EXPECT_EQ(Unwind(), (std::vector{2, 1, 0}));
    }
}

TEST_F(DocumentUndoTest, ARollbackAfterReopeningDiscardsTheWholeEdit) {
    node.Number.Set(1, WithUndo);
    node.Number.Set(2, WithUndo);
    // The rollback takes the joined edit with it, back past 2 to 1, and offers nothing to redo.
    Write(BeginMode::Join, 3, EndMode::Rollback);
    EXPECT_EQ(undo.GetRedoCount(), 0u);
    EXPECT_EQ(Unwind(), (std::vector{1, 0}));
}

TEST_F(DocumentUndoTest, StepsOfANodeThatWasDeletedWithoutUndoDoNothing) {
    SampleNode& doomed = document.Nodes.Add(Make());
    doomed.Text.Set("a", WithUndo);
    node.Target.Set(&doomed, WithUndo);
    node.Target.Set(nullptr, WithUndo);
    // The history still holds steps that add, change and refer to this node. Undoing and redoing
    // them all must neither bring it back nor set a reference to it.
    document.Nodes.RemoveWithoutUndo(doomed);
    Unwind();
    while (undo.GetRedoCount() > 0)
        undo.Redo();
    EXPECT_FALSE(node.Target.IsSet());
    EXPECT_EQ(document.Nodes.GetCount(), 1u);
}

} // namespace
} // namespace Model::Base
