/*
 * Gives the document tests a small concrete model to work on. The document holds a list of nodes,
 * and each node carries a plain value, a text, an owned child, a reference and a member list, so
 * tests can nest nodes and point them at each other. The fixture builds nodes against its own
 * document and puts them into the list without undo, which leaves the undo history for the steps
 * under test.
 */
#pragma once

#include "Model/Base/Document/DocumentNodeList.h"
#include "Model/Base/Document/DocumentNodeProperty.h"
#include "Model/Base/Document/DocumentNodeReferenceProperty.h"
#include "Model/Base/Document/DocumentProperty.h"

#include <gtest/gtest.h>

#include <functional>

namespace Model::Base {

/// A node with one property of every template.
class SampleNode final : public DocumentNode {
public:
    static constexpr NodeKind Kind = 0x990000;
    static constexpr PropertyId NumberId = 0x990001;
    static constexpr PropertyId TextId = 0x990002;
    static constexpr PropertyId ChildId = 0x990003;
    static constexpr PropertyId TargetId = 0x990004;
    static constexpr PropertyId MembersId = 0x990005;

    explicit SampleNode(Document* document, int number = 0) : DocumentNode(document, Kind) { Number.Store(number); }

    std::function<void()> OnTargetChanged;

    DocumentProperty<std::int32_t> Number{*this, NumberId};
    DocumentProperty<String> Text{*this, TextId};
    DocumentNodeProperty<SampleNode> Child{*this, ChildId};
    DocumentNodeReferenceProperty<SampleNode> Target{*this, TargetId};
    DocumentNodeList<SampleNode> Members{*this, MembersId};

    // The callback runs before the base class handles the change, and an empty one is skipped,
    // since calling an empty std::function throws.
    void OnReferencedNodeChanged(DocumentNode& node, PropertyId id, ChangeFlags flags) override {
        if (OnTargetChanged)
            OnTargetChanged();
        DocumentNode::OnReferencedNodeChanged(node, id, flags);
    }
};

class SampleDocument final : public Document {
public:
    static constexpr PropertyId NodesId = 0x60001;

    SampleDocument() { Attach(nullptr, true); }
    // Detaches in the destructor body, while `Nodes` still exists; members are destroyed only
    // after it.
    ~SampleDocument() override { Detach(true); }

    DocumentNodeList<SampleNode> Nodes{*this, NodesId};
};

class DocumentTest : public testing::Test {
protected:
    std::unique_ptr<SampleNode> Make(int number = 0) { return std::make_unique<SampleNode>(&document, number); }
    SampleNode& Add(int number = 0) { return document.Nodes.AddWithoutUndo(Make(number)); }

    static std::vector<int> Numbers(const DocumentNodeList<SampleNode>& list) {
        std::vector<int> numbers;
        for (const SampleNode& node : list)
            numbers.push_back(node.Number.Get());
        return numbers;
    }

    // Declared before `undo`, which is a reference obtained from it.
    SampleDocument document;
    DocumentUndo& undo = document.GetUndo();
};

} // namespace Model::Base
