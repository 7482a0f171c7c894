#pragma once

#include "Core/Windows/Controls/PropertyList.h"
#include "Model/Base/Document/DocumentProperty.h"
#include "Services/Translator.h"
#include "UI/Support/Properties/ExpressionUIProperty.h"

#include <array>

namespace UI::Dialogs {

/// Three quantities of the project that make a vector, with the names of their rows.
struct AxisValues {
    std::array<Model::Base::DocumentProperty<float>*, 3> Values;
    std::array<String, 3> Names;
    Core::Types::UnitKind Kind;

    Vector3f Get() const { return {Values[0]->Get(), Values[1]->Get(), Values[2]->Get()}; }

    std::unique_ptr<Core::Types::Property> CreateRow(std::size_t axis,
                                                     Core::Types::PropertyHandler* handler = nullptr) const {
        return std::make_unique<Support::ExpressionUIProperty>(Names[axis], *Values[axis], Kind, 0, 0, handler);
    }
};

} // namespace UI::Dialogs
