#pragma once

#include "Core/Concurrency/HandlerList.h"
#include "Core/Vocabulary.h"

namespace UI::Support {

class PropertyReadOnlyConditionHandler {
public:
    virtual void HandleReadOnlyConditionChanged() = 0;

protected:
    ~PropertyReadOnlyConditionHandler() = default;
};

/// A reason for which some properties cannot be edited at times. It belongs to the main thread.
class PropertyReadOnlyCondition : public Core::ReferenceCounted {
public:
    virtual bool IsReadOnly() const = 0;

    /// To be told whenever the answer may have changed.
    Core::Concurrency::HandlerList<PropertyReadOnlyConditionHandler> Handlers;
};

} // namespace UI::Support
