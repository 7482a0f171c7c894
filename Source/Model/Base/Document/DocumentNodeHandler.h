#pragma once

#include "Model/Base/Document/Change.h"

namespace Model::Base {

class DocumentNode;

/// Hears of the changes and the end of the one node that it is registered on.
class DocumentNodeHandler {
public:
    /// Also runs on live threads, without the document lock.
    virtual void NodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) = 0;
    virtual void NodeDetached(DocumentNode& node, bool fromUndo) = 0;
    virtual void NodeDestroyed(DocumentNode& node) = 0;

protected:
    ~DocumentNodeHandler() = default;
};

} // namespace Model::Base
