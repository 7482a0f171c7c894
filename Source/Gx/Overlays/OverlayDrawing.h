#pragma once

#include "Gx/Bodies/ObjectDrawColors.h"
#include "Model/Plots/PlotStyle.h"
#include "Primitives/RenderingContext.h"

// What symbols, labels and billboards share. All of it needs the document read lock.
namespace UI::Gx {

template <typename Value>
using PlotSetting = Model::Base::DocumentProperty<Value> Model::Plots::PlotStyle::*;

// A setting of the view's plot style, or what holds without one.
bool IsSwitchedOn(const RenderingContext& context, PlotSetting<bool> setting);
float GetPlotSize(const RenderingContext& context, PlotSetting<float> setting);
float GetSymbolScale(const RenderingContext& context);

bool IsShownSelected(const Model::Base::Object& object, const RenderingContext& context);
ObjectDrawColors GetDrawColors(const Model::Base::Object& object, const RenderingContext& context);

/// Lists the object in a picking pass and gives its id; 0 in other passes. Nothing when the list is full.
std::optional<std::uint32_t> TakePickId(Model::Base::Object& object, const RenderingContext& context);

/// Whether the view is a plot seen along one of the world's axes.
bool IsStandardPlot(const RenderingContext& context);

/// The object's adjustment for a standard view. The identity in other views, and for the ghost.
Matrix4f GetPlotAdjustment(const Model::Base::Object& object, const RenderingContext& context);

/// Whether a text that is turned by `matrix` would stand on its head in a standard view.
bool IsUpsideDown(const Matrix4f& matrix, ViewKinds viewKind);

/// A step towards the viewer of a few units of the depth buffer. It keeps ink from fighting with the fill below it.
Matrix4f GetInkLift(const RenderingContext& context);

/// The scale that gives the shared font a line of this height.
float GetFontScale(float textHeight);

} // namespace UI::Gx
