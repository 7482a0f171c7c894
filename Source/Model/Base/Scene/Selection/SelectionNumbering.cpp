/*
 * Writes running numbers into the units or circuits of the selected objects, in the order in which
 * they were selected. The project's settings supply the texts around the number and the first
 * number, and the next free number is stored back, so a later run carries on from there. Objects
 * with the same selection stamp count as one selection and get the same number.
 */
#include "Model/Base/Fixtures/Fixture.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Scene/Selection/Selection.h"

#include <algorithm>

namespace Model::Base::Selection {

namespace {

struct NumberingSettings {
    const DocumentProperty<String>& Prefix;
    const DocumentProperty<String>& Postfix;
    DocumentProperty<std::int32_t>& Start;
    const DocumentProperty<std::int32_t>& Overlap; ///< How many selections share a number.
    const DocumentProperty<std::int32_t>& Gap;     ///< How many numbers are left out after each.
};

// Annotations are dropped because they are visited as objects too. The sort is stable, so objects
// with equal stamps stay in visiting order.
template <typename Class>
std::vector<Class*> GetSelectedByStamp(const Project& project) {
    std::vector<Class*> selected;
    FunctionVisitor<Class> visitor(
        [&](Class& object) {
            if (object.GetObjectKind() != ObjectKinds::Annotation)
                selected.push_back(&object);
        },
        ProjectVisitor::FilterModes::Selected);
    project.Accept(visitor);
    std::ranges::stable_sort(selected, {}, &Selectable::GetSelectionStamp);
    return selected;
}

// The member pointer decides Class, and with it which objects are gathered.
template <typename Class>
void AssignNumbers(Project& project, DocumentProperty<String> Class::*text, const NumberingSettings& settings) {
    const WriteGuard guard(project);
    // Unsigned, so that a sum past the largest value wraps instead of being undefined.
    const auto gap = static_cast<std::uint32_t>(settings.Gap.Get());
    auto number = static_cast<std::uint32_t>(settings.Start.Get());
    std::int32_t uses = 0;
    std::optional<std::int32_t> previousStamp;

    for (Class* object : GetSelectedByStamp<Class>(project)) {
        // Counts when the stamp changes. With Start 1, Overlap 2 and Gap 3, three selections get
        // 1, 1 and 5.
        if (previousStamp && object->GetSelectionStamp() != previousStamp && ++uses >= settings.Overlap.Get()) {
            uses = 0;
            number += gap + 1;
        }
        (object->*text).Set(settings.Prefix.Get() + String::FromUInt(number) + settings.Postfix.Get(), WithUndo);
        previousStamp = object->GetSelectionStamp();
    }

    // The gap is added here only if the last number is used up. In the example above, 5 has one
    // use of two, so Start becomes 6.
    if (++uses >= settings.Overlap.Get())
        number += gap;
    settings.Start.Set(static_cast<std::int32_t>(number + 1), WithUndo);
}

} // namespace

void AssignSequentialUnits(Project& project) {
    AssignNumbers(project, &Object::Unit,
                  {project.SequentialUnitPrefix, project.SequentialUnitPostfix, project.SequentialUnitStart,
                   project.SequentialUnitOverlap, project.SequentialUnitGap});
}

void AssignSequentialCircuits(Project& project) {
    AssignNumbers(project, &Fixture::Circuit,
                  {project.SequentialCircuitPrefix, project.SequentialCircuitPostfix, project.SequentialCircuitStart,
                   project.SequentialCircuitOverlap, project.SequentialCircuitGap});
}

} // namespace Model::Base::Selection
