/*
 * Drives a property list with real keys and clicks and checks which row is edited, what value a
 * commit stores and where the focus ends. The fixture is also the handler of the list and, where a
 * test passes it in, of a property: selection changes land in Events, and a value change empties
 * the list. The constructor puts a heading in row 0, so the properties that tests add start at row
 * 1.
 */
#include "Core/Windows/Controls/PropertyList.h"
#include "Core/Windows/Properties/AlternativesProperty.h"
#include "Core/Windows/Properties/ColorProperty.h"
#include "Core/Windows/Properties/ExpressionProperty.h"
#include "Core/Windows/Properties/IPAddressProperty.h"
#include "Core/Windows/Properties/IntProperty.h"
#include "Tests/Core/Windows/Controls/ControlTest.h"

namespace Core::Windows::Controls {
namespace {

using namespace Types;

class PropertyLists : public ControlTest, public PropertyListHandler, public PropertyHandler {
protected:
    PropertyLists() {
        List.Move(0, 0, 400, 200);
        List.AddHeading("Heading");
    }

    void OnSelectionChanged(PropertyList&, Property* property) override {
        Events.Add(property ? property->GetName() : "none");
    }
    // Deletes the property that is calling, along with its row and the heading. It runs only for a
    // property that was created with the fixture as its handler.
    void OnValueChanged(Property&) override { List.Clear(); }

    template <typename Type, typename... Arguments>
    Type& Add(Arguments... arguments) {
        auto property = std::make_unique<Type>(arguments...);
        // Taken before the move, which empties the pointer. The reference holds until the list
        // drops the property.
        Type& added = *property;
        List.AddProperty(std::move(property));
        return added;
    }

    void Edit(int row) {
        List.SetFocus();
        List.SelectRow(row);
        Xdotool("key Return");
    }

    PropertyList& List = *PropertyList::Create(Frame, this);
};

TEST_F(PropertyLists, RowsAreEditedInsideAModalDialog) {
    ExpressionProperty length("Length", UnitKind::Length, 1, 0, 0);
    IntProperty channel("Channel", 1, 1, 512);
    AlternativesProperty mode("Mode", 1);
    mode.AddAlternative("First", 1);
    mode.AddAlternative("Second", 2);

    auto owned = std::make_unique<ProbeWindow>();
    ProbeWindow& dialog = *owned;
    PropertyList* list = nullptr;
    dialog.Command = Frame.Command;
    dialog.Created = [&] {
        list = PropertyList::Create(dialog);
        list->Move(0, 0, 300, 200);
        list->AddHeading("Heading");
        // These are added by reference, unlike those that Add hands over, so their values can
        // still be read once the dialog has gone.
        for (Property* property : std::initializer_list<Property*>{&length, &channel, &mode})
            list->AddProperty(*property);
        list->SetFocus();
        return true;
    };
    // Queued first, because ShowModal does not return until EndModal is called in here.
    Later([&] {
        ShowAndActivate(dialog);
        Xdotool("key Return type '1)'");
        // The text 1) is no complete expression, so Return leaves the editor open and red until
        // Escape drops it.
        Xdotool("key Return");
        EXPECT_EQ(list->GetEditedProperty(), &length);
        EXPECT_TRUE(ShowsRed(*list));
        Xdotool("key Escape Return type \"5' 3\\\"\"");
        // 600 is above the maximum of 512 and is stored as 512.
        Xdotool("key Return Down Return type 600");
        Xdotool("key Down Return Down Return");
        Xdotool("key Down Return");
        EXPECT_EQ(mode.GetValue(), 2);
        EXPECT_EQ(list->GetEditedProperty(), nullptr);
        // The keys so far were used up by the list and its editors. With no editor open, the next
        // Escape reaches the dialog as command 2.
        EXPECT_THAT(TakeEvents(), IsEmpty());
        Xdotool("key Escape");
        EXPECT_THAT(TakeEvents(), ElementsAre("command 2"));
        dialog.EndModal();
    });
    ASSERT_TRUE(Window::ShowModal(std::move(owned), Frame, "Dialog", WindowFlags::None, 300, 200));

    // 5' 3" is 63 inches, and 63 * 0.0254 is 1.6002 metres.
    EXPECT_FLOAT_EQ(length.GetValue(), 1.6002f);
    PaintContext context(nullptr, 96);
    EXPECT_EQ(length.MeasureValue(context, 0), context.MeasureText("1m 600mm (5' 3\")").x);
    EXPECT_EQ(channel.GetValue(), 512);
}

TEST_F(PropertyLists, HeadingsAndGreyRowsOpenNoEditor) {
    List.SetFocus();
    Settle();
    EXPECT_EQ(List.GetSelectedRow(), -1);

    List.AddProperty(std::make_unique<StringProperty>("Greyed", ""), true);
    Add<StringProperty>("Fixed", "").SetReadOnly(true);
    // Row 0 is the heading, row 1 is greyed and row 2 is read-only.
    for (int row = 0; row < 3; ++row) {
        Edit(row);
        EXPECT_EQ(List.GetEditedProperty(), nullptr) << row;
    }
    Xdotool("key Up Up");
    EXPECT_THAT(TakeEvents(), ElementsAre("Greyed", "none"));
}

TEST_F(PropertyLists, TextThatHasNoValue) {
    const auto& address = Add<IPAddressProperty>("Address", 0x0A000001u);
    const auto& angle = Add<ExpressionProperty>("Angle", UnitKind::Angle, 15.0f, 2.0f, 30.0f);
    Edit(1);
    Xdotool("key x Return");
    EXPECT_EQ(List.GetEditedProperty(), &address);
    // Text that is no address keeps the editor open on Return, but must not hold the focus:
    // leaving drops the text and keeps the old value.
    Frame.SetFocus();
    EXPECT_EQ(List.GetEditedProperty(), nullptr);
    EXPECT_EQ(address.GetText(), "10.0.0.1");
    EXPECT_EQ(WindowHandle::GetFocus(), Frame);

    Edit(2);
    Xdotool("key 1 slash 0 Return");
    // A division by zero gives the lower limit, 2, and not the 15 from before.
    EXPECT_EQ(angle.GetValue(), 2);
}

TEST_F(PropertyLists, ScrollingDropsTheEditAndAClickElsewhereCommitsIt) {
    const auto& name = Add<StringProperty>("Name", "old");
    for (int row = 0; row < 30; ++row)
        Add<StringProperty>("Other", "");
    Edit(1);
    Xdotool("type new");
    Click(List, {10, 100});
    EXPECT_EQ(name.GetValue(), "new");

    Edit(1);
    Xdotool("type lost");
    // Button 5 is a turn of the wheel downwards; the rows above are there to give the list
    // something to scroll.
    MouseAt(List, {10, 150}, "click 5");
    EXPECT_EQ(List.GetEditedProperty(), nullptr);
    EXPECT_EQ(name.GetValue(), "new");
}

TEST_F(PropertyLists, ADoubleClickDropsTheChoicesDown) {
    auto& mode = Add<AlternativesProperty>("Mode", 1);
    mode.AddAlternative("First", 1);
    mode.AddAlternative("Second", 2);
    const int rowHeight = Platform::Desktop::LineHeight({}) + 3;
    // With rows 20 high, row 1 spans 20 to 40 and this hits 30. The later click at 55 lies below
    // the row, in the choices that dropped down.
    MouseAt(List, {200, rowHeight * 3 / 2}, "click --repeat 2 --delay 30 1");
    EXPECT_EQ(List.GetEditedProperty(), &mode);
    MouseAt(List, {200, rowHeight * 11 / 4}, "sleep 0.5 click 1");
    EXPECT_EQ(mode.GetValue(), 2);
    EXPECT_EQ(WindowHandle::GetFocus(), List);
}

TEST_F(PropertyLists, AHandlerMayDeleteThePropertyThatIsCommitting) {
    Add<IntProperty>("Count", 1, 0, 0, static_cast<PropertyHandler*>(this));
    Edit(1);
    Xdotool("key 2 Return");
    EXPECT_EQ(List.GetRowCount(), 0);
}

TEST_F(PropertyLists, TheListMayGoWhileTheColorChooserIsOpen) {
    Add<ColorProperty>("Color", Color(255, 0, 0));
    Settle();
    EXPECT_TRUE(ShowsRed(List));
    List.SelectRow(1);
    // The chooser holds up BeginEditSelected, so this runs while it is open. Return then accepts a
    // color for a list that no longer exists, and List must not be used after that.
    Later([&] {
        List.Destroy();
        Xdotool("sleep 0.5 key Return");
    });
    List.BeginEditSelected();
}

} // namespace
} // namespace Core::Windows::Controls
