/*
 * Draws the items of a plot in Z order onto a white target that has the size of the paper at the
 * given scale, and reads the target back as a `Picture`. The project stays under a read guard from
 * the first look at the paper size until the picture is returned. All items are recorded into one
 * command buffer, which is submitted before the read.
 */
#pragma once

#include "Gx/Device/CommandRecorder.h"
#include "Gx/Plots/PlotPageRenderer.h"
#include "Model/Base/Project/Project.h"
#include "Model/Plots/Items/PlotItem.h"
#include "Model/Plots/Plot.h"
#include "Primitives/Projections.h"
#include "Tests/Support/Graphics/Graphics.h"

#include <algorithm>

namespace Tests {

/// Prints a plot onto white paper.
inline Picture DrawPlotPage(const Graphics& graphics, const Model::Plots::Plot& plot, float pixelsPerMetre) {
    using namespace UI::Gx;
    const Model::Base::ReadGuard guard(*plot.GetProject());
    const auto paper = plot.PaperSize.Get();
    // Part pixels are cut off: 0.25 m at 1002 pixels per metre gives 250, not 250.5.
    const UI::Support::PixelRectangle area{0, 0, static_cast<int>(paper.x * pixelsPerMetre),
                                           static_cast<int>(paper.y * pixelsPerMetre)};
    const auto colors = graphics.CreateTarget(area.Width, area.Height);
    const auto depth = graphics.CreateTarget(area.Width, area.Height, TextureFormats::Depth32F);

    RenderingContext view(area);
    view.ViewKind = ViewKinds::Front;
    view.ModelSpace = ModelSpaces::Plot;
    view.Mode = RenderModes::Forward;

    std::vector<const Model::Plots::PlotItem*> items;
    for (const Model::Plots::PlotItem& item : plot.Items)
        items.push_back(&item);
    // The sort is stable, so items of equal Z order keep their order in the plot.
    std::ranges::stable_sort(items, {},
                             [](const auto* item) { return static_cast<std::uint32_t>(item->ZOrder.Get()); });

    CommandBuffer commands = graphics.Renderer().AcquireCommandBuffer();
    CommandRecorder recorder(
        commands, {.Colors = {colors.Get()}, .Depth = depth.Get(), .ClearColor = {{1, 1, 1, 1}}, .ClearDepth = 1});
    PlotPageRenderer renderer(*plot.GetProject(), graphics.Resources(), recorder);
    for (const Model::Plots::PlotItem* item : items) {
        // The projection spans the paper in its own units, and the scale comes from the size of
        // the target alone. Each item gets a fresh state, so changes to it do not carry over to
        // the next.
        Model::Plots::DrawState state{.Projection = PixelProjection(paper.x, paper.y)};
        item->Draw(renderer.GetDrawingContext(), view, state);
        // Flushing after each item puts its drawing ahead of the next one's, which keeps the
        // sorted order.
        renderer.Flush();
    }
    commands.Submit();
    return graphics.Read(*colors);
}

} // namespace Tests
