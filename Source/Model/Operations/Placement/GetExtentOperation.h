#pragma once

#include "Model/Operations/Walks.h"

#include <span>

namespace Model::Operations {

/// The bounds of many objects together; empty when there are none. Each takes the read lock.
struct GetExtentOperation {
    /// Unless it is asked for the selection, it leaves out cameras, smoke and report items.
    static Base::Box3f Run(const Base::Project& project, const Base::ExtentQuery& query, bool selectedOnly);

    /// Of all that the selectables of one project hold, in the model. `metrics` may be null.
    static Base::Box3f RunOnSelectables(std::span<Base::Selectable* const> selectables,
                                        const Base::TextMetrics* metrics);

    /// Of what is selected within one selectable.
    static Base::Box3f RunOnSelectable(Base::Selectable& selectable, Base::ExtentQuery query);
};

} // namespace Model::Operations
