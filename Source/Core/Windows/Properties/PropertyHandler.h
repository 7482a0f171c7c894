#pragma once

namespace Core::Types {

class Property;

/// Hears of a property's changes, on the main thread.
class PropertyHandler {
public:
    virtual void OnReadOnlyChanged(Property&) {}
    /// The user has confirmed an edit, and `OnValueChanged` has told of the value.
    virtual void OnEditCommitted(Property&) {}
    virtual void OnValueChanged(Property& property) = 0;

protected:
    ~PropertyHandler() = default;
};

} // namespace Core::Types
