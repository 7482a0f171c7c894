/*
 * Merges the boxes of many objects into one while it holds the read lock. The three entries differ
 * in which objects they walk and in who sets the query's label option: Run leaves it to its
 * caller, the other two fix it themselves.
 */
#include "Model/Operations/Placement/GetExtentOperation.h"

namespace Model::Operations {

Base::Box3f GetExtentOperation::Run(const Base::Project& project, const Base::ExtentQuery& query, bool selectedOnly) {
    const Base::ReadGuard guard(project);
    Base::Box3f extent;
    ForEach<Base::Object>(project, selectedOnly ? FilterModes::Selected : FilterModes::All,
                          [&](const Base::Object& object) {
                              if (selectedOnly || !object.IsAuxiliary())
                                  extent.Merge(object.GetExtent(query));
                          });
    return extent;
}

Base::Box3f GetExtentOperation::RunOnSelectables(std::span<Base::Selectable* const> selectables,
                                                 const Base::TextMetrics* metrics) {
    // One guard on the first selectable's document covers the whole span, which is why all must
    // belong to one project. An empty span has no document to lock.
    const Base::ReadGuard guard(selectables.empty() ? nullptr : selectables.front()->GetDocument());
    const Base::ExtentQuery query{.LabelOption = 1, .Metrics = metrics};
    Base::Box3f extent;
    for (Base::Selectable* selectable : selectables)
        ForEach<Base::Object>(*selectable, FilterModes::All,
                              [&](const Base::Object& object) { extent.Merge(object.GetExtent(query)); });
    return extent;
}

Base::Box3f GetExtentOperation::RunOnSelectable(Base::Selectable& selectable, Base::ExtentQuery query) {
    const Base::ReadGuard guard(selectable.GetDocument());
    // The query came by value, so this change does not reach the caller's copy.
    query.LabelOption = 0;
    Base::Box3f extent;
    ForEach<Base::Object>(selectable, FilterModes::Selected,
                          [&](const Base::Object& object) { extent.Merge(object.GetExtent(query)); });
    return extent;
}

} // namespace Model::Operations
