#pragma once

#include "UI/Support/Properties/AlternativesUIProperty.h"

namespace Model::Base {
class Universe;
}

namespace UI::Support {

/// A universe's number, shown as its range of addresses. It offers as many numbers as the project has universes.
class PatchBaseUIProperty final : public AlternativesUIProperty<std::int32_t> {
public:
    PatchBaseUIProperty(const String& name, Model::Base::Universe& universe,
                        Core::Types::PropertyHandler* handler = nullptr);

    String GetText() const override { return GetRangeText(GetValue()); }
    int Compare(const Property& other) const override;

private:
    void FillComboBox(ComboBox& box) override;
    String GetRangeText(std::int32_t number) const;

    const Model::Base::Universe& m_universe;
};

} // namespace UI::Support
