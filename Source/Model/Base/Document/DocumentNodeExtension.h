#pragma once

#include "Model/Base/Document/Change.h"

namespace Model::Base {

class DocumentNode;

/// State that another layer hangs on a node, such as a renderer's. The node never owns it. The two change operations
/// also run on live threads, so they never wait for the document lock.
class DocumentNodeExtension {
public:
    /// The number by which the extension's owner finds it again.
    std::uint32_t GetExtensionKind() const { return m_extensionKind; }

    /// The node was detached or destroyed and has dropped the extension, which may now delete itself.
    virtual void Released(DocumentNode& node) = 0;
    virtual void NodeChanged(DocumentNode& /*node*/, PropertyId /*id*/, bool /*fromUndo*/) {}
    virtual void DescendantChanged(DocumentNode& /*changed*/, PropertyId /*id*/, bool /*fromUndo*/) {}

protected:
    explicit DocumentNodeExtension(std::uint32_t kind) : m_extensionKind(kind) {}
    ~DocumentNodeExtension() = default;

private:
    std::uint32_t m_extensionKind;
};

} // namespace Model::Base
