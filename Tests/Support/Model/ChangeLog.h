#pragma once

#include "Model/Base/Document/DocumentNode.h"
#include "Model/Base/Document/DocumentNodeExtension.h"

#include <mutex>
#include <utility>
#include <vector>

namespace Tests {

/// Notes the ids of the changes of a node and of those below it, for as long as the node stays attached.
class ChangeLog final : private Model::Base::DocumentNodeExtension {
public:
    explicit ChangeLog(Model::Base::DocumentNode& node) : DocumentNodeExtension(UINT32_MAX), m_node(&node) {
        node.AddExtension(*this);
    }
    ~ChangeLog() {
        if (m_node)
            m_node->RemoveExtension(*this);
    }

    /// The ids since the last call.
    std::vector<Model::Base::PropertyId> Take() {
        const std::scoped_lock lock(m_mutex);
        return std::exchange(m_ids, {});
    }

private:
    void Released(Model::Base::DocumentNode&) override { m_node = nullptr; }
    void NodeChanged(Model::Base::DocumentNode&, Model::Base::PropertyId id, bool) override { Note(id); }
    void DescendantChanged(Model::Base::DocumentNode&, Model::Base::PropertyId id, bool) override { Note(id); }

    void Note(Model::Base::PropertyId id) {
        const std::scoped_lock lock(m_mutex);
        m_ids.push_back(id);
    }

    Model::Base::DocumentNode* m_node;
    std::mutex m_mutex;
    std::vector<Model::Base::PropertyId> m_ids;
};

} // namespace Tests
