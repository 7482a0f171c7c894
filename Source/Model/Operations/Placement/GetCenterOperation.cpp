/*
 * Averages the positions of the objects a selectable holds, selected or not, each with the same
 * weight.
 */
#include "Model/Operations/Placement/GetCenterOperation.h"

#include "Model/Operations/Walks.h"

namespace Model::Operations {

std::optional<Vector3f> GetCenterOperation::GetCenter(Base::Selectable& selectable) {
    Vector3f sum;
    int count = 0;
    ForEach<Base::Object>(selectable, FilterModes::All, [&](const Base::Object& object) {
        sum += object.GetPosition();
        ++count;
    });
    // Without objects the division would be by zero, hence the nullopt.
    return count > 0 ? std::optional(sum / static_cast<float>(count)) : std::nullopt;
}

} // namespace Model::Operations
