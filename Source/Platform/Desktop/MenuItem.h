#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace Platform::Desktop {

/// One line of a menu.
struct MenuItem {
    enum class Kinds { Command, SubMenu, Separator };

    Kinds Kind = Kinds::Separator;
    std::u16string Text; ///< What follows a tab is shown as the shortcut.
    std::uintptr_t Id = 0;
    bool Enabled = true;
    bool Checked = false;
    std::vector<MenuItem> Items;
};

/// Appends the items to a menu or menu bar of Qt's. Each command's action holds its id as data.
void FillMenu(QWidget& menu, const std::vector<MenuItem>& items);

} // namespace Platform::Desktop
