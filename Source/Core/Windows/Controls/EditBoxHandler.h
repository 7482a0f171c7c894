#pragma once

#include "Core/Types/Expression.h"

namespace Core::Windows::Controls {

class EditBox;

/// Hears what the user does in an edit box. Any call may destroy the box.
class EditBoxHandler {
public:
    /// Escape was pressed.
    virtual void OnEditCancel(EditBox&) {}
    virtual void OnEditTextChanged(EditBox&) {}
    /// Return was pressed, or the box has lost the focus. False refuses the text.
    virtual bool OnEditCommit(EditBox&, bool /*byReturn*/) { return true; }
    /// What is wrong with an expression has changed.
    virtual void OnEditValidityChanged(EditBox&, Types::Expression::Error) {}
    /// The box has lost the focus with a text that is invalid or was refused.
    virtual void OnEditRevert(EditBox&) {}

protected:
    ~EditBoxHandler() = default;
};

} // namespace Core::Windows::Controls
