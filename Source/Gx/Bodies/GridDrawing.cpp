/*
 * Draws the grid as plain line lists in view space. The offsets are worked out around the middle
 * of the view, so the number of lines depends on the visible size and the step, not on how far the
 * view has moved.
 */
#include "Gx/Bodies/GridDrawing.h"

#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/FlatDrawing.h"
#include "Gx/Device/RenderResources.h"
#include "Primitives/RenderingContext.h"

#include <cmath>

namespace UI::Gx {

namespace {

/// Where the lines across one axis lie, measured from the middle of the view. They fall on the world's multiples of
/// the step.
std::vector<float> GetGridOffsets(float center, float extent, float step) {
    constexpr float MaximumLines = 65536;
    constexpr int SpareLines = 3;
    const float fitting = std::trunc(extent / step);
    // Written as a negated condition so that NaN fails too. The upper limit also keeps the cast to
    // int in range.
    if (!(step > 0 && std::isfinite(step) && fitting >= 0 && fitting + SpareLines <= MaximumLines))
        return {};

    // The spare lines cover the shift by the remainder. With a centre of 3, an extent of 10 and a
    // step of 2 there are 8 lines, from -9 to 5, which are the world's -6 to 8.
    const int count = static_cast<int>(fitting) + SpareLines;
    std::vector<float> offsets;
    for (int line = 0; line < count; ++line)
        offsets.push_back((line - count / 2) * step - std::fmod(center, step));
    return offsets;
}

void DrawGridLines(CommandRecorder& recorder, const RenderingContext& context, const std::vector<float>& columns,
                   const std::vector<float>& rows, Color color) {
    std::vector<Vector3f> ends;
    for (const float y : rows)
        ends.insert(ends.end(), {{-context.VisibleWidth, y, 0}, {context.VisibleWidth, y, 0}});
    for (const float x : columns)
        ends.insert(ends.end(), {{x, -context.VisibleHeight, 0}, {x, context.VisibleHeight, 0}});
    if (ends.empty())
        return;

    SetDrawColor(recorder, color);
    recorder.SetVertices(PositionLayout, ends);
    recorder.Draw(Topologies::LineList, static_cast<std::uint32_t>(ends.size()));
}

} // namespace

void DrawGrid(CommandRecorder& recorder, RenderResources& resources, const RenderingContext& context) {
    // The eye's own plane may lie outside the view's depth range, so the lines go halfway into that.
    Matrix4f projection = context.Projection;
    projection.m[3][2] = 0.5f;

    CommandRecorder grid = recorder.Branch();
    // The view is the identity because the offsets already are relative to its middle.
    grid.SetView({}, projection);
    grid.SetObjectMatrix({});
    // The grid writes no depth, so it cannot hide bodies drawn after it.
    grid.SetDepthMode(DepthModes::Always, false);
    grid.SetProgram(resources.Shared<FlatPrograms>().Plain);

    const Vector3f center = -context.View.GetTranslation();
    const bool isPaper = context.ModelSpace == ModelSpaces::Plot;
    DrawGridLines(grid, context, GetGridOffsets(center.x, context.VisibleWidth, context.GridWidth),
                  GetGridOffsets(center.y, context.VisibleHeight, context.GridHeight),
                  isPaper ? context.GridPaperColor : context.GridColor);
    // World zero lies at minus the centre. The axes come last, to cover the grid lines beneath
    // them.
    if (context.Axes) {
        DrawGridLines(grid, context, {-center.x}, {-center.y},
                      isPaper ? context.GridPaperHighlightColor : context.GridHighlightColor);
    }
}

} // namespace UI::Gx
