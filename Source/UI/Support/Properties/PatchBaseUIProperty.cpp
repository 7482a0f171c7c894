/*
 * Offers the universe numbers of a project as address ranges. The list is built anew whenever the
 * combo box is filled, because the number of universes may have changed since.
 */
#include "UI/Support/Properties/PatchBaseUIProperty.h"

#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/Universe.h"

namespace UI::Support {

PatchBaseUIProperty::PatchBaseUIProperty(const String& name, Model::Base::Universe& universe,
                                         Core::Types::PropertyHandler* handler)
    : AlternativesUIProperty(name, universe.PatchBase, handler), m_universe(universe) {}

int PatchBaseUIProperty::Compare(const Property& other) const {
    // Sorts by the number itself and not by the range text.
    return CompareValues(GetValue(), static_cast<const PatchBaseUIProperty&>(other).GetValue());
}

void PatchBaseUIProperty::FillComboBox(ComboBox& box) {
    const auto count = [&] {
        const Model::Base::ReadGuard guard(GetDocument());
        return static_cast<std::int32_t>(m_universe.GetProject()->Universes.GetCount());
    }();

    ClearAlternatives();
    for (std::int32_t number = 1; number <= count; ++number)
        AddAlternative(GetRangeText(number), number);
    // A current value above the count gets an entry of its own, so that it stays selectable: with
    // 4 universes and the value 6, the list holds 1 to 4 and then 6.
    if (GetValue() > count)
        AddAlternative(GetText(), GetValue());
    AlternativesUIProperty::FillComboBox(box);
}

String PatchBaseUIProperty::GetRangeText(std::int32_t number) const {
    return Model::Base::Universe::GetRangeText(number, m_universe.PatchStyle.Get());
}

} // namespace UI::Support
