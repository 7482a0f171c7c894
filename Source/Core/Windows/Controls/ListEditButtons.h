#pragma once

#include "Core/Windows/Layout/BoxLayout.h"
#include "Core/Windows/UserAction.h"
#include "Core/Windows/Window.h"

#include <array>
#include <vector>

namespace Core::Windows::Controls {

/// The buttons under a list that add to it, remove from it and offer more. Each is enabled while one of its actions is,
/// and runs the action from the window with the focus. The actions must outlive it. Main thread only.
class ListEditButtons final : public Window, private UserAction::Host {
public:
    /// A null entry stands for a separator in the button's menu.
    using Actions = std::vector<UserAction*>;

    /// A button without actions is left out. Without `addText` the first action's text is shown.
    static ListEditButtons* Create(WindowHandle parent, const String& addText, Actions addActions,
                                   UserAction& removeAction, const String& moreText = {}, Actions moreActions = {});
    static ListEditButtons* Create(WindowHandle parent, UserAction& addAction, UserAction& removeAction,
                                   const String& moreText = {}, Actions moreActions = {});

    ListEditButtons(const String& addText, Actions addActions, UserAction& removeAction, const String& moreText,
                    Actions moreActions);

    /// In 96-dpi units.
    Vector2i GetPreferredSize();

    /// Offers the further actions at the cursor, as the context menu of `window`.
    void ShowMoreMenu(WindowHandle window);

private:
    enum Command { Add = 101, Remove = 102, More = 103 };

    struct Group {
        Command Id;
        String Text;
        Actions Offered;
        WindowHandle Button = {};
    };

    bool OnCreate(WindowEvent& event) override;
    void OnSize(WindowEvent& event, int width, int height) override;
    void OnCommand(WindowEvent& event, WindowHandle control, int notification, int command) override;
    void OnDestroy(WindowEvent& event) override;
    void UpdateAction(UserAction&) override { EnableButtons(); }

    void EnableButtons() const;
    static void Offer(const Actions& actions, WindowHandle owner, Vector2i screenPosition);

    std::array<Group, 3> m_groups;
    BoxLayout m_layout{Orientation::Horizontal, 0};
};

} // namespace Core::Windows::Controls
