/*
 * Shows up to three buttons in a row, each for a group of user actions. `OnCreate` makes the
 * buttons and registers the window as a host of the actions, so that a change reaches
 * `EnableButtons` through `UpdateAction`; `OnDestroy` takes the registration back. A click is
 * matched to its group by command id, and then either runs the group's one action or offers the
 * group in a menu.
 */
#include "Core/Windows/Controls/ListEditButtons.h"

#include "Core/Windows/Controls/PushButton.h"
#include "Core/Windows/Desktop.h"
#include "Core/Windows/Menu.h"

#include <algorithm>
#include <ranges>

namespace Core::Windows::Controls {
namespace {

// Code that looks into the actions goes through this filter, as a separator is a null pointer.
// Only the menu needs the separators.
constexpr auto WithoutSeparators = std::views::filter([](const UserAction* action) { return action != nullptr; });

/// From the window with the focus, or from `fallback` when none has it.
void RunFromFocus(UserAction* action, WindowHandle fallback) {
    const WindowHandle focus = WindowHandle::GetFocus();
    // The action is null when the menu was closed without a choice.
    if (action)
        Window::ExecuteUserAction(focus.Exists() ? focus : fallback, *action);
}

} // namespace

ListEditButtons* ListEditButtons::Create(WindowHandle parent, const String& addText, Actions addActions,
                                         UserAction& removeAction, const String& moreText, Actions moreActions) {
    return Window::Create(std::make_unique<ListEditButtons>(addText, std::move(addActions), removeAction, moreText,
                                                            std::move(moreActions)),
                          parent, {}, WindowFlags::Child | WindowFlags::Borderless);
}

ListEditButtons* ListEditButtons::Create(WindowHandle parent, UserAction& addAction, UserAction& removeAction,
                                         const String& moreText, Actions moreActions) {
    // The empty text makes `OnCreate` label the button with the action's own text.
    return Create(parent, {}, {&addAction}, removeAction, moreText, std::move(moreActions));
}

ListEditButtons::ListEditButtons(const String& addText, Actions addActions, UserAction& removeAction,
                                 const String& moreText, Actions moreActions)
    : m_groups{{{Add, addText, std::move(addActions)},
                {Remove, {}, {&removeAction}},
                {More, moreText, std::move(moreActions)}}} {}

Vector2i ListEditButtons::GetPreferredSize() {
    // The layout measures in pixels: 150 at 144 dpi become 100 units.
    return m_layout.Measure(*this) * ReferenceDpi / GetDpi();
}

void ListEditButtons::ShowMoreMenu(WindowHandle window) {
    // Relies on the further actions being the last group in the array.
    Offer(m_groups.back().Offered, window, Desktop::GetCursorPosition());
}

bool ListEditButtons::OnCreate(WindowEvent&) {
    for (Group& group : m_groups) {
        // A group that holds nothing but separators counts as empty and gets no button.
        auto actions = group.Offered | WithoutSeparators;
        if (actions.empty())
            continue;
        const PushButton* const button =
            PushButton::Create(*this, group.Text.IsEmpty() ? actions.front()->GetText() : group.Text, group.Id);
        if (!button)
            return false;
        group.Button = *button;
        m_layout.AddWindow(*button, button->GetPreferredSize());
    }
    // Registered after the loop above, so that an update finds the button handles filled in.
    for (const Group& group : m_groups)
        for (UserAction* action : group.Offered | WithoutSeparators)
            action->AddHost(this);
    EnableButtons();
    return true;
}

void ListEditButtons::OnDestroy(WindowEvent&) {
    for (const Group& group : m_groups)
        for (UserAction* action : group.Offered | WithoutSeparators)
            action->RemoveHost(this);
}

void ListEditButtons::OnSize(WindowEvent&, int width, int height) {
    m_layout.Arrange(*this, 0, 0, width, height);
}

void ListEditButtons::OnCommand(WindowEvent&, WindowHandle, int, int command) {
    const auto group = std::ranges::find(m_groups, command, &Group::Id);
    if (group == m_groups.end())
        return;
    // The third button opens its menu even for a single action, so the user sees what it would
    // run. The other two skip the menu when they have one entry.
    if (command != More && group->Offered.size() == 1)
        return RunFromFocus(group->Offered.front(), *this);
    const Rect2i button = group->Button.GetScreenBounds();
    Offer(group->Offered, *this, {button.Left, button.Bottom + 1});
}

void ListEditButtons::EnableButtons() const {
    for (const Group& group : m_groups)
        group.Button.SetEnabled(std::ranges::any_of(group.Offered | WithoutSeparators, &UserAction::IsEnabled));
}

void ListEditButtons::Offer(const Actions& actions, WindowHandle owner, Vector2i screenPosition) {
    UserAction* chosen = nullptr;
    {
        // The menu goes first, as the action may take its actions' owner down.
        Menu menu;
        for (UserAction* action : actions)
            action ? menu.AddAction(*action) : menu.AddSeparator();
        chosen = menu.TrackPopup(owner, screenPosition);
    }
    // The window may have gone while the menu was open. `actions` can be a member of that window,
    // so it is not touched after the popup; the function is static and needs no other member.
    if (owner.Exists())
        RunFromFocus(chosen, owner);
}

} // namespace Core::Windows::Controls
