/*
 * Runs PatchOperation on 16-channel heads and small fixtures, and checks where they land, which
 * questions come up and what is left after each answer. The operation talks back through a
 * PromptHandler: Confirm, and AskOverflow when a universe has no room, with the next universe or
 * null. Operator gives a fixed answer and counts the calls, so a test reads both the patch and the
 * counters after Run. Addresses count from 0, so 496 is the last one at which a head fits.
 */
#include "Model/Operations/PatchOperation.h"
#include "Tests/Model/Operations/OperationTest.h"

#include <thread>

namespace Model::Operations {

namespace {

using Answers = PatchOperation::PromptHandler::Answers;

// Agrees to each confirmation and gives one fixed answer to each overflow. The counters are not
// reset between runs, so a test that counts per run makes a new object.
struct Operator final : PatchOperation::PromptHandler {
    explicit Operator(Answers answer) : Answer(answer) {}

    bool Confirm(PatchOperation&) override {
        ++ConfirmationCount;
        return true;
    }

    Answers AskOverflow(PatchOperation&, const Universe&, const Universe* next) override {
        ++QuestionCount;
        // Kept for the test to read after Run; null means that no next universe was offered.
        Next = next;
        return Answer;
    }

    Answers Answer;
    int ConfirmationCount = 0;
    int QuestionCount = 0;
    const Universe* Next = nullptr;
};

} // namespace

using PatchTest = OperationTest;

TEST_F(PatchTest, AsksOnceWhenAUniverseIsFull) {
    Universe* const one = &AddUniverse(project, 1);
    Universe* const two = &AddUniverse(project, 2);
    std::vector<LightingFixture*> heads;
    for (std::uint16_t address : {100, 200, 300}) {
        // Inserting at the front puts the newest head first, so heads holds the addresses 300,
        // 200, 100 and is selected in that order.
        heads.insert(heads.begin(), &Add(CreateHead()));
        heads.front()->Patch(1, one, address, WithoutUndo);
    }
    for (LightingFixture* head : heads)
        head->SetSelected(true);

    // The cases build on one another, with no undo between them. Abort comes first because it must
    // find the addresses set above; Stop then clears the universes but keeps the addresses.
    const struct {
        std::uint16_t Start;
        Answers Answer;
        PatchAddress Expected[3];
    } cases[] = {
        {500, Answers::Abort, {{one, 300}, {one, 200}, {one, 100}}},
        {500, Answers::Stop, {{nullptr, 300}, {nullptr, 200}, {nullptr, 100}}},
        {496, Answers::Continue, {{one, 496}, {two, 0}, {two, 16}}},
        {500, Answers::Continue, {{two, 0}, {two, 16}, {two, 32}}},
    };
    // From 496 the first head takes 496 to 511 and the second goes to 0 in the next universe. From
    // 500 a head would end at 515, so already the first moves on.
    for (const auto& [start, answer, expected] : cases) {
        Operator prompts(answer);
        PatchOperation(project).Run(prompts, one, start);
        EXPECT_EQ(prompts.QuestionCount, 1);
        for (std::size_t index = 0; index < heads.size(); ++index)
            EXPECT_EQ(heads[index]->Controllers.GetAt(0)->Patch.Get(), expected[index]) << start << ", " << index;
    }
    // The last case put its third head at 32, so the next free address is 32 + 16 = 48.
    EXPECT_EQ(project.PatchStartAddress.Get(), (PatchAddress{two, 48}));
}

TEST_F(PatchTest, ADropOfOneDeviceOnACellNeedsNoConfirmation) {
    Universe& one = AddUniverse(project, 1);
    AddUniverse(project, 2);
    AddUniverse(project, 2);
    LightingFixture& first = AddSelected(CreateHead());
    for (const std::size_t count : {1, 2}) {
        SCOPED_TRACE(count);
        std::vector<Selectable*> dropped{&first};
        if (count == 2)
            dropped.push_back(&AddSelected(CreateHead()));
        Operator prompts(Answers::Continue);
        // No head fits at 500, and without a next universe even Continue patches nothing.
        PatchOperation(dropped).Run(prompts, &one, 500);
        // The bool compares as 0 or 1: one device needs no confirmation, two need one.
        EXPECT_EQ(prompts.ConfirmationCount, count == 2);
        // Two universes 2 make none the next.
        EXPECT_EQ(prompts.QuestionCount, 1);
        EXPECT_FALSE(prompts.Next);
        EXPECT_FALSE(first.Controllers.GetAt(0)->Patch.IsPatched());
    }
    // 496 + 16 is just 512, so the head fits and neither prompt comes up.
    Operator prompts(Answers::Continue);
    PatchOperation(std::vector<Selectable*>{&first}).Run(prompts, &one, 496);
    EXPECT_EQ(first.Controllers.GetAt(0)->Patch.Get(), (PatchAddress{&one, 496}));
    EXPECT_EQ(prompts.ConfirmationCount + prompts.QuestionCount, 0);
}

TEST_F(PatchTest, AnotherThreadEditsWhileTheQuestionIsOpen) {
    Universe& one = AddUniverse(project, 1);
    LightingFixture& head = AddSelected(CreateHead());
    AddSelected(CreateHead());
    struct Asker final : PatchOperation::PromptHandler {
        bool Confirm(PatchOperation&) override { return true; }
        Answers AskOverflow(PatchOperation& operation, const Universe& full, const Universe* next) override {
            EXPECT_FALSE(next);
            // It would wait for ever if the patch held the lock.
            std::jthread([&] {
                const WriteGuard guard(operation.GetProject());
                const_cast<Universe&>(full).Name.Set("Renamed", WithUndo);
            }).join();
            return Answers::Abort;
        }
    } asker;
    head.Patch(1, &one, 7, WithoutUndo);
    // One head takes 490 to 505; the other would need 506 to 521, which raises the question in the
    // middle of the run.
    PatchOperation(project).Run(asker, &one, 490);
    // The edit joined the patch, and went with it.
    EXPECT_EQ(one.Name.Get(), "1");
    EXPECT_EQ(head.Controllers.GetAt(0)->Patch.Get(), (PatchAddress{&one, 7}));
}

TEST_F(PatchTest, FixturesThatShareAnAddressTakeTheRoomOfTheLargest) {
    for (const std::size_t channelCount : {10, 12, 8, 8}) {
        auto fixture = LightingFixture::Create(&project, LightingFixture::Types::Fixed);
        fixture->AddController({FixtureControllerMode(
            {}, "Mode", std::vector<FixtureControllerParameter>(channelCount, FixtureControllerParameter("")))});
        fixture->FinishLoading();
        AddSelected(std::move(fixture));
    }
    project.PatchFixtureOverlap.Set(2, WithoutUndo);
    // Two fixtures share each address: 10 and 12 channels need 12, 8 and 8 need 8.
    EXPECT_EQ(PatchOperation(project).GetChannelCount(), 12 + 8);
    project.PatchChannelGap.Set(30, WithoutUndo);
    // The gap counts from start to start: the second pair begins 30 after the first instead of 12,
    // and only its own 8 are added.
    EXPECT_EQ(PatchOperation(project).GetChannelCount(), 30 + 8);
}

} // namespace Model::Operations
