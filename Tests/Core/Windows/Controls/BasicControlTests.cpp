/*
 * Puts the basic controls into a shown frame, works them with real keys and clicks, and compares
 * what they report and in which order. The fixture itself is the handler for the edit box, combo
 * box, image box, text window and scroll window, and its callbacks write short lines to the Events
 * log; commands from buttons arrive there through the frame. TakeEvents lets pending work settle,
 * returns the lines and clears the log, so an expectation covers what has happened since the
 * previous call.
 */
#include "Core/Imaging/Image.h"
#include "Core/Windows/Controls/CheckBox.h"
#include "Core/Windows/Controls/ComboBox.h"
#include "Core/Windows/Controls/EditBox.h"
#include "Core/Windows/Controls/ImageBox.h"
#include "Core/Windows/Controls/ListEditButtons.h"
#include "Core/Windows/Controls/PushButton.h"
#include "Core/Windows/Controls/ScrollWindow.h"
#include "Core/Windows/Controls/TabWindow.h"
#include "Core/Windows/Controls/TextWindow.h"
#include "Core/Windows/Controls/WebBrowser.h"
#include "Tests/Core/Windows/Controls/ControlTest.h"
#include "Tests/Support/Folders.h"

#include <fstream>

namespace Core::Windows::Controls {
namespace {

class BasicControls : public ControlTest,
                      public EditBoxHandler,
                      public ComboBoxHandler,
                      public ImageBoxHandler,
                      public TextWindowHandler,
                      public ScrollWindow::Content {
protected:
    void OnEditCancel(EditBox&) override { Events.Add("cancel"); }
    void OnEditTextChanged(EditBox&) override { Events.Add("changed"); }
    void OnEditValidityChanged(EditBox&, Types::Expression::Error error) override {
        Events.Add(error == Types::Expression::Error::None ? "valid" : "invalid");
    }
    bool OnEditCommit(EditBox& box, bool byReturn) override {
        Events.Add(Format(byReturn ? "return {0}" : "leave {0}", box.GetText()));
        // Refuses the text 13, so that a test can see what a box does when its commit is turned
        // down.
        return box.GetText() != "13";
    }
    void OnEditRevert(EditBox&) override { Events.Add("revert"); }
    void OnComboBoxSelection(ComboBox& box) override { Events.Add(box.GetSelectedItem()->GetText()); }
    void OnComboBoxDone(ComboBox&) override { Events.Add("done"); }
    void OnImageBoxClick(ImageBox&) override { Events.Add("click"); }
    void OnTextChanged(TextWindow&) override { Events.Add("changed"); }
    void OnScrollAreaChanged(const Rect2i&) override { Events.Add("area"); }
    void SetScrollPosition(int position) override { Events.Add(String::FromInt(position)); }
};

TEST_F(BasicControls, ADigitsBoxDropsLettersAndCommitsWhenTabLeavesIt) {
    EditBox& box = *EditBox::CreateDefault(Frame, this);
    const EditBox& next = *EditBox::Create(Frame, nullptr, false, {}, 0, 30);
    box.SetInteger(99);
    box.SetFocus();
    // The double dash keeps xdotool from taking -a7 for an option. Typing replaces the 99, which
    // is selected when the box gets the focus.
    Xdotool("type -- -a7");
    EXPECT_EQ(box.GetInteger(), -7);
    Xdotool("key Escape Return Tab");
    // Two changes for three typed characters, since the a is dropped. Return and Tab both commit,
    // and the callback can tell them apart.
    EXPECT_THAT(TakeEvents(), ElementsAre("changed", "changed", "cancel", "return -7", "leave -7"));
    EXPECT_TRUE(next.HasFocus());

    box.SetText("13");
    // Goes back into the box and leaves it again. The handler refuses 13, and the box answers with
    // a revert.
    Xdotool("key shift+Tab Tab");
    EXPECT_THAT(TakeEvents(), ElementsAre("leave 13", "revert"));
}

TEST_F(BasicControls, AnInvalidExpressionIsRedAndNeverCommitted) {
    EditBox& box = *EditBox::CreateExpression(Frame, this, Types::UnitKind::Length);
    box.SetFocus();
    Xdotool("type 1");
    EXPECT_THAT(TakeEvents(), ElementsAre("changed"));
    Xdotool("type '))'");
    Xdotool("key Return");
    // The first parenthesis makes the text invalid, which is reported before the change. The
    // second changes the text but not its validity, and Return reports no commit.
    EXPECT_THAT(TakeEvents(), ElementsAre("invalid", "changed", "changed"));
    EXPECT_TRUE(ShowsRed(box));
    Frame.SetFocus();
    // Leaving an invalid box reverts it without asking the handler to commit.
    EXPECT_THAT(TakeEvents(), ElementsAre("revert"));

    box.SetQuantity(2);
    Settle();
    EXPECT_FALSE(ShowsRed(box));
    EXPECT_EQ(box.GetQuantity(), 2);
}

TEST_F(BasicControls, ATextWindowEndsItsLinesWithCrLf) {
    TextWindow& text = *TextWindow::Create(Frame, this, {.Border = true});
    text.Move(0, 0, 200, 100);
    text.SetText("old\r\ntext");
    EXPECT_EQ(text.GetText(), "old\r\ntext");
    // Text that is set by the program is not reported as a change; typing is.
    EXPECT_THAT(TakeEvents(), IsEmpty());
    text.SetFocus();
    // The first key replaces the old text, and Return adds both \r and \n.
    Xdotool("key a Return b");
    EXPECT_EQ(text.GetText(), "a\r\nb");
    EXPECT_TRUE(Events.Has("changed"));
}

TEST_F(BasicControls, ButtonsGiveTheirCommandsToTheParent) {
    const PushButton& button = *PushButton::Create(Frame, "OK", 7);
    const CheckBox& check = *CheckBox::Create(Frame, "R&D", 8);
    EXPECT_EQ(button.GetPreferredSize().x, 75);
    // The ampersand is kept as text and does not mark an access key.
    EXPECT_EQ(check.GetText(), "R&D");
    button.Move(0, 0, 75, 24);
    check.Move(0, 40, 75, 24);

    Click(button, {10, 10});
    // The click leaves the focus on the button, so Return presses it a second time.
    Xdotool("key Return");
    Click(check, {8, 12});
    EXPECT_THAT(TakeEvents(), ElementsAre("command 7", "command 7", "command 8"));
    EXPECT_TRUE(check.IsChecked());
}

TEST_F(BasicControls, AnImageBoxClicksOnlyWhenReleasedInside) {
    const Ref<Image> red = Image::Create(1, 1, false);
    // The bytes of a pixel start with blue, green and red, so the 255 in third place makes it red.
    std::ranges::copy(std::array{0, 0, 255, 0}, red->Pixels().begin());
    const ImageBox& box = *ImageBox::Create(Frame, this, {}, red);
    box.Move(0, 0, 50, 50);

    MouseAt(box, {10, 10}, "mousedown 1");
    EXPECT_TRUE(ShowsRed(box));
    // The box covers x from 0 to 49, so 50 is the first position outside. The red image shows
    // while the button is held down and goes away without a click.
    MouseAt(box, {50, 10}, "mouseup 1");
    EXPECT_FALSE(ShowsRed(box));
    EXPECT_THAT(TakeEvents(), IsEmpty());
    Click(box, {40, 40});
    EXPECT_THAT(TakeEvents(), ElementsAre("click"));
}

TEST_F(BasicControls, ASortedComboBoxRenumbersAndReportsEachClosingOnce) {
    ComboBox& box = *ComboBox::Create(Frame, this, true);
    box.Move(0, 50, 100, 24);
    const ComboBoxItem& b = box.AddItem(std::make_unique<ComboBoxItem>("B"));
    EXPECT_EQ(box.GetSelectedItem(), nullptr);
    box.SelectItem(&b);
    // Sorting ignores case, otherwise B (66) would come before a (97). The new item takes index 0
    // and B moves to 1, but the selection stays with the item and not with its old index.
    EXPECT_EQ(box.AddItem(std::make_unique<ComboBoxItem>("a")).GetIndex(), 0);
    EXPECT_EQ(b.GetIndex(), 1);
    EXPECT_EQ(box.GetSelectedItem(), &b);

    box.SetFocus();
    box.DropDown();
    // Up moves to a in the open list, and Escape closes it with B still selected. Both ways of
    // closing end in a single done.
    Xdotool("key Up Escape");
    EXPECT_THAT(TakeEvents(), ElementsAre("B", "done"));
    box.DropDown();
    Xdotool("key Up Return");
    EXPECT_THAT(TakeEvents(), ElementsAre("a", "done"));
}

TEST_F(BasicControls, ATabWindowShowsOnePage) {
    TabWindow& tabs = *TabWindow::Create(Frame);
    const WindowHandle first = ProbeWindow::Child(tabs), second = ProbeWindow::Child(tabs);
    tabs.AddTab(first, "First");
    tabs.AddTab(second, "Second");
    tabs.Move(0, 0, 300, 200);
    EXPECT_TRUE(first.IsVisible() && !second.IsVisible());
    // The page leaves room for the row of tabs at the top, and a hidden page is laid out like the
    // visible one.
    EXPECT_TRUE(second.GetBounds().Contains({150, 180}) && !second.GetBounds().Contains({150, 10}));

    tabs.SetFocus();
    Xdotool("key Right");
    EXPECT_TRUE(!first.IsVisible() && second.IsVisible());
}

TEST_F(BasicControls, AScrollWindowKeepsItsPageWithinTheRange) {
    ScrollWindow& frame = *ScrollWindow::Create(Frame, false);
    frame.SetRange(200, 10);
    frame.ScrollBy(95);
    frame.SetContent(this);
    frame.Move(0, 0, 100, 200);
    // The highest position is the range less the page plus one: 100 - 10 + 1 = 91. The position of
    // 95 was valid in the range of 200 and is now pulled back to 91.
    frame.SetRange(100, 10);
    // Hits the scroll bar, just right of the client area and above the thumb, which goes back one
    // page: 91 - 10 = 81.
    MouseAt(frame, {frame.GetClientSize().x + 5, 40}, "click 1");
    frame.ScrollBy(-500);
    EXPECT_THAT(TakeEvents(), ElementsAre("area", "91", "81", "0"));
}

TEST_F(BasicControls, ListEditButtonsRunOrOfferTheirActions) {
    UserAction one("One"), two("Two"), remove("Remove", true);
    Frame.Action = [&](UserAction& action) {
        Events.Add(action.GetText());
        return true;
    };
    ListEditButtons& buttons = *ListEditButtons::Create(Frame, "Add", {&one, nullptr, &two}, remove);
    buttons.Move(Rect2i::FromSize({}, buttons.GetPreferredSize()));

    // Both add actions are still disabled, so this click does nothing, and the next one hits the
    // Remove button.
    Click(buttons, {10, 10});
    Click(buttons, {100, 10});
    EXPECT_THAT(TakeEvents(), ElementsAre("Remove"));

    two.SetEnabled(true, true);
    // The pause gives the menu time to open. Up then starts from the bottom, at Two.
    MouseAt(buttons, {10, 10}, "click 1 sleep 0.5 key Up Return");
    EXPECT_THAT(TakeEvents(), ElementsAre("Two"));
    buttons.Destroy();
    // This change comes after the buttons are destroyed and must no longer reach them.
    two.SetEnabled(true, false);

    // A single add action runs at once, with no menu to choose from.
    UserAction only("Only", true);
    ListEditButtons& single = *ListEditButtons::Create(Frame, only, remove);
    single.Move(Rect2i::FromSize({}, single.GetPreferredSize()));
    Click(single, {10, 10});
    EXPECT_THAT(TakeEvents(), ElementsAre("Only"));
    // The actions are locals that end before the fixture destroys Frame, so the buttons that refer
    // to them have to go first.
    single.Destroy();
}

TEST_F(BasicControls, TheBrowserLoadsNothingThatItsTextRefersTo) {
    const TemporaryFolder folder;
    const std::string path = folder.Path() / "red.ppm";
    // The temporary stream closes the file at the end of the statement, so the image is complete
    // before the browser is told about it.
    std::ofstream(path) << "P3 1 1 255 255 0 0\n";
    WebBrowser& browser = *WebBrowser::Create(Frame);
    browser.Move(0, 0, 300, 200);
    browser.ShowHTML(Format("<b>About</b><img src='{0}' width=50 height=50>", String::FromUtf8(path)));
    Settle();
    // Shows that the page itself was loaded, without which the missing red would prove nothing.
    EXPECT_TRUE(browser.GetText().StartsWith("About"));
    EXPECT_FALSE(ShowsRed(browser));
}

} // namespace
} // namespace Core::Windows::Controls
