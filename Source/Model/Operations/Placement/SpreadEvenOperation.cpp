/*
 * Collects the selected outermost items with their centres, sorts them along the axis and moves
 * those between the ends to equal steps. Collecting finishes before the first move, so the spacing
 * rests on unmoved positions.
 */
#include "Model/Operations/Placement/SpreadEvenOperation.h"

#include "Model/Operations/Placement/GetExtentOperation.h"

#include <algorithm>

namespace Model::Operations {

class SpreadEvenOperation::ItemCollectionVisitor final : public LineUpVisitor {
public:
    explicit ItemCollectionVisitor(const LineUp& lineUp) : m_lineUp(lineUp) {}

    std::vector<Item> Items;

private:
    void VisitItem(Base::Selectable& item, bool isInGroup) override {
        // The item's own flag counts, so a group that merely holds selected objects is left out.
        if (!isInGroup && item.Selected.Get())
            Items.push_back(
                {&item, m_lineUp.Along(GetExtentOperation::RunOnSelectable(item, m_lineUp.Query).GetCenter())});
    }

    const LineUp& m_lineUp;
};

void SpreadEvenOperation::Run(Base::Project& project, const LineUp& lineUp) {
    const Base::WriteGuard guard(project);
    ItemCollectionVisitor collector(lineUp);
    project.Accept(collector);
    std::vector<Item>& items = collector.Items;
    // Fewer than three items have none in between, and an empty list has no front or back.
    if (items.size() < 3)
        return;

    std::ranges::stable_sort(items, {}, &Item::Center);
    const float first = items.front().Center;
    const float spacing = (items.back().Center - first) / (items.size() - 1);
    // Centres 0, 1 and 10 give a spacing of 5, so the middle item moves by 5 + 0 - 1 = 4.
    for (std::size_t index = 1; index + 1 < items.size(); ++index)
        lineUp.Move(*items[index].Selectable, spacing * index + first - items[index].Center);
}

} // namespace Model::Operations
