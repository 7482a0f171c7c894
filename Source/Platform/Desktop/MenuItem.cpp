/*
 * Builds Qt's actions from a tree of menu items, in the same order, and calls itself for each
 * submenu.
 */
#include "Platform/Desktop/MenuItem.h"

#include "Platform/Desktop/QtBridge.h"

#include <QMenu>

namespace Platform::Desktop {

void FillMenu(QWidget& menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (item.Kind == MenuItem::Kinds::SubMenu) {
            // The menu being filled becomes the parent, so Qt deletes the submenu along with it.
            auto* const subMenu = new QMenu(ToQt(item.Text), &menu);
            FillMenu(*subMenu, item.Items);
            menu.addAction(subMenu->menuAction());
            continue;
        }
        // Separators take this path too, and differ only in the flag.
        QAction* const action = menu.addAction(ToQt(item.Text));
        action->setSeparator(item.Kind == MenuItem::Kinds::Separator);
        action->setData(QVariant::fromValue<quint64>(item.Id));
        action->setEnabled(item.Enabled);
        // Only a checked item is checkable, or every item would show an empty box.
        action->setCheckable(item.Checked);
        action->setChecked(item.Checked);
    }
}

} // namespace Platform::Desktop
