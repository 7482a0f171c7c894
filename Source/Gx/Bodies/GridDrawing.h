#pragma once

namespace UI::Gx {

class CommandRecorder;
class RenderResources;
struct RenderingContext;

/// Draws the lines of an orthographic view's grid, and its axes if the context asks for them. The recorder's state is
/// kept.
void DrawGrid(CommandRecorder& recorder, RenderResources& resources, const RenderingContext& context);

} // namespace UI::Gx
