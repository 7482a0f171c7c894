#pragma once

#include "Model/Base/Document/DocumentStructuralPropertyBase.h"
#include "Model/Base/Document/GapBuffer.h"

#include <concepts>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>

namespace Model::Base {

/// All of `DocumentNodeList` that does not depend on the class of its nodes.
class DocumentNodeListBase : public DocumentStructuralPropertyBase {
public:
    std::size_t GetCount() const { return m_nodes.GetCount(); }
    bool IsEmpty() const { return GetCount() == 0; }

    bool Contains(const DocumentNode& node) const { return node.m_containingList == this; }
    std::optional<std::size_t> IndexOf(const DocumentNode& node) const;

    /// The node lives on in the undo step. Both do nothing for a node that is not in the list.
    void Remove(DocumentNode& node) { RemoveNode(node, WithUndo); }
    void RemoveWithoutUndo(DocumentNode& node) { RemoveNode(node, WithoutUndo); }

    /// Deletes every node, without undo.
    void Clear();

protected:
    DocumentNodeListBase(DocumentNode& owner, PropertyId id);
    ~DocumentNodeListBase();

    DocumentNode* GetNodeAt(std::size_t index) const { return index < GetCount() ? m_nodes[index].get() : nullptr; }
    DocumentNode* FindNodeByIdentifier(const Uuid& identifier) const;

    /// An index past the end appends. Takes the node from `node` and returns true, or leaves both the list and `node`
    /// as they were and returns false when the lock refuses the write.
    bool InsertNode(std::size_t index, std::unique_ptr<DocumentNode>& node, bool undoable);
    void MoveNode(DocumentNode& node, DocumentNodeListBase& target);

private:
    friend class DocumentNode;

    class UndoData;
    class MoveStep;
    struct IdentifierIndex;

    void OnAttached(bool fromUndo) override;
    void OnDetached(bool fromUndo) override;
    DocumentNode* FindNode(const Uuid& identifier) const override;

    void RemoveNode(DocumentNode& node, bool undoable);
    void DeleteNodes();

    /// Puts a node in, attaches it and announces the change.
    void Put(std::size_t index, std::unique_ptr<DocumentNode> node, ChangeFlags flags);

    /// Takes a node out and does no more.
    std::unique_ptr<DocumentNode> Take(std::size_t index);

    const DocumentNode* GetNodeBefore(std::size_t index) const { return index > 0 ? GetNodeAt(index - 1) : nullptr; }

    /// The front for no node, and the end for one that is not in the list.
    std::size_t IndexAfter(const DocumentNode* previous) const;

    const IdentifierIndex& GetIndex() const;
    void Index(DocumentNode& node);
    void Unindex(const DocumentNode& node);

    GapBuffer<std::unique_ptr<DocumentNode>> m_nodes;

    /// Made by the first search of a long list, which may be one of several under the read lock.
    mutable std::unique_ptr<IdentifierIndex> m_index;
    mutable std::mutex m_indexCreation;
};

/// An ordered list of child nodes that the owner owns. `T` may be incomplete where the list is declared.
template <typename T>
class DocumentNodeList final : public DocumentNodeListBase {
public:
    /// A cursor that survives the removal of the node that it stands on. A range-for over the list uses it.
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(const DocumentNodeList& list) : m_list(&list) { Look(); }

        bool HasCurrent() const { return m_current != nullptr; }
        T* Current() const { return static_cast<T*>(m_current); }

        /// Ends the walk when the list has changed so that the cursor cannot tell where it is.
        void Next() {
            const DocumentNode* here = m_list->GetNodeAt(m_index);
            if (here == m_current)
                ++m_index;
            else if (here != m_next)
                m_index = m_list->GetCount();
            Look();
        }

        T& operator*() const { return *Current(); }
        T* operator->() const { return Current(); }
        Iterator& operator++() {
            Next();
            return *this;
        }
        void operator++(int) { Next(); }
        bool operator==(std::default_sentinel_t) const { return !HasCurrent(); }

    private:
        void Look() {
            m_current = m_list->GetNodeAt(m_index);
            m_next = m_list->GetNodeAt(m_index + 1);
        }

        const DocumentNodeList* m_list = nullptr;
        std::size_t m_index = 0;
        DocumentNode* m_current = nullptr;
        DocumentNode* m_next = nullptr;
    };

    DocumentNodeList(DocumentNode& owner, PropertyId id) : DocumentNodeListBase(owner, id) {}

    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

    /// Null when out of range.
    T* GetAt(std::size_t index) const { return static_cast<T*>(GetNodeAt(index)); }

    /// The first member with the identifier, or null. It does not descend.
    T* FindByIdentifier(const Uuid& identifier) const { return static_cast<T*>(FindNodeByIdentifier(identifier)); }

    /// The first member that `matches` accepts, or null.
    template <typename Predicate>
    T* Find(Predicate matches) const {
        for (T& node : *this) {
            if (matches(node))
                return &node;
        }
        return nullptr;
    }

    template <typename Predicate>
    bool AnyOf(Predicate matches) const {
        return Find(matches) != nullptr;
    }

    template <typename Predicate>
    std::size_t CountIf(Predicate matches) const {
        std::size_t count = 0;
        for (T& node : *this)
            count += matches(node) ? 1 : 0;
        return count;
    }

    /// Appends a node and returns it.
    template <std::derived_from<T> Node>
    Node& Add(std::unique_ptr<Node>&& node, bool undoable = WithUndo) {
        return Insert(SIZE_MAX, std::move(node), undoable);
    }

    template <std::derived_from<T> Node>
    Node& AddWithoutUndo(std::unique_ptr<Node>&& node) {
        return Add(std::move(node), WithoutUndo);
    }

    /// Returns the node. When the lock refuses the write (see `Document`) the list is left as it was and the node stays
    /// in `node`, with the caller; `Contains` tells the two apart.
    template <std::derived_from<T> Node>
    Node& Insert(std::size_t index, std::unique_ptr<Node>&& node, bool undoable = WithUndo) {
        Node& inserted = *node;
        std::unique_ptr<DocumentNode> offered = std::move(node);
        if (!InsertNode(index, offered, undoable))
            node.reset(static_cast<Node*>(offered.release()));
        return inserted;
    }

    /// Moves a member to the end of `target`, with undo. The node is not detached on the way, so it keeps its state and
    /// the references to it. Put the owner of `target` into the tree first, or undoing that will detach the node.
    void MoveTo(T& node, DocumentNodeList& target) { MoveNode(node, target); }
};

} // namespace Model::Base
