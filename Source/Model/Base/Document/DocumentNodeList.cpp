#include "Model/Base/Document/DocumentNodeList.h"

#include <cassert>
#include <unordered_map>

namespace Model::Base {

struct DocumentNodeListBase::IdentifierIndex {
    /// Below this many nodes a search is as quick as a look-up.
    static constexpr std::size_t Threshold = 64;

    std::unordered_multimap<Uuid, DocumentNode*> Nodes;
};

/// An addition or a removal. It owns the node while that is out of the list.
class DocumentNodeListBase::UndoData final : public PropertyStep {
public:
    UndoData(DocumentNodeListBase& list, DocumentNode& node, const DocumentNode* previous,
             std::unique_ptr<DocumentNode> removed)
        : PropertyStep(list),
          m_list(list),
          m_node(node.GetWeakPointer()),
          m_previous(previous),
          m_removed(std::move(removed)) {}

private:
    void Swap() override {
        if (m_removed) {
            m_list.Put(m_list.IndexAfter(m_previous), std::move(m_removed), {.FromUndo = true});
        } else if (const DocumentNode* node = m_node.lock().get(); node && m_list.Contains(*node)) {
            m_removed = m_list.Take(*m_list.IndexOf(*node));
            if (m_list.IsAttached())
                m_removed->Detach(true);
            m_list.Notify({.FromUndo = true});
        }
    }

    DocumentNodeListBase& m_list;
    std::weak_ptr<DocumentNode> m_node;
    const DocumentNode* m_previous; ///< Only compared.
    std::unique_ptr<DocumentNode> m_removed;
};

/// Takes a node from the list that it is in to the other one.
class DocumentNodeListBase::MoveStep final : public PropertyStep {
public:
    MoveStep(DocumentNode& node, DocumentNodeListBase& from, DocumentNodeListBase& to)
        : PropertyStep(from),
          m_node(node.GetWeakPointer()),
          m_from(&from),
          m_to(&to),
          m_toOwner(to.GetOwner().GetWeakPointer()) {}

    void Move(DocumentNode& node, std::size_t index, ChangeFlags flags) {
        const std::size_t oldIndex = *m_from->IndexOf(node);
        m_previous = m_from->GetNodeBefore(oldIndex);
        auto moved = m_from->Take(oldIndex);
        m_from->Notify(flags);
        m_to->Put(std::min(m_to == m_from && index > oldIndex ? index - 1 : index, m_to->GetCount()), std::move(moved),
                  flags);
        std::swap(m_from, m_to);
    }

private:
    void Swap() override {
        DocumentNode* node = m_node.lock().get();
        if (node && !m_toOwner.expired() && m_from->Contains(*node))
            Move(*node, m_to->IndexAfter(m_previous), {.FromUndo = true});
    }

    std::weak_ptr<DocumentNode> m_node;
    DocumentNodeListBase* m_from;
    DocumentNodeListBase* m_to;
    std::weak_ptr<DocumentNode> m_toOwner;
    const DocumentNode* m_previous = nullptr; ///< What the node followed in `m_to`. Only compared.
};

DocumentNodeListBase::DocumentNodeListBase(DocumentNode& owner, PropertyId id)
    : DocumentStructuralPropertyBase(owner, id) {}

DocumentNodeListBase::~DocumentNodeListBase() {
    DeleteNodes();
}

std::optional<std::size_t> DocumentNodeListBase::IndexOf(const DocumentNode& node) const {
    if (!Contains(node))
        return std::nullopt;
    return IndexAfter(&node) - 1;
}

std::size_t DocumentNodeListBase::IndexAfter(const DocumentNode* previous) const {
    if (!previous)
        return 0;
    const auto index = m_nodes.Find([&](const auto& node) { return node.get() == previous; });
    return index ? *index + 1 : GetCount();
}

DocumentNode* DocumentNodeListBase::FindNodeByIdentifier(const Uuid& identifier) const {
    if (GetCount() >= IdentifierIndex::Threshold) {
        const auto [first, end] = GetIndex().Nodes.equal_range(identifier);
        if (first == end)
            return nullptr;
        if (std::next(first) == end)
            return first->second;
    }
    for (std::size_t index = 0; index < GetCount(); ++index) {
        if (m_nodes[index]->GetIdentifier() == identifier)
            return m_nodes[index].get();
    }
    return nullptr;
}

void DocumentNodeListBase::InsertNode(std::size_t index, std::unique_ptr<DocumentNode> node, bool undoable) {
    assert(node && !node->m_containingList);
    const WriteGuard guard(GetDocument());
    index = std::min(index, GetCount());
    DocumentUndo* recorder = GetRecorder(undoable);
    if (recorder)
        recorder->Add(std::make_unique<UndoData>(*this, *node, GetNodeBefore(index), nullptr));
    Put(index, std::move(node), {.Undoable = recorder != nullptr});
}

void DocumentNodeListBase::RemoveNode(DocumentNode& node, bool undoable) {
    const WriteGuard guard(GetDocument());
    const auto index = IndexOf(node);
    if (!index || guard.IsRefused())
        return;

    DocumentUndo* recorder = GetRecorder(undoable);
    const DocumentNode* previous = GetNodeBefore(*index);
    auto removed = Take(*index);
    if (IsAttached())
        node.Detach(!recorder);
    // The step follows those that clear the references to the node. The other way round, a redo would clear them
    // before their own steps could, and the next undo would have nothing to bring back.
    if (recorder)
        recorder->Add(std::make_unique<UndoData>(*this, node, previous, std::move(removed)));
    else
        removed.reset();
    Notify({.Undoable = recorder != nullptr});
}

void DocumentNodeListBase::MoveNode(DocumentNode& node, DocumentNodeListBase& target) {
    const WriteGuard guard(GetDocument());
    if (!Contains(node) || guard.IsRefused())
        return;
    DocumentUndo* recorder = GetRecorder(WithUndo);
    auto step = std::make_unique<MoveStep>(node, *this, target);
    step->Move(node, target.GetCount(), {.Undoable = recorder != nullptr});
    if (recorder)
        recorder->Add(std::move(step));
}

void DocumentNodeListBase::Clear() {
    const WriteGuard guard(GetDocument());
    if (guard.IsRefused())
        return;
    DeleteNodes();
    Notify({});
}

void DocumentNodeListBase::DeleteNodes() {
    if (IsAttached())
        DocumentNodeListBase::OnDetached(true);
    m_index.reset();
    while (!IsEmpty())
        Take(0);
    m_nodes = {};
}

void DocumentNodeListBase::Put(std::size_t index, std::unique_ptr<DocumentNode> node, ChangeFlags flags) {
    DocumentNode& added = *node;
    added.m_containingList = this;
    m_nodes.Insert(index, std::move(node));
    Index(added);
    if (IsAttached())
        added.Attach(&GetOwner(), flags.FromUndo);
    Notify(flags);
}

std::unique_ptr<DocumentNode> DocumentNodeListBase::Take(std::size_t index) {
    auto node = m_nodes.Take(index);
    Unindex(*node);
    node->m_containingList = nullptr;
    return node;
}

const DocumentNodeListBase::IdentifierIndex& DocumentNodeListBase::GetIndex() const {
    const std::scoped_lock lock(m_indexCreation);
    if (!m_index) {
        m_index = std::make_unique<IdentifierIndex>();
        for (std::size_t index = 0; index < GetCount(); ++index)
            m_index->Nodes.emplace(m_nodes[index]->GetIdentifier(), m_nodes[index].get());
    }
    return *m_index;
}

void DocumentNodeListBase::Index(DocumentNode& node) {
    if (m_index)
        m_index->Nodes.emplace(node.GetIdentifier(), &node);
}

void DocumentNodeListBase::Unindex(const DocumentNode& node) {
    if (!m_index)
        return;
    auto entry = m_index->Nodes.equal_range(node.GetIdentifier()).first;
    while (entry->second != &node)
        ++entry;
    m_index->Nodes.erase(entry);
}

void DocumentNodeListBase::OnAttached(bool fromUndo) {
    for (std::size_t index = 0; index < GetCount(); ++index)
        m_nodes[index]->Attach(&GetOwner(), fromUndo);
}

void DocumentNodeListBase::OnDetached(bool fromUndo) {
    for (std::size_t index = 0; index < GetCount(); ++index)
        m_nodes[index]->Detach(fromUndo);
}

DocumentNode* DocumentNodeListBase::FindNode(const Uuid& identifier) const {
    for (std::size_t index = 0; index < GetCount(); ++index) {
        if (DocumentNode* found = m_nodes[index]->FindNode(identifier))
            return found;
    }
    return nullptr;
}

} // namespace Model::Base
