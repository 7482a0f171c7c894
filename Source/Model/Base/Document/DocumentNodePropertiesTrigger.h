#pragma once

#include "Model/Base/Document/DocumentTrigger.h"

#include <algorithm>
#include <vector>

namespace Model::Base {

/// Fires when one of the listed properties of a registered node itself changes.
class DocumentNodePropertiesTrigger final : public DocumentTrigger {
public:
    DocumentNodePropertiesTrigger(DocumentTriggerHandler& handler, std::vector<PropertyId> ids)
        : DocumentTrigger(handler), m_ids(std::move(ids)) {}

    bool MatchesNodeProperty(PropertyId id) const override { return std::ranges::find(m_ids, id) != m_ids.end(); }

private:
    std::vector<PropertyId> m_ids;
};

} // namespace Model::Base
