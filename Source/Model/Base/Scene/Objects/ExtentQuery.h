#pragma once

#include "Core/Types/Composite/Box3f.h"
#include "Core/Types/Composite/Matrix4f.h"
#include "Core/Vocabulary.h"
#include "Primitives/ViewModes.h"

namespace Model::Plots {
class PlotStyle;
}

namespace Model::Base {

class TextMetrics;

using Core::Types::Composite::Box3f;
using UI::Gx::ModelSpaces;

/// The way a view looks. Only `Top`, `Front` and `Side` (the section) have plot adjustments.
using PlotDirections = UI::Gx::ViewKinds;

/// Asks for the bounds of what an object draws in one view.
struct ExtentQuery {
    PlotDirections Direction = PlotDirections::Orthographic;
    Matrix4f Matrix{}; ///< Applied last.
    ModelSpaces Space = ModelSpaces::Screen;
    std::int32_t LabelOption = 0;            ///< Handed on to the layout of labels.
    const Plots::PlotStyle* Style = nullptr; ///< May be null.
    const TextMetrics* Metrics = nullptr;    ///< Without it labels have no extent.
};

} // namespace Model::Base
