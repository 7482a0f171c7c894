#include "Communication/Base/Manager.h"
#include "Core/Windows/WindowTable.h"
#include "Model/Base/Scene/Materials/Material.h"
#include "Model/Wizards/Scenery/StageDeck.h"
#include "Services/UserActionSet.h"
#include "Tests/UI/Windows/Simulator/ViewTest.h"
#include "UI/Dialogs/Editing/InsertionPointDialog.h"
#include "UI/Dialogs/RecordCue/RecordCueDialog.h"
#include "UI/Support/Dragging/ConsolePatchDragAndDrop.h"
#include "UI/Support/Dragging/ItemDragAndDrop.h"
#include "UI/Windows/Information/InformationWindow.h"
#include "UI/Windows/Simulator/SimulatorViewNavigatorHandler.h"

namespace UI::Windows {
namespace {

using Communication::Base::CueRecorder;
using Buttons = Support::Navigator::Buttons;
using Feature = Support::Navigator::Feature;
using testing::ElementsAre;

/// The first top-level window of the class, or null.
template <typename Kind>
Kind* FindTopLevel() {
    for (const WindowHandle window : WindowTable::TopLevelWindows()) {
        if (auto* found = dynamic_cast<Kind*>(Window::FromHandle(window)))
            return found;
    }
    return nullptr;
}

/// Acts on the dialog of the class from its own event loop, once it is open.
template <typename Dialog>
void ActWhenShown(const std::shared_ptr<bool>& waiting, const std::function<void(Dialog&)>& act) {
    Tests::Later([waiting, act] {
        if (!*waiting)
            return;
        if (Dialog* dialog = FindTopLevel<Dialog>()) {
            *waiting = false;
            return act(*dialog);
        }
        ActWhenShown(waiting, act);
    });
}

/// Runs `asks`, which opens a dialog of the class and waits for it, and answers it with `act`. A dialog that is still
/// open long after is cancelled and fails the test, so that a wrong answer cannot stop the program.
template <typename Dialog>
void Answering(const std::function<void(Dialog&)>& act, const std::function<void()>& asks) {
    const auto waiting = std::make_shared<bool>(true);
    ActWhenShown<Dialog>(waiting, act);
    Tests::WhileAnswering("true", asks);
    EXPECT_FALSE(*waiting) << "No dialog came";
    *waiting = false;
}

/// A shell command with which a user waits for the next menu to open and gives it the `xdotool` commands in `then`,
/// in which X, Y, WIDTH and HEIGHT are the menu's area on the screen. Clicks and keys that come before a menu is
/// ready are lost, so the user tries again while it stays. The command fails when the menu never comes or never goes.
std::string MenuAnswer(const std::string& then) {
    const std::string windows = "xdotool search --onlyvisible --maxdepth 1 --name ''";
    std::string before = Tests::RunPumping(windows);
    std::ranges::replace(before, '\n', ' ');
    return "before=' " + before + " '; menu=; for attempt in $(seq 400); do for window in $(" + windows +
           "); do case \"$before\" in *\" $window \"*) ;; *) menu=$window;; esac; done; [ -n \"$menu\" ] && break; "
           "sleep 0.05; done; [ -n \"$menu\" ] || exit 1; eval $(xdotool getwindowgeometry --shell $menu); "
           "for try in $(seq 10); do xdotool sleep 0.2 " +
           then + "; for wait in $(seq 50); do " + windows +
           " | grep -qx $menu || exit 0; sleep 0.1; done; done; exit 1";
}

/// Chooses one of the menu's items, which all have the same height, with the mouse.
std::string ClickMenuItem(int index, int count) {
    return MenuAnswer("mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * " + std::to_string(2 * index + 1) + " / " +
                      std::to_string(2 * count) + ")) sleep 0.1 click 1");
}

/// A console's cue list, which notes what it was asked to do.
struct CueList final : CueRecorder {
    CueList(String name, bool canRecord, bool asks, bool canClear, bool isClearEnabled)
        : Name(std::move(name)), CanRecord(canRecord), Asks(asks), CanClear(canClear), IsClearEnabled(isClearEnabled) {}

    Entry CreateEntry() const override {
        std::vector<RecordingOption> options;
        if (Asks)
            options.push_back({"Kind", "Cue\tPreset", "What to store"});
        return {GetId(), Name, CanRecord, options, CanClear, IsClearEnabled};
    }
    void Record(std::span<const RecordingValue> values) override {
        String call = "Record";
        for (const auto& [key, value] : values)
            call += " " + key + "=" + value;
        Calls.push_back(call.ToUtf8());
    }
    void Clear() override { Calls.push_back("Clear"); }

    const String Name;
    const bool CanRecord, Asks, CanClear, IsClearEnabled;
    std::vector<std::string> Calls;
};

class ButtonTest : public ViewTest {
protected:
    /// Presses and releases the button where the last frame drew it, and gives whether it was shown.
    bool Press(Buttons button) {
        AwaitFrame();
        Rect2i area;
        view->Invoke([&] { area = view->GetNavigator().GetButtonArea(button); });
        if (!area.Valid)
            return false;
        const Vector2i middle(area.Left + area.GetWidth() / 2, area.Top + area.GetHeight() / 2);
        Mouse(MouseKind::LeftDown, middle);
        Mouse(MouseKind::LeftUp, middle);
        return true;
    }

    std::uint32_t Features() {
        std::uint32_t features = 0;
        view->Invoke([&] { features = view->GetNavigator().Features; });
        return features;
    }

    const std::unique_ptr<Communication::Base::Manager> manager =
        Communication::Base::Manager::CreateWithoutProviders();
    Model::ServicesScope withManager{{.CommunicationManager = manager.get(), .RealTimeManager = &realTime}};
};

TEST_F(ButtonTest, TheInformationButtonSumsUpTheSelection) {
    for (const auto& [x, channel] : {std::pair{-2.0f, 7}, {2.0f, 3}}) {
        LightingFixture& head = Add(Tools::Fixtures::CreateMovingHead(&project), {x, 0, 0});
        head.Channel.Set(channel, WithoutUndo);
        Selection::Select(head, true);
    }
    Open();

    // The press gives the view the focus, which the window must not lose to it.
    ASSERT_TRUE(Press(Buttons::Information));
    ASSERT_TRUE(Tests::PumpUntil([] { return FindTopLevel<InformationWindow>() != nullptr; }));
    Tests::Settle();
    const InformationWindow* shown = FindTopLevel<InformationWindow>();
    ASSERT_TRUE(shown) << "it went at once";
    const std::string text = shown->GetText().ToUtf8();
    EXPECT_THAT(text, testing::HasSubstr("Fixtures: 2"));
    EXPECT_THAT(text, testing::HasSubstr("Channels used: 3, 7"));

    // A click closes it, as it would for the user, before the view goes.
    const WindowHandle window = *shown;
    Tests::Click(window, {5, 5});
    EXPECT_TRUE(Tests::PumpUntil([&] { return !window.Exists(); }));
}

TEST_F(ButtonTest, TheExitButtonEndsFocusing) {
    Selection::Select(Add(Tools::Fixtures::CreateMovingHead(&project), {0, 4, 5}), true);
    node.Type.Set(Types::Live, WithoutUndo);
    Open(Levels::Editing);
    Perform(actions.Focus);
    ASSERT_EQ(view->GetToolMode(), SimulatorView::ToolModes::Focusing);
    EXPECT_EQ(Features(), Feature::ExitButton | Feature::ChangeButton | Feature::LeftProbe | Feature::RightProbe |
                              Feature::ControlButton);

    ASSERT_TRUE(Press(Buttons::Exit));
    EXPECT_EQ(view->GetToolMode(), SimulatorView::ToolModes::Normal);
    EXPECT_FALSE(Press(Buttons::Exit));
    UpdateActions();
    EXPECT_TRUE(actions.Focus.IsEnabled());
}

TEST_F(ButtonTest, ADropOffersTheInsertionPointOnce) {
    const MovingHeadEntry head;
    {
        const WriteGuard guard(project);
        node.Camera->ViewFromTop();
    }
    Open(Levels::Editing);
    EXPECT_FALSE(Features() & Feature::InsertionPointButton);

    Support::ConsolePatchDragAndDrop drag({{.Entry = &head.Entry}});
    view->Invoke([&] {
        EXPECT_EQ(view->DragQuery(drag, {500, 300}), DropEffect::Accepted);
        view->Drop(drag, {500, 300});
        view->DragLeave();
    });
    ASSERT_EQ(project.Selectables.GetCount(), 1u);
    const Object& fixture = *project.Selectables.GetAt(0)->AsObject();
    const Vector3f dropped = fixture.GetPosition();
    EXPECT_THAT(dropped, IsNear({100 * PixelSize, 0, 0}, 1e-3f));

    // The top view shows where a drop lands across, and the dialog gives the height.
    Answering<Dialogs::InsertionPointDialog>(
        [&](Dialogs::InsertionPointDialog& dialog) {
            project.InsertionPointOffsetY.Set(1.5f, WithUndo);
            Window::SendCommand(dialog, {}, 0, Dialogs::InsertionPointDialog::ApplyAndRememberCommand);
        },
        [&] { EXPECT_TRUE(Press(Buttons::InsertionPoint)); });
    EXPECT_THAT(fixture.GetPosition(), IsNear(dropped + Vector3f(0, 1.5f, 0), 1e-4f));
    EXPECT_EQ(project.InsertionPointOffsetY.Get(), 1.5f);

    AwaitFrame();
    EXPECT_FALSE(Features() & Feature::InsertionPointButton);
    EXPECT_TRUE(Features() & Feature::InformationButton) << "the fixture is still the selection";
}

TEST_F(ButtonTest, TheRecordMenuOffersWhatEachCueListCan) {
    CueList second("Desk B", true, true, true, false);
    CueList first("Desk A", true, false, true, true);
    CueList third("Desk C", false, false, true, true);
    for (CueList* list : {&second, &first, &third})
        manager->AddCueRecorder(list);
    Open();

    auto menu = SimulatorViewNavigatorHandler::CreateRecordMenu(*manager, *view);
    std::vector<std::string> items;
    for (const Platform::Desktop::MenuItem& item : menu->Menu.Describe())
        items.push_back(String(item.Text).ToUtf8() + (item.Enabled ? "" : " (disabled)"));
    EXPECT_THAT(items, ElementsAre("Record in Desk A", "Clear in Desk A", "Record in Desk B..",
                                   "Clear in Desk B (disabled)", "Clear in Desk C"));

    // As the view does, on its own thread.
    const auto choose = [&](std::size_t item) {
        const UserAction* chosen = menu->Menu.FindActionByCommand(menu->Menu.Describe().at(item).Id);
        view->Invoke([&] { menu->Commands.at(chosen)(); });
    };
    choose(0);
    choose(1);
    EXPECT_THAT(first.Calls, ElementsAre("Record", "Clear"));

    // The options are asked for over the view, and the cue is recorded with the answers.
    Answering<Dialogs::RecordCueDialog>(
        [](Dialogs::RecordCueDialog& dialog) { Window::SendCommand(dialog, {}, 0, OkCommand); }, [&] { choose(2); });
    EXPECT_THAT(second.Calls, ElementsAre("Record Kind=Cue"));

    // A list that has gone by the time it is chosen is not found.
    manager->RemoveCueRecorder(&third);
    choose(4);
    EXPECT_THAT(third.Calls, testing::IsEmpty());
    for (CueList* list : {&second, &first})
        manager->RemoveCueRecorder(list);
}

TEST_F(ButtonTest, ALiveViewThatOffersRecordingHasTheRecordButton) {
    CueList desk("Desk", true, false, false, false);
    manager->AddCueRecorder(&desk);
    Open();
    view->OffersRecording = true;
    EXPECT_FALSE(Press(Buttons::Record)) << "not in a wireframe view";

    Perform(actions.TypeLive);
    AwaitFrame();
    view->Invoke([&] {
        const Support::Navigator& navigator = view->GetNavigator();
        EXPECT_EQ(navigator.GetButtonArea(Buttons::Navigate), Rect2i::FromSize({636, 556}, {36, 36}));
        EXPECT_EQ(navigator.GetButtonArea(Buttons::Record), Rect2i::FromSize({756, 556}, {36, 36}));
    });
    Tests::WhileAnswering(ClickMenuItem(0, 1), [&] { EXPECT_TRUE(Press(Buttons::Record)); });
    EXPECT_THAT(desk.Calls, ElementsAre("Record"));
    manager->RemoveCueRecorder(&desk);
}

TEST_F(ButtonTest, TheControlButtonOpensAndClosesTheControlPane) {
    Selection::Select(Add(Tools::Fixtures::CreateMovingHead(&project), {0, 4, 5}), true);
    node.Type.Set(Types::Live, WithoutUndo);
    Open();
    // Where the screen shows the pane's dark panel, on a scene that is black there. The screen may lag the frame.
    Rect2i panel;
    const auto shows = [&] {
        panel = Tests::Screenshot(frame).Find([](Color color) {
            const auto near = [](std::uint8_t channel, int value) { return std::abs(channel - value) <= 3; };
            return near(color.Red, 26) && near(color.Green, 38) && near(color.Blue, 40);
        });
        return panel.Valid;
    };
    ASSERT_FALSE(shows());

    ASSERT_TRUE(Press(Buttons::Control));
    ASSERT_TRUE(Tests::PumpUntil(shows));
    EXPECT_LT(panel.Left, 10) << "in the bottom left corner";
    EXPECT_GT(panel.Bottom, 580);
    EXPECT_LT(panel.Right, 400);
    EXPECT_GT(panel.GetHeight(), 200);

    ASSERT_TRUE(Press(Buttons::Control));
    EXPECT_TRUE(Tests::PumpUntil([&] { return !shows(); }));
}

TEST_F(ButtonTest, AMaterialGoesToThePartThatTheUserChooses) {
    auto deck = std::make_unique<Model::Wizards::StageDeck>(&project);
    deck->DeckWidth.Set(6, WithoutUndo);
    deck->DeckDepth.Set(4, WithoutUndo);
    deck->Generate();
    Model::Wizards::StageDeck& stage = Add(std::move(deck), {});
    Box& box = AddBox({6, 0, 0});
    {
        const WriteGuard guard(project);
        node.Camera->ViewFromTop();
    }
    node.Type.Set(Types::Custom, WithoutUndo);
    Open(Levels::Editing);
    const auto painted = [&] {
        std::vector<bool> parts;
        for (const Model::Base::MaterialProperty* part :
             {&stage.Plate->Material, &stage.Support->Material, &box.Part->Material})
            parts.push_back(part->Material.Get() != nullptr);
        return parts;
    };

    Material material(&project);
    Support::MaterialDragAndDrop drag(material);
    const auto drop = [&](Vector2i cursor) {
        view->Invoke([&] { EXPECT_EQ(view->DragQuery(drag, cursor), DropEffect::AcceptedHere) << cursor.x; });
        view->Invoke([&] { view->Drop(drag, cursor); });
        view->Invoke([&] { view->DragLeave(); });
    };

    // "Assign to Deck", "Assign to Support" and "Assign to All"; or nothing.
    const struct {
        std::string Answer;
        std::vector<bool> Painted;
    } choices[] = {
        {MenuAnswer("key Escape"), {false, false, false}},
        {ClickMenuItem(0, 3), {true, false, false}},
        {ClickMenuItem(1, 3), {false, true, false}},
        {ClickMenuItem(2, 3), {true, true, false}},
    };
    for (const auto& [answer, parts] : choices) {
        Tests::WhileAnswering(answer, [&] { drop({400, 300}); });
        EXPECT_EQ(painted(), parts) << answer;
        if (UndoCount() != 0)
            Perform(actions.Undo);
    }

    // The box has one part, and takes the material without a question.
    drop({617, 300});
    EXPECT_EQ(painted(), (std::vector<bool>{false, false, true}));
}

} // namespace
} // namespace UI::Windows

namespace UI::Windows {
namespace {

/// The smallest rectangle around the pixels of `area` that `matches`; invalid when there are none.
Rect2i FindIn(const Tests::Screenshot& screen, const Rect2i& area, const std::function<bool(Color)>& matches) {
    Rect2i found;
    for (int y = area.Top; y <= area.Bottom; ++y)
        for (int x = area.Left; x <= area.Right; ++x)
            if (matches(screen.At(x, y)))
                found = found.Valid ? Rect2i(std::min(found.Left, x), std::min(found.Top, y), std::max(found.Right, x),
                                             std::max(found.Bottom, y))
                                    : Rect2i(x, y, x, y);
    return found;
}

bool IsCaption(Color color) {
    return color.Red > 200 && color.Green > 200 && color.Blue > 200;
}

TEST_F(ButtonTest, TheSelectionButtonsPassTheProjectsNameOnItsRight) {
    project.ProjectName.Store("Northern Lights");
    node.Type.Set(Types::Live, WithoutUndo);
    Selection::Select(AddBox({-9, -6.5f, 0}, {1, 1, 1}), true);
    Open();
    std::vector<Rect2i> buttons;
    view->Invoke([&] {
        for (const Buttons button : {Buttons::Change, Buttons::Modify, Buttons::Drag, Buttons::Information})
            if (const Rect2i area = view->GetNavigator().GetButtonArea(button); area.Valid)
                buttons.push_back(area);
    });
    ASSERT_FALSE(buttons.empty());
    Rect2i row = buttons[0];
    for (const Rect2i& button : buttons)
        row = Rect2i(std::min(row.Left, button.Left), row.Top, std::max(row.Right, button.Right), row.Bottom);
    ASSERT_GT(row.Top, 500) << "the row lies at the bottom left";

    const Rect2i caption = FindIn(Tests::Screenshot(frame), {0, row.Top, row.Right, row.Bottom}, IsCaption);
    ASSERT_TRUE(caption.Valid) << "the project's name is beside the row";
    EXPECT_LT(caption.Right, row.Left);
}

TEST_F(ButtonTest, TheViewCubeLeavesTheQualityInformationFree) {
    node.Type.Set(Types::Live, WithoutUndo);
    node.QualityInformation.Set(true, WithoutUndo);
    Open();
    const Tests::Screenshot screen(frame);
    EXPECT_TRUE(FindIn(screen, {500, 0, 799, 100}, IsCaption).Valid) << "in the top right corner";
    const Rect2i cube(6, 38, 126, 158);
    EXPECT_FALSE(FindIn(screen, cube, IsCaption).Valid) << "over the cube";
}

TEST_F(ButtonTest, DeselectFromTheChangeMenuTakesTheButtonsAwayAtOnce) {
    Selection::Select(AddBox({0, 0, 0}), true);
    Open();
    AwaitFrame();
    Rect2i change;
    view->Invoke([&] { change = view->GetNavigator().GetButtonArea(Buttons::Change); });
    ASSERT_TRUE(change.Valid);
    const auto red = [&] {
        const Tests::Screenshot screen(frame);
        int count = 0;
        for (int y = change.Top; y <= change.Bottom; ++y)
            for (int x = change.Left; x <= change.Right; ++x)
                count += screen.At(x, y).Red > 150 && screen.At(x, y).Green < 100;
        return count;
    };
    ASSERT_TRUE(Tests::PumpUntil([&] { return red() > 20; }));

    // The menu's last item is Deselect; the pointer stays where the menu left it.
    Tests::WhileAnswering(ClickMenuItem(2, 3), [&] { EXPECT_TRUE(Press(Buttons::Change)); });
    EXPECT_TRUE(Tests::PumpUntil([&] { return red() == 0; })) << "the buttons are still drawn";
}

} // namespace
} // namespace UI::Windows
