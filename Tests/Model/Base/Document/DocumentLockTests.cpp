/*
 * Runs real threads against one document to pin down its lock: who waits, who is turned away, and
 * what a refused write leaves behind. Threads take the lock through the guards, through the
 * document's own Begin and End calls, or implicitly through a setter. Latches bring them to the
 * same point, and short sleeps stand in where the test is that nothing happens. The undo count and
 * the captured log then show which writes were granted and which were refused.
 */
#include "Tests/Model/Base/Document/SampleDocument.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/Eventually.h"

#include <gmock/gmock.h>

#include <future>
#include <latch>

namespace Model::Base {
namespace {

using DocumentLockTest = DocumentTest;

/// Time for a thread to do what it should not. Too little can only let a fault pass.
constexpr auto Moment = std::chrono::milliseconds(50);

TEST_F(DocumentLockTest, AWaitingWriterHoldsBackNewReadersButNotNestedReads) {
    SampleNode& node = Add();
    // This read holds the writer up until the second EndRead below, so the writer is sure to wait.
    document.BeginRead();
    auto writer = std::async(std::launch::async, [&] {
        const WriteGuard write(document);
        // A read inside the thread's own write has to pass, or the writer would never finish and
        // writer.get() would hang.
        const ReadGuard read(document);
        node.Number.Set(1, WithoutUndo);
    });

    // Readers get through until the writer has begun to wait.
    std::future<int> reader;
    // A reader that finishes within 50 ms got in ahead of the writer. The first one that times out
    // is taken to be held back, and its future is kept to be collected after the writer may run.
    do {
        reader = std::async(std::launch::async, [&] {
            const ReadGuard read(document);
            return node.Number.Get();
        });
    } while (reader.wait_for(Moment) == std::future_status::ready);

    // This thread reads already, so it must get in past the waiting writer. If it were held back,
    // the two would wait for each other for good.
    document.BeginRead();
    EXPECT_EQ(node.Number.Get(), 0);
    document.EndRead();
    document.EndRead();
    reader.get();
    writer.get();
    EXPECT_EQ(node.Number.Get(), 1);
}

TEST_F(DocumentLockTest, TheThirtyThirdReaderWaitsForAPlace) {
    std::atomic<int> inside = 0;
    // Keeps the admitted readers inside, so that no place falls free while they are counted.
    std::latch leave(1);
    std::vector<std::jthread> readers;
    for (int index = 0; index < 33; ++index) {
        readers.emplace_back([&] {
            const ReadGuard read(document);
            ++inside;
            leave.wait();
        });
    }
    // The test is for at least 32, so a 33rd reader let in by mistake ends the wait too and is
    // caught by the exact count below.
    EXPECT_TRUE(Tests::Eventually([&] { return inside >= 32; }));
    std::this_thread::sleep_for(Moment);
    EXPECT_EQ(inside, 32);
    leave.count_down();
    // Clearing the vector joins the threads, so the last reader has had its place and counted
    // itself before the final check.
    readers.clear();
    EXPECT_EQ(inside, 33);
}

TEST_F(DocumentLockTest, OfTwoReadersThatAskToWriteTheSecondIsRefusedWithALineInTheLog) {
    Tests::CapturedLog log;
    SampleNode& node = Add();
    // Through a guard, and through the document's own calls.
    const std::function<bool(int)> writes[] = {
        [&](int number) {
            const WriteGuard write(document);
            if (!write.IsRefused())
                node.Number.Set(number, WithUndo);
            return !write.IsRefused();
        },
        [&](int number) {
            // A refused BeginWrite leaves nothing to end, so this path returns without calling
            // EndWrite.
            if (!document.BeginWrite(BeginMode::Open))
                return false;
            node.Number.Set(number, WithUndo);
            document.EndWrite(EndMode::Commit);
            return true;
        },
    };
    for (const auto& write : writes) {
        std::latch reading(2);
        std::atomic<int> refused = 0;
        const auto readThenWrite = [&](int number) {
            const ReadGuard read(document);
            // Both threads must be reading before either asks to write. The one granted has to
            // wait until the other stops reading, and the refusal is what lets that other one go
            // on and stop.
            reading.arrive_and_wait();
            refused += write(number) ? 0 : 1;
        };
        {
            const std::jthread first(readThenWrite, 1);
            const std::jthread second(readThenWrite, 2);
        }
        EXPECT_EQ(refused, 1);
        EXPECT_THAT(log.Take(), testing::ElementsAre(testing::StartsWith(
                                    "Model::Base::DocumentLock::BeginWrite : A thread that reads asked to write")));
    }
    // One write was granted in each of the two rounds, which makes two edits. The third shows that
    // a refusal leaves the document writable.
    EXPECT_EQ(undo.GetUndoCount(), 2u);
    node.Number.Set(3, WithUndo);
    EXPECT_EQ(undo.GetUndoCount(), 3u);
}

TEST_F(DocumentLockTest, ARefusedSetterChangesNothing) {
    Tests::CapturedLog log;
    SampleNode& node = Add();
    SampleNode& target = Add();
    std::latch reading(2);
    std::atomic<int> refused = 0;
    const auto readThenSet = [&](int number) {
        const ReadGuard read(document);
        reading.arrive_and_wait();
        // Each setter asks for the lock by itself. The refused thread is therefore refused twice,
        // giving two lines in the log, while the other thread records two edits.
        node.Number.Set(number, WithUndo);
        node.Target.Set(&target, WithUndo);
        // The other thread cannot write before this one stops reading, so what is seen here is this thread's doing.
        if (node.Number.Get() != number) {
            ++refused;
            EXPECT_EQ(node.Number.Get(), 0);
            EXPECT_EQ(node.Target.Get(), nullptr);
        }
    };
    {
        const std::jthread first(readThenSet, 1);
        const std::jthread second(readThenSet, 2);
    }
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(log.Take().size(), 2u);
    EXPECT_EQ(undo.GetUndoCount(), 2u);
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(node.Number.Get(), 0);
    EXPECT_EQ(node.Target.Get(), nullptr);
}

TEST_F(DocumentLockTest, ARefusedInsertChangesNothingAndLeavesTheNodeWithTheCaller) {
    Tests::CapturedLog log;
    SampleNode& node = Add();
    node.Child.Set(Make(7), WithoutUndo);
    std::latch reading(2);
    std::atomic<int> refused = 0;
    const auto readThenInsert = [&](int number) {
        const ReadGuard read(document);
        reading.arrive_and_wait();
        auto member = Make(number);
        auto child = Make(number);
        // The node is offered with std::move, but it leaves the caller's pointer only when the
        // insert is granted. The returned reference names the offered node either way, so Contains
        // can tell the two outcomes apart.
        SampleNode& offered = node.Members.Add(std::move(member), WithUndo);
        const bool set = node.Child.Set(std::move(child), WithUndo);
        // The other thread cannot write before this one stops reading, so what is seen here is this thread's doing.
        if (!node.Members.Contains(offered)) {
            ++refused;
            EXPECT_EQ(member.get(), &offered);
            EXPECT_FALSE(set);
            EXPECT_NE(child, nullptr);
            EXPECT_EQ(node.Members.GetCount(), 0u);
            EXPECT_EQ(node.Child->Number.Get(), 7);
        } else {
            EXPECT_TRUE(set);
            EXPECT_EQ(child, nullptr);
        }
    };
    {
        const std::jthread first(readThenInsert, 1);
        const std::jthread second(readThenInsert, 2);
    }
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(log.Take().size(), 2u);
    EXPECT_EQ(Numbers(node.Members).size(), 1u);
    EXPECT_EQ(undo.GetUndoCount(), 2u);
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(node.Members.GetCount(), 0u);
    EXPECT_EQ(node.Child->Number.Get(), 7);
}

TEST_F(DocumentLockTest, EndingWhatWasNotBegunDoesNothing) {
    // Neither stray call may upset the lock's state: the setter after them must still get its
    // write and record exactly one edit.
    document.EndRead();
    document.EndWrite(EndMode::Commit);
    Add().Number.Set(1, WithUndo);
    EXPECT_EQ(undo.GetUndoCount(), 1u);
}

TEST_F(DocumentLockTest, ASetterThatWaitsBehindAnotherEditMakesItsOwn) {
    SampleNode& node = Add();
    // Declared outside the block because the setter can finish only after the guard is gone;
    // joining it inside would hang.
    std::jthread setter;
    {
        const WriteGuard guard(document);
        node.Number.Set(1, WithUndo);
        // The setter starts while the guard's edit is open, yet must not be merged into it. Two
        // edits are expected, one for the guard and one for the setter.
        setter = std::jthread([&] { node.Number.Set(2, WithUndo); });
        std::this_thread::sleep_for(Moment);
    }
    setter.join();
    EXPECT_FALSE(document.IsInTransaction());
    EXPECT_EQ(undo.GetUndoCount(), 2u);
}

} // namespace
} // namespace Model::Base
