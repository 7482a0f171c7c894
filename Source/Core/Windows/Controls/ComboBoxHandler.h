#pragma once

namespace Core::Windows::Controls {

class ComboBox;

/// Hears what the user does with a combo box. Either call may destroy the box.
class ComboBoxHandler {
public:
    /// The list has closed, or a key has chosen another item: `GetSelectedItem` tells which.
    virtual void OnComboBoxSelection(ComboBox& box) = 0;
    /// Follows it at once.
    virtual void OnComboBoxDone(ComboBox&) {}

protected:
    ~ComboBoxHandler() = default;
};

} // namespace Core::Windows::Controls
