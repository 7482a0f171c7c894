#pragma once

#include "Core/Vocabulary.h"

namespace Communication::Base {

/// A session with a console, to which the project can be linked.
class UserSession : public Core::ReferenceCounted {
public:
    const Uuid& GetId() const { return m_id; }

    /// Whether the console wants to hear of the values that the user sets by hand. Any thread may ask.
    virtual bool SupportsFeedback() const = 0;

private:
    const Uuid m_id = Uuid::Create();
};

} // namespace Communication::Base
