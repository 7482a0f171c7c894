#include "Model/Base/Document/DocumentNodeList.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <typeinfo>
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

/// Takes nodes from the list that they are in to the other one. The moves of an edit from one list to another, as a
/// command makes them for each of its nodes, share a step while nothing else is recorded between them, so that each
/// keeps a few words in place of a step of its own, and a replay makes them one by one in the order that undoing or
/// redoing each alone would.
class DocumentNodeListBase::MoveStep final : public PropertyStep {
public:
    struct Move {
        std::weak_ptr<DocumentNode> Node;
        const DocumentNode* Previous = nullptr; ///< What the node followed in the list that it left. Only compared.
    };

    MoveStep(DocumentNodeListBase& from, DocumentNodeListBase& to, Move move)
        : PropertyStep(from), m_in(&to), m_out(&from), m_toOwner(to.GetOwner().GetWeakPointer()) {
        m_moves.push_back(std::move(move));
    }

    /// Moves `node` from `from` to `index` in `to`, and keeps its place in `from` in `move`.
    static void Make(Move& move, DocumentNode& node, DocumentNodeListBase& from, DocumentNodeListBase& to,
                     std::size_t index, ChangeFlags flags) {
        const std::size_t oldIndex = *from.IndexOf(node);
        move.Previous = from.GetNodeBefore(oldIndex);
        auto moved = from.Take(oldIndex);
        from.Notify(flags);
        to.Put(std::min(&to == &from && index > oldIndex ? index - 1 : index, to.GetCount()), std::move(moved), flags);
    }

    /// Takes in a move that follows the step's own from `from` to `to`.
    bool Join(const DocumentNodeListBase& from, const DocumentNodeListBase& to, Move& move) {
        if (m_out != &from || m_in != &to)
            return false;
        m_moves.push_back(std::move(move));
        return true;
    }

private:
    void Swap() override {
        if (m_toOwner.expired())
            return;
        const auto replay = [&](Move& move) {
            DocumentNode* node = move.Node.lock().get();
            if (node && m_in->Contains(*node))
                Make(move, *node, *m_in, *m_out, m_out->IndexAfter(move.Previous), {.FromUndo = true});
        };
        if (m_undone)
            std::for_each(m_moves.begin(), m_moves.end(), replay);
        else
            std::for_each(m_moves.rbegin(), m_moves.rend(), replay);
        m_undone = !m_undone;
        std::swap(m_in, m_out);
    }

    DocumentNodeListBase* m_in;  ///< Holds the moved nodes now.
    DocumentNodeListBase* m_out; ///< Where a replay takes them.
    std::weak_ptr<DocumentNode> m_toOwner;
    std::deque<Move> m_moves; ///< In the order made. A deque grows without copying what it holds.
    bool m_undone = false;    ///< So the next replay redoes the moves, first to last.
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

bool DocumentNodeListBase::InsertNode(std::size_t index, std::unique_ptr<DocumentNode>& node, bool undoable) {
    assert(node && !node->m_containingList);
    const WriteGuard guard(GetDocument());
    if (guard.IsRefused())
        return false;
    index = std::min(index, GetCount());
    DocumentUndo* recorder = GetRecorder(undoable);
    if (recorder)
        recorder->Add(std::make_unique<UndoData>(*this, *node, GetNodeBefore(index), nullptr));
    Put(index, std::move(node), {.Undoable = recorder != nullptr});
    return true;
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
    MoveStep::Move move;
    MoveStep::Make(move, node, *this, target, target.GetCount(), {.Undoable = recorder != nullptr});
    if (!recorder)
        return;
    // Whatever the move's notifications recorded comes before its step, as it would for a step of its own.
    move.Node = node.GetWeakPointer();
    if (!recorder->JoinLastStep([&](DocumentUndo::Step& last) {
            return typeid(last) == typeid(MoveStep) && static_cast<MoveStep&>(last).Join(*this, target, move);
        }))
        recorder->Add(std::make_unique<MoveStep>(*this, target, std::move(move)));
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
