#pragma once

#include "Model/Base/Document/DocumentNode.h"
#include "Model/Base/Document/DocumentNodeExtension.h"

#include <list>

namespace UI::Gx {

/// Instances in the order of their making. Each hangs on its `Node` as an extension of its `ExtensionKind`, and leaves
/// the list when that node leaves the project, which happens under the document write lock.
template <typename Instance>
class RenderInstanceList {
public:
    /// Does nothing when the node has its instance already.
    void Add(const Instance& instance) {
        if (instance.Node.FindExtension(Instance::ExtensionKind))
            return;
        const auto entry = m_entries.emplace(m_entries.end(), *this, instance);
        entry->Position = entry;
    }

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    struct Entry final : Instance, Model::Base::DocumentNodeExtension {
        Entry(RenderInstanceList& owner, const Instance& instance)
            : Instance(instance), DocumentNodeExtension(Instance::ExtensionKind), Owner(owner) {
            this->Node.AddExtension(*this);
        }
        Entry(const Entry&) = delete;
        ~Entry() { this->Node.RemoveExtension(*this); }

        void Released(Model::Base::DocumentNode&) override { Owner.m_entries.erase(Position); }

        RenderInstanceList& Owner;
        typename std::list<Entry>::iterator Position;
    };

    std::list<Entry> m_entries;
};

} // namespace UI::Gx
