/*
 * Builds, searches and streams a tree of named nodes. A parent holds its children by `Ref` and a
 * child points back with a plain pointer; `Adopt` sets both sides, while `Delete` and the
 * destructor clear the back pointer. Reading goes from `ReadChildren` down through `ReadNode`, and
 * `Write` emits the fields in the order in which `ReadNode` takes them.
 */
#include "Core/IO/BlockTree.h"

#include "Core/IO/StreamReader.h"
#include "Core/IO/StreamWriter.h"

#include <new>

namespace Core::IO {

BlockTree::BlockTree(const String& name) : m_name(name) {}

// A child that outlives its parent through another `Ref` becomes a root and keeps no dangling
// pointer.
BlockTree::~BlockTree() {
    for (const Ref<BlockTree>& child : m_children)
        child->m_parent = nullptr;
}

Ref<BlockTree> BlockTree::Create(const String& name, BlockTree* parent) {
    Ref<BlockTree> node = MakeRef<BlockTree>(name);
    if (parent)
        parent->Adopt(node);
    return node;
}

Ref<BlockTree> BlockTree::CreateWithData(const String& name, BlockTree* parent, ByteSpan data) {
    Ref<BlockTree> node = Create(name, parent);
    node->SetData(data);
    return node;
}

BlockTree& BlockTree::AddChild(const String& name) {
    return *Create(name, this);
}

void BlockTree::Adopt(Ref<BlockTree> child) {
    child->m_parent = this;
    m_children.push_back(std::move(child));
}

void BlockTree::Delete() {
    // Keeps the node alive while the erase drops the parent's `Ref`, so that it cannot be
    // destroyed in the middle of this method. A root has no parent to leave, and nothing happens.
    const Ref<BlockTree> self = m_parent ? this : nullptr;
    if (BlockTree* parent = std::exchange(m_parent, nullptr))
        std::erase(parent->m_children, self);
}

void BlockTree::SetData(ByteSpan data) {
    m_data = std::vector(data.begin(), data.end());
}

const BlockTree* BlockTree::FindChild(const String& name) const {
    const auto found = std::ranges::find(m_children, name, &BlockTree::m_name);
    return name.IsNull() || found == m_children.end() ? nullptr : found->Get();
}

BlockTree* BlockTree::FindChild(const String& name) {
    return const_cast<BlockTree*>(std::as_const(*this).FindChild(name));
}

Ref<BlockTree> BlockTree::ReadChildren(BlockTree* parent, std::uint32_t count, StreamReader& reader) {
    std::vector<Ref<BlockTree>> nodes;
    try {
        for (std::uint32_t index = 0; index < count; ++index) {
            nodes.push_back(ReadNode(reader, 1));
            if (!nodes.back())
                return nullptr;
        }
    } catch (const std::bad_alloc&) {
        // A tree of countless nodes is damaged, like one that is cut short.
        reader.SetError();
        return nullptr;
    }
    if (parent) {
        for (const Ref<BlockTree>& node : nodes)
            parent->Adopt(node);
    }
    return nodes.empty() ? nullptr : nodes.back();
}

Ref<BlockTree> BlockTree::ReadNode(StreamReader& reader, int depth) {
    // `ReadChildren` starts at 1, so level 256 still reads and level 257 fails. The loop below
    // then does not descend, which bounds the recursion.
    if (depth > MaximumDepth)
        reader.SetError();

    Ref<BlockTree> node = Create(reader.ReadCString());
    node->m_data = reader.ReadBlock();
    // The count comes from the stream, so no memory is reserved for it. A huge count over short
    // data ends at the first failed read.
    for (std::uint32_t left = reader.ReadUInt32(); left != 0 && !reader.HasError(); --left) {
        if (Ref<BlockTree> child = ReadNode(reader, depth + 1))
            node->Adopt(std::move(child));
    }
    return reader.HasError() ? nullptr : node;
}

bool BlockTree::Write(StreamWriter& writer) const {
    writer.WriteLatin1Text(m_name);
    writer.WriteBlock(m_data);
    writer.WriteCount(m_children.size());
    for (const BlockTree& child : Children())
        child.Write(writer);
    return !writer.HasError();
}

} // namespace Core::IO
