#pragma once

#include "Model/Base/Document/DocumentTrigger.h"

#include <algorithm>
#include <vector>

namespace Model::Base {

/// Fires when a listed property changes on a registered node, below it or on a node that it refers to. On the document
/// it therefore watches every node.
class DocumentPropertiesTrigger final : public DocumentTrigger {
public:
    static constexpr NodeKind AnyKind = 0;

    struct Row {
        NodeKind Kind;
        PropertyId Id;
    };

    DocumentPropertiesTrigger(DocumentTriggerHandler& handler, std::vector<Row> rows)
        : DocumentTrigger(handler), m_rows(std::move(rows)) {}

    bool Matches(NodeKind kind, PropertyId id) const override {
        return std::ranges::any_of(
            m_rows, [&](const Row& row) { return row.Id == id && (row.Kind == AnyKind || row.Kind == kind); });
    }

private:
    std::vector<Row> m_rows;
};

} // namespace Model::Base
