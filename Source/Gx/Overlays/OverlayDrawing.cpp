/*
 * Answers what drawing symbols and texts over a view has to ask: which plot settings hold, how an
 * object is coloured, which id it is picked by, and where flat ink goes. The functions keep
 * nothing between calls. Only `TakePickId` has an effect, as it adds the object to the context's
 * pick list, so call it once for an object that is about to be drawn.
 */
#include "Gx/Overlays/OverlayDrawing.h"

#include "Model/Base/Scene/Objects/Object.h"
#include "Primitives/PickList.h"
#include "Primitives/PrimitiveFont.h"

namespace UI::Gx {

using Model::Plots::PlotStyle;

bool IsSwitchedOn(const RenderingContext& context, PlotSetting<bool> setting) {
    return !context.PlotStyle || (context.PlotStyle->*setting).Get();
}

float GetPlotSize(const RenderingContext& context, PlotSetting<float> setting) {
    if (context.PlotStyle)
        return (context.PlotStyle->*setting).Get();
    // The member pointer itself tells which default applies: a setting other than `SmallTextSize`
    // gets the regular one.
    return setting == &PlotStyle::SmallTextSize ? PlotStyle::DefaultSmallTextSize : PlotStyle::DefaultTextSize;
}

float GetSymbolScale(const RenderingContext& context) {
    return context.PlotStyle ? context.PlotStyle->SymbolScale.Get() : 1;
}

bool IsShownSelected(const Model::Base::Object& object, const RenderingContext& context) {
    return !context.HideSelection && object.Selected.Get();
}

ObjectDrawColors GetDrawColors(const Model::Base::Object& object, const RenderingContext& context) {
    return {object, context, IsShownSelected(object, context), !context.HideSelection && object.Highlighted.Get()};
}

std::optional<std::uint32_t> TakePickId(Model::Base::Object& object, const RenderingContext& context) {
    if (!context.IsPicking())
        return 0;
    const std::uint32_t id = context.Picks->Add(&object);
    // The list gives 0 when it is full, which must not pass for the 0 of the other passes.
    return id != 0 ? std::optional(id) : std::nullopt;
}

bool IsStandardPlot(const RenderingContext& context) {
    return context.ModelSpace == ModelSpaces::Plot && IsStandard(context.ViewKind);
}

Matrix4f GetPlotAdjustment(const Model::Base::Object& object, const RenderingContext& context) {
    const auto* adjustment = object.FindPlotTransformation(Model::Base::Object::ToTransformView(context.ViewKind));
    return adjustment && context.Mode != RenderModes::PlotGhost ? adjustment->Get() : Matrix4f();
}

bool IsUpsideDown(const Matrix4f& matrix, ViewKinds viewKind) {
    const Matrix4f turn = matrix.RemoveScale();
    const double angle = viewKind == ViewKinds::Top     ? turn.GetAngleAboutY()
                         : viewKind == ViewKinds::Front ? turn.GetAngleAboutZ()
                                                        : turn.GetAngleAboutX();
    // Both limits count as upside down, so 90 and 180 degrees do, while 80 and 280 do not.
    return angle >= std::numbers::pi / 2 && angle <= 3 * std::numbers::pi / 2;
}

Matrix4f GetInkLift(const RenderingContext& context) {
    constexpr float ShareOfDepthRange = 5e-7f;
    // With a depth range of 1000 the step is 0.0005 against the view direction.
    return Matrix4f::Translation(context.ViewDirection * (-ShareOfDepthRange * context.DepthRange));
}

float GetFontScale(float textHeight) {
    return textHeight / Support::PrimitiveFont::SharedHeight;
}

} // namespace UI::Gx
