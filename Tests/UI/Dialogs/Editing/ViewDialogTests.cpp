/*
 * Runs the editing, recording and saving dialogs as a user would, and checks what they leave in
 * the project, in a result or on disk. A dialog's Show returns only once it is closed, so a test
 * first queues an Answer, which runs inside the dialog's event loop, works its controls and sends
 * the commands that close it. The fixture gives a project, a view from above and selected boxes to
 * edit. Where typing, focus or clicks matter, real input is sent with xdotool, and the test pumps
 * events until its effect shows.
 */
#include "Communication/Base/Manager.h"
#include "Core/Windows/Controls/CheckBox.h"
#include "Core/Windows/Controls/ComboBox.h"
#include "Core/Windows/Controls/EditBox.h"
#include "Core/Windows/Controls/PushButton.h"
#include "Core/Windows/Controls/Static.h"
#include "Core/Windows/Controls/TextWindow.h"
#include "Core/Windows/PeerLink.h"
#include "Core/Windows/Properties/AlternativesProperty.h"
#include "Core/Windows/WindowTable.h"
#include "Gx/Frame/ViewportRenderer.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Tests/Support/CapturedLog.h"
#include "Tests/Support/Desktop/DesktopTest.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/Graphics/Graphics.h"
#include "Tests/Support/Model/ProjectTest.h"
#include "Tests/Support/OutsideTools.h"
#include "Tests/Support/VectorMatchers.h"
#include "UI/Dialogs/Editing/AlignDialog.h"
#include "UI/Dialogs/Editing/CloneDialog.h"
#include "UI/Dialogs/Editing/InsertionPointDialog.h"
#include "UI/Dialogs/Editing/SequentialDialog.h"
#include "UI/Dialogs/Editing/SpreadEvenDialog.h"
#include "UI/Dialogs/Editing/TransformDialog.h"
#include "UI/Dialogs/MediaSegmentDialog.h"
#include "UI/Dialogs/RecordCue/RecordCueDialog.h"
#include "UI/Dialogs/SaveImage/SaveImageDialog.h"
#include "UI/Dialogs/TextEdit/TextEditDialog.h"
#include "UI/Support/Properties/StringUIProperty.h"

#include <cstdio>
#include <set>

namespace UI::Dialogs {

using namespace Core::Windows;
using namespace Model::Base;
using Communication::Base::CueRecorder;
using testing::ElementsAre;
using Tests::IsNear;

namespace {

// The last top-level window is taken for the dialog, so a message box opened over it would be
// found instead. Code that needs the dialog past that point has to keep its handle.
WindowHandle OpenDialog() {
    return WindowTable::TopLevelWindows().back();
}

/// Those of the class in the open dialog, in the order in which they were made.
template <typename Control>
std::vector<Control*> FindControls() {
    std::vector<Control*> found;
    for (const WindowHandle child : WindowTable::With(OpenDialog(), &WindowState::Children)) {
        // Children of another class are passed over, and those of a derived class are included.
        if (auto* const control = dynamic_cast<Control*>(Window::FromHandle(child)))
            found.push_back(control);
    }
    return found;
}

/// The last of its class in the open dialog.
template <typename Control>
Control& FindControl() {
    // The dialog must have at least one such control, as `back` of an empty list is undefined.
    return *FindControls<Control>().back();
}

Core::Types::Property& Row(int row) {
    return *FindControl<Controls::PropertyList>().GetProperty(row);
}

/// Has `edit` run in the next dialog, and then gives that the commands.
void Answer(
    std::vector<int> commands, std::function<void()> edit = [] {}) {
    // Captures by value, because this call returns before the dialog exists. An `edit` that itself
    // refers to locals of the test relies on Show keeping the test waiting.
    Tests::Later([=] {
        edit();
        // The open dialog is looked up again for each command, so a second command reaches the
        // same dialog only if the first was refused or left it open.
        for (const int command : commands)
            Window::SendCommand(OpenDialog(), {}, 0, command);
    });
}

// A project with the standard views, the first of which looks from above unless a test turns it.
// That view decides which axes the dialogs offer.
class ViewDialogTest : public Tests::DesktopTest {
protected:
    ViewDialogTest() {
        project.AddStandardViews();
        view = project.SimulatorViews.GetAt(0);
        Look(&Camera::ViewFromTop);
    }

    void Look(void (Camera::*direction)()) {
        const WriteGuard guard(project);
        (*view->Camera.*direction)();
    }

    // Puts a box into the project and selects it. It is added without an undo step, so that a
    // test's single Undo takes back the dialog's edit and not the box.
    Object& AddSelected(const Vector3f& position) {
        auto box = std::make_unique<Model::Wizards::Box>(&project);
        box->Transformation.Store(Matrix4f::Translation(position));
        // The box is placed and generated before it enters the project, so the write guard is
        // needed only for adding and selecting it.
        box->Generate();
        const WriteGuard guard(project);
        Object& object = project.Selectables.AddWithoutUndo(std::move(box));
        object.SetSelected(true);
        return object;
    }

    EditingView Editing() const { return {*view, nullptr, false}; }

    // Declared before `project`, which is bound to what it points at.
    const std::unique_ptr<Project> owned = Project::Create();
    Project& project = *owned;
    SimulatorView* view = nullptr;
};

} // namespace

// Traces the box from (1, 0, 0) by the offset to (2, 0, 0), then by 90 degrees about Y to (0, 0,
// 2). Turning first would have ended at (1, 0, 1). The stored X angle of 30 must have no effect,
// since the view from above turns about Y alone. One Undo takes back both the move and the turn.
TEST_F(ViewDialogTest, ARelativeTransformMovesThenTurnsAboutTheAxisOfTheViewOnly) {
    const Object& object = AddSelected({1, 0, 0});
    project.TransformOffsetX.Store(1);
    project.TransformAngleX.Store(30);
    project.TransformAngleY.Store(90);

    Answer({OkCommand}, [] { EXPECT_EQ(Row(5).GetName(), "Y angle"); });
    TransformDialog::Show({}, Editing(), {});
    EXPECT_THAT(object.GetPosition(), IsNear({0, 0, 2}));
    project.GetUndo().Undo();
    EXPECT_THAT(object.GetPosition(), IsNear({1, 0, 0}));
}

TEST_F(ViewDialogTest, AnAbsoluteTransformStartsAtTheCentreOfTheSelection) {
    const Object& object = AddSelected({1, 2, 3});
    Answer({OkCommand}, [] {
        // The change of kind replaces the rows, so the test waits for the new name before it takes
        // a reference to the row.
        dynamic_cast<Core::Types::AlternativesProperty&>(Row(1)).SetValue(1);
        ASSERT_TRUE(Tests::PumpUntil([] { return Row(2).GetName() == "X position"; }));
        auto& x = dynamic_cast<Core::Types::ExpressionProperty&>(Row(2));
        // The row starts at the selection's centre, here 1, so adding 4 moves the box to x = 5 and
        // leaves y and z alone.
        x.SetValue(x.GetValue() + 4);
    });
    TransformDialog::Show({}, Editing(), {});
    EXPECT_THAT(object.GetPosition(), IsNear({5, 2, 3}));
}

TEST_F(ViewDialogTest, ClonesNeedADisplacementThatTheViewOffers) {
    AddSelected({});
    project.CloneAngleX.Store(45);
    project.CloneCount.Store(3);
    // The first OK is refused: the offsets are zero, and the stored X angle is not one that the
    // view from above offers. The dialog is therefore still there to take the Cancel.
    Answer({OkCommand, CancelCommand});
    CloneDialog::Show({}, Editing(), {});

    project.CloneOffsetX.Store(2);
    Answer({OkCommand});
    CloneDialog::Show({}, Editing(), {});
    std::vector<Vector3f> selected;
    for (Selectable& each : project.Selectables) {
        if (each.Selected.Get())
            selected.push_back(each.AsObject()->GetPosition());
    }
    // Three clones at steps of 2 lie at 2, 4 and 6. The original at 0 is missing from the list
    // because the selection passes to the clones.
    EXPECT_THAT(selected, ElementsAre(IsNear({2, 0, 0}), IsNear({4, 0, 0}), IsNear({6, 0, 0})));
}

TEST_F(ViewDialogTest, AligningAndSpreadingFollowTheScreen) {
    AddSelected({0, 0, 0});
    Object& middle = AddSelected({1, 1, 1});
    AddSelected({6, 6, 6});
    // The boxes are alike and lie at 0, 1 and 6 on every axis, so the middle one tells which axis
    // was changed and how. From above, the top of the screen is the least z, 0; from the front it
    // is the greatest y, 6. The centre between 0 and 6 is 3, and so is the even place between the
    // outer two.
    const struct {
        void (Camera::*Direction)();
        bool (*Show)(WindowHandle, const EditingView&);
        int Command;
        Vector3f Position;
    } cases[] = {
        {&Camera::ViewFromTop, AlignDialog::Show, AlignDialog::HorizontalTop, {1, 1, 0}},
        {&Camera::ViewFromFront, AlignDialog::Show, AlignDialog::HorizontalTop, {1, 6, 1}},
        {&Camera::ViewFromSide, AlignDialog::Show, AlignDialog::VerticalCenter, {1, 1, 3}},
        {&Camera::ViewFromTop, SpreadEvenDialog::Show, SpreadEvenDialog::Horizontal, {3, 1, 1}},
    };
    for (const auto& [direction, show, command, position] : cases) {
        Look(direction);
        Answer({command});
        show({}, Editing());
        EXPECT_THAT(middle.GetPosition(), IsNear(position));
        // Puts the boxes back, so that the next case starts from the same positions.
        project.GetUndo().Undo();
    }
}

TEST_F(ViewDialogTest, TheButtonDecidesWhetherTheInsertionPointMovesAndStays) {
    const Object& object = AddSelected({});
    // The cases build on one another, so their order matters. Cancel leaves the box at 0 and drops
    // the offset. OK moves it by 2 and drops the offset again. The last button moves it by another
    // 2, to 4, and keeps the offset.
    const std::tuple<int, float, float> cases[] = {
        {CancelCommand, 0, 0}, {OkCommand, 2, 0}, {InsertionPointDialog::ApplyAndRememberCommand, 4, 2}};
    for (const auto& [command, height, remembered] : cases) {
        Answer({command}, [&] { project.InsertionPointOffsetY.Set(2, WithUndo); });
        InsertionPointDialog::Show({}, Editing());
        EXPECT_EQ(object.GetPosition().y, height);
        EXPECT_EQ(project.InsertionPointOffsetY.Get(), remembered);
    }
}

TEST_F(ViewDialogTest, AResetOfTheNumberingOutlastsCancel) {
    project.SequentialUnitPrefix.Store("A");
    project.SequentialUnitStart.Store(7);
    // The reset writes to the project at once, and Cancel, which only closes the dialog, does not
    // bring the old prefix and start back.
    Answer({SequentialDialog::ResetCommand, CancelCommand});
    EXPECT_FALSE(SequentialUnitDialog::Show({}, project));
    EXPECT_EQ(project.SequentialUnitPrefix.Get(), "");
    EXPECT_EQ(project.SequentialUnitStart.Get(), 1);

    Answer({OkCommand});
    EXPECT_TRUE(SequentialChannelDialog::Show({}, project));
}

TEST_F(ViewDialogTest, TypedValuesKeepToTheRangeOfTheirRowAndAnInvalidExpressionIsRefused) {
    /// Rows count with the heading.
    const auto type = [](int row, const std::string& text) {
        auto& list = FindControl<Controls::PropertyList>();
        // Works on the row's editor with real keys: Ctrl+A makes the text replace the old value,
        // and Return hands it in.
        list.SelectRow(row);
        list.BeginEditSelected();
        Tests::Xdotool("key ctrl+a");
        Tests::Xdotool("type '" + text + "'");
        Tests::Xdotool("key Return");
    };

    Answer({CancelCommand}, [&] {
        type(1, "70000");
        // The channel's start is held to 65535. The value reaches the project while the dialog is
        // open, so the Cancel afterwards does not matter, but the keys arrive as events and must
        // be waited for.
        EXPECT_TRUE(Tests::PumpUntil([&] { return project.SequentialChannelStart.Get() == 65535; }));
    });
    SequentialChannelDialog::Show({}, project);
    Answer({CancelCommand}, [&] {
        // The same number is kept here, as the circuit's start is not bound to the limit of a
        // channel.
        type(3, "70000");
        EXPECT_TRUE(Tests::PumpUntil([&] { return project.SequentialCircuitStart.Get() == 70000; }));
    });
    SequentialCircuitDialog::Show({}, project);

    Answer({CancelCommand}, [&] {
        // The refused text leaves the value at 0 and its editor open. The second attempt does not
        // begin an edit again, so it can only succeed if that editor still has the focus.
        type(1, "2mc");
        EXPECT_EQ(project.CloneOffsetX.Get(), 0);
        Tests::Xdotool("key ctrl+a");
        Tests::Xdotool("type 1.5");
        Tests::Xdotool("key Return");
        EXPECT_TRUE(Tests::PumpUntil([&] { return project.CloneOffsetX.Get() == 1.5f; })) << "the editor stayed open";
        // The count of clones is held to 10000.
        type(5, "99999");
        EXPECT_TRUE(Tests::PumpUntil([&] { return project.CloneCount.Get() == 10000; }));
    });
    CloneDialog::Show({}, Editing(), {});
}

TEST_F(ViewDialogTest, ACueIsRecordedWithAnAnswerForEveryOption) {
    // A recorder that offers three options and notes each answer as key=value. Choices are
    // separated by tabs, so `None` has a separator but no choice, and `Name` has no choices at
    // all; both must still be answered, with an empty value.
    struct Console : CueRecorder {
        Entry CreateEntry() const override {
            return {GetId(),
                    "Desk",
                    true,
                    {{"Kind", "Cue\tPreset\t\tGroup", "What to store"}, {"None", "\t", ""}, {"Name", "", ""}}};
        }
        void Record(std::span<const RecordingValue> values) override {
            for (const auto& [key, value] : values)
                Answers.push_back(key + "=" + value);
        }
        void Clear() override {}
        std::vector<String> Answers;
    } console;
    const auto manager = Communication::Base::Manager::CreateWithoutProviders();
    manager->AddCueRecorder(&console);

    // Row 1 is `Kind`. Index 2 is `Group` because the empty piece between the two neighbouring
    // tabs is not counted as a choice.
    Answer({OkCommand}, [] { dynamic_cast<Core::Types::AlternativesProperty&>(Row(1)).SetValue(2); });
    RecordCueDialog::Show({}, *manager, console.CreateEntry());
    manager->RemoveCueRecorder(&console);
    EXPECT_THAT(console.Answers, ElementsAre("Kind=Group", "None=", "Name="));
}

TEST_F(ViewDialogTest, ATextComesBackOnlyWhenAccepted) {
    Answer({OkCommand});
    // The line break must come back as the same two characters, though the text has passed through
    // an edit control.
    EXPECT_EQ(TextEditDialog::Show({}, "Note", "One\r\nTwo"), String("One\r\nTwo"));
    Answer({CancelCommand});
    EXPECT_FALSE(TextEditDialog::Show({}, "Note", "One"));
}

// A segment is stored relative to its own size: the scale is media over segment, 1920 / 960 = 2,
// and the offset is the negated position over segment, -960 / 960 = -1. The height gives the same
// with 1080 and 540.
TEST_F(ViewDialogTest, AMediaSegmentIsKeptInUnitsOfTheSegmentAndMustLieInTheMedia) {
    using Boxes = std::vector<std::int32_t>;
    // Lists the boxes in the order they were made: media width and height, then the segment's x,
    // y, width and height.
    const auto boxes = [] {
        Boxes values;
        for (const Controls::EditBox* box : FindControls<Controls::EditBox>())
            values.push_back(box->GetInteger());
        return values;
    };
    const auto type = [](std::size_t box, const std::string& text) {
        FindControls<Controls::EditBox>().at(box)->SetFocus();
        Tests::Xdotool("key ctrl+a");
        Tests::Xdotool("type " + text);
    };
    const auto isOkEnabled = [] { return FindControls<Controls::PushButton>().front()->IsEnabled(); };

    UI::Dialogs::MediaSegment segment{{1920, 1080}, {}, {}};
    Answer({OkCommand}, [&] {
        EXPECT_EQ(boxes(), (Boxes{1920, 1080, 0, 0, 1920, 1080})) << "no segment yet: the whole frame";
        // While these are typed, the segment may reach past the media, as x = 960 does with the
        // width still 1920. Only the final state has to be valid for the OK that follows.
        for (const auto& [box, text] : {std::pair{2, "960"}, {3, "540"}, {4, "960"}, {5, "540"}})
            type(box, text);
        EXPECT_TRUE(Tests::PumpUntil([&] { return boxes() == Boxes{1920, 1080, 960, 540, 960, 540}; }));
    });
    EXPECT_TRUE(MediaSegmentDialog::Show({}, segment));
    EXPECT_EQ(segment.Offset, Vector2f(-1, -1));
    EXPECT_EQ(segment.Scale, Vector2f(2, 2));

    // Each edit builds on the ones before it. With a width of 960, x = 961 ends at 1921 and is
    // refused, while 960 ends exactly at 1920 and is accepted. A width of 0 is refused as well.
    // With the largest media width, x = 2147483647 plus any width no longer fits in 32 bits, and
    // the check must refuse it instead of wrapping round to a negative end.
    const struct {
        std::size_t Box;
        const char* Text;
        bool IsValid;
    } edits[] = {
        {2, "961", false},       {2, "960", true},         {4, "0", false}, {4, "960", true},
        {0, "2147483647", true}, {2, "2147483647", false}, {4, "1", false}, {2, "0", true},
    };
    Answer({OkCommand, CancelCommand}, [&] {
        EXPECT_EQ(boxes(), (Boxes{1920, 1080, 960, 540, 960, 540}));
        for (const auto& [box, text, isValid] : edits) {
            type(box, text);
            // Waits for the text and the button together, since the button follows the text only
            // once the keys have been handled.
            EXPECT_TRUE(Tests::PumpUntil([&] {
                return FindControls<Controls::EditBox>().at(box)->GetText() == text && isOkEnabled() == isValid;
            })) << box
                << " := " << text;
        }
        // Restores the media width and leaves the segment one pixel too far right, 961 + 960 =
        // 1921, so OK must do nothing and Cancel must close the dialog with the stored segment
        // untouched.
        type(0, "1920");
        type(2, "961");
        type(4, "960");
        EXPECT_TRUE(Tests::PumpUntil([&] { return boxes() == Boxes{1920, 1080, 961, 540, 960, 540}; }));
    });
    EXPECT_FALSE(MediaSegmentDialog::Show({}, segment)) << "OK was disabled";
    EXPECT_EQ(segment.Offset, Vector2f(-1, -1));
    EXPECT_EQ(segment.MediaSize, Vector2i(1920, 1080));
}

TEST_F(ViewDialogTest, ARowThatOpensADialogWritesOnlyWhatIsAccepted) {
    struct Host final : Window {};
    const WindowHandle host = *Window::Create(std::make_unique<Host>(), {}, "Host", {}, 0, 0, 300, 200);
    auto* const list = Controls::PropertyList::Create(host);
    project.SequentialUnitPrefix.Store("A");
    Support::StringUIProperty prefix("Prefix", project.SequentialUnitPrefix);
    prefix.SetOpensDialog(true);
    list->AddProperty(prefix);
    Tests::ShowAndActivate(host);

    // Cancel comes first, while the prefix is still "A"; OK then changes it to "B".
    for (const int command : {CancelCommand, OkCommand}) {
        Answer({command}, [] {
            EXPECT_EQ(OpenDialog().GetText(), "Prefix");
            // Typed without Ctrl+A: the dialog must open with its text selected, or the result
            // would hold the old "A" too.
            Tests::Xdotool("type 'B'");
            EXPECT_TRUE(Tests::PumpUntil([] { return FindControl<Controls::TextWindow>().GetText() == "B"; }));
        });
        list->SelectRow(0);
        // Returns only when the dialog has closed, so the result can be checked on the next line.
        list->BeginEditSelected();
        EXPECT_EQ(project.SequentialUnitPrefix.Get(), command == OkCommand ? "B" : "A");
    }
    project.GetUndo().Undo();
    EXPECT_EQ(project.SequentialUnitPrefix.Get(), "A");
    // Destroyed while `prefix` still exists, as the list was given that property by reference.
    host.Destroy();
}

TEST_F(ViewDialogTest, AnImageIsSavedAtTheChosenSizeWhichIsRemembered) {
    const Tests::TemporaryFolder folder;
    const Tests::Graphics graphics;
    const auto renderer = Gx::ViewportRenderer::Create(project, graphics.Resources());

    Answer({OkCommand}, [] {
        auto& resolution = FindControl<Controls::ComboBox>();
        EXPECT_EQ(resolution.GetSelectedItem()->GetText(), "1920 x 1080");
        // The first item is 1280 x 720, which the saved file must show in place of the preselected
        // size.
        resolution.SelectItem(resolution.GetItem(0));
        FindControl<Controls::CheckBox>().SetChecked(true);
    });
    SaveImageDialog::Show({}, *view, *renderer, Tests::PathString(folder.Path() / "still.png"));

    const auto size = Tests::RunTool(folder.Path(), "identify -format %wx%h still.png");
    EXPECT_EQ(std::string(size.begin(), size.end()), "1280x720");
    const auto stored = project.UISettings.GetValue("SaveImageDialogLastResolution").value();
    // The first eight bytes are the width and height, lowest byte first: 0x0500 = 1280 and 0x02D0
    // = 720. The last byte is checked again below, to show that a failed save with the box
    // unticked has not overwritten it.
    EXPECT_THAT(std::vector(stored.begin(), stored.end()), ElementsAre(0, 5, 0, 0, 0xD0, 2, 0, 0, 0, 1, 1));

    // The message box has the dialog's title, so while it is open two windows carry that. A key that comes before it
    // is ready is lost, so the user presses again while it stays.
    const auto closeMessage = [] {
        const auto isShown = [] {
            // xdotool reports failure when it finds no window, which `|| true` turns into an empty
            // list. It prints one line for each window, so two line breaks mean dialog and
            // message.
            const std::string found = Tests::RunPumping("xdotool search --name '^Save image$' || true");
            return std::count(found.begin(), found.end(), '\n') == 2;
        };
        EXPECT_TRUE(Tests::PumpUntil(isShown));
        for (int attempt = 0; attempt < 5 && isShown(); ++attempt) {
            Tests::Xdotool("key Return");
            std::ignore = Tests::PumpUntil([&] { return !isShown(); }, std::chrono::seconds(3));
        }
    };
    // A file that cannot be written is known before the still renders, and the message and the log say why: a folder
    // that is not there, or a name whose ending the writer does not know.
    const std::pair<std::filesystem::path, std::string> unwritable[] = {
        {folder.Path() / "missing" / "still.png", "No such file or directory"},
        {folder.Path() / "still.tif", "its ending names no image format; use .png, .jpg, .jpeg or .bmp"}};
    for (const auto& [file, reason] : unwritable) {
        SCOPED_TRACE(file.string());
        bool staysOpen = false;
        Answer({CancelCommand}, [&] {
            FindControl<Controls::CheckBox>().SetChecked(false);
            // Kept now, because the message box will be the last top-level window while it is
            // open.
            const WindowHandle dialog = OpenDialog();
            // Queued before OK is sent: the command does not return until the message box is
            // closed, so whatever closes it must already be waiting.
            Tests::Later(closeMessage);
            Window::SendCommand(dialog, {}, 0, OkCommand);
            staysOpen = dialog.Exists();
        });
        // The draw calls are counted before and after, which shows that the path was refused
        // before any rendering began.
        const std::uint64_t drawCalls = graphics.Resources().GetRenderer().Counters().DrawCalls;
        Tests::CapturedLog log;
        const String path = Tests::PathString(file);
        SaveImageDialog::Show({}, *view, *renderer, path);
        EXPECT_TRUE(staysOpen);
        EXPECT_THAT(log.Take(),
                    testing::Contains(testing::HasSubstr("Cannot write the image " + path.ToUtf8() + ": " + reason)));
        EXPECT_EQ(graphics.Resources().GetRenderer().Counters().DrawCalls, drawCalls) << "nothing rendered";
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".part")) << "nor a draft";
        EXPECT_EQ(project.UISettings.GetValue("SaveImageDialogLastResolution").value().back(), 1)
            << "nothing remembered";
    }

    // Reads the same stored value under two source versions. Both give the preset, but the older
    // one does not take over the memory option, although it was stored as set.
    for (const bool hasOptions : {false, true}) {
        project.SourceVersion = hasOptions ? 230000005 : 230000004;
        EXPECT_EQ(SaveImageDialog::Choice::Load(project).Preset, 2);
        EXPECT_EQ(SaveImageDialog::Choice::Load(project).Options.MinimizeMemory, hasOptions);
    }
}

// The still renders on the dialog's thread, which between its steps lets only the dialog's own painting and input
// through, so its progress shows where the dialog paints it.
TEST_F(ViewDialogTest, AStillPaintsHowFarItIsAsItRenders) {
    AddSelected({});
    view->Type.Store(SimulatorView::Types::Live);
    const Tests::TemporaryFolder folder;
    const Tests::Graphics graphics;
    const auto renderer = Gx::ViewportRenderer::Create(project, graphics.Resources());

    // Covers both ways of rendering, as a whole and in tiles, since each has to report its
    // progress.
    for (const bool minimizeMemory : {false, true}) {
        // Declared out here because it is read after the dialog has closed, but made inside the
        // answer, when the control it listens to exists.
        std::unique_ptr<Tests::PaintedTexts> painted;
        Answer({OkCommand}, [&] {
            auto& resolution = FindControl<Controls::ComboBox>();
            resolution.SelectItem(resolution.GetItem(0));
            FindControl<Controls::CheckBox>().SetChecked(minimizeMemory);
            painted = std::make_unique<Tests::PaintedTexts>(FindControl<Controls::Static>());
            // Until the dialog is on the screen, nothing of it is painted.
            EXPECT_TRUE(Tests::PumpUntil([&] { return !painted->Get().empty(); }));
        });
        SaveImageDialog::Show({}, *view, *renderer, Tests::PathString(folder.Path() / "still.png"));

        std::vector<int> shares;
        for (const std::string& text : painted->Get()) {
            // Texts without a number after "Rendering:", such as those shown before the start, are
            // passed over.
            if (int share = 0; std::sscanf(text.c_str(), "Rendering: %d %%", &share) == 1)
                shares.push_back(share);
        }
        SCOPED_TRACE(minimizeMemory ? "in tiles" : "whole");
        EXPECT_THAT(shares, testing::Contains(0));
        EXPECT_TRUE(std::ranges::is_sorted(shares));
        // Repeated paints of one share count once, so at least five different shares strictly
        // between 0 and 100 must have been on the screen.
        EXPECT_GE(std::ranges::count_if(std::set(shares.begin(), shares.end()),
                                        [](int share) { return share > 0 && share < 100; }),
                  5);
    }
}

// The still renders on the dialog's thread, which answers the desktop between its steps and takes the dialog's own
// input: Escape or a click on Cancel stops it at the next step, and the dialog stays open for another try.
TEST_F(ViewDialogTest, EscapeOrCancelStopsAStillBetweenItsStepsAndLeavesNoFile) {
    AddSelected({});
    view->Type.Store(SimulatorView::Types::Live);
    const Tests::TemporaryFolder folder;
    const Tests::Graphics graphics;
    const auto renderer = Gx::ViewportRenderer::Create(project, graphics.Resources());
    const std::filesystem::path still = folder.Path() / "still.png";
    // As a killed run leaves it.
    Tests::WriteFile(folder.Path() / "still.png.part", std::vector<std::uint8_t>(4096, 1));

    // The planted draft is there only for the first round; the second checks that the dialog also
    // clears up after itself alone.
    for (const std::string stop : {"Escape", "Cancel"}) {
        SCOPED_TRACE(stop);
        std::vector<int> shares;
        std::size_t sharesWhenAsked = 0;
        bool stayedOpen = false;
        bool onlyCancelWasEnabled = false;
        bool isEnabledAgain = false;
        // Queued directly and not through Answer, because the dialog must be examined between the
        // OK and the Cancel that closes it. Capturing by reference works as Show keeps the test's
        // locals alive.
        Tests::Later([&] {
            auto& resolution = FindControl<Controls::ComboBox>();
            resolution.SelectItem(resolution.GetItem(0));
            const WindowHandle cancel = FindControls<Controls::PushButton>().back()->GetWindowHandle();
            Controls::Static& progress = FindControl<Controls::Static>();
            bool isPainted = false;
            // Called from within the painting of the progress text, which lets the test act in the
            // middle of a render that is holding this thread.
            Core::Windows::PeerLink::PeerOf(progress)->HearPaints([&] {
                isPainted = true;
                int share = 0;
                if (std::sscanf(progress.GetText().ToUtf8().c_str(), "Rendering: %d %%", &share) != 1)
                    return;
                shares.push_back(share);
                // Asks only once, and only after the first share above 0, so the render is surely
                // under way.
                if (share == 0 || sharesWhenAsked != 0)
                    return;
                sharesWhenAsked = shares.size();
                onlyCancelWasEnabled = !resolution.IsEnabled() && cancel.IsEnabled();
                // Sent without handling events here, so that only the dialog's steps take them.
                const Vector2i centre = cancel.GetScreenBounds().GetPosition() + cancel.GetClientSize() / 2;
                // The pause gives the input time to arrive before the render goes on to its next
                // step, where it is to be noticed.
                Tests::RunTool(folder.Path(), stop == "Escape" ? "xdotool key Escape; sleep 0.3"
                                                               : "xdotool mousemove " + std::to_string(centre.x) + " " +
                                                                     std::to_string(centre.y) + " click 1; sleep 0.3");
            });
            // Until the dialog is on the screen, it takes no input.
            EXPECT_TRUE(Tests::PumpUntil([&] { return isPainted; }));
            const WindowHandle dialog = OpenDialog();
            // Returns when the render has stopped, so the lines after it see the dialog as the
            // interruption left it.
            Window::SendCommand(dialog, {}, 0, OkCommand);
            stayedOpen = dialog.Exists();
            isEnabledAgain = resolution.IsEnabled();
            // The listener refers to locals of this function and has to be taken off before they
            // go.
            Core::Windows::PeerLink::PeerOf(progress)->HearPaints(nullptr);
            // The first Cancel only stopped the render; this one closes the idle dialog and lets
            // Show return.
            Window::SendCommand(dialog, {}, 0, CancelCommand);
        });
        SaveImageDialog::Show({}, *view, *renderer, Tests::PathString(still));

        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(onlyCancelWasEnabled && isEnabledAgain);
        // An assertion, because without a request to stop `shares` could be empty and `back` below
        // would be undefined.
        ASSERT_GT(sharesWhenAsked, 0u);
        EXPECT_LT(shares.back(), 100) << "stopped before its end";
        // Two more paints are allowed for steps already under way: if the stop was asked at the
        // third paint, there may be five.
        EXPECT_LE(shares.size(), sharesWhenAsked + 2) << "at one of the next steps";
        EXPECT_FALSE(std::filesystem::exists(still));
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "still.png.part"))
            << "nor a draft, its own or an earlier one";
    }
    // Holds for both rounds, since neither of them finished a save.
    EXPECT_FALSE(project.UISettings.GetValue("SaveImageDialogLastResolution")) << "nothing remembered";
}

} // namespace UI::Dialogs
