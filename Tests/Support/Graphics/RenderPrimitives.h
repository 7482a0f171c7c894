#pragma once

#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/PrimitiveRenderer.h"
#include "Tests/Support/Graphics/Graphics.h"

namespace Tests {

/// Draws primitives that bring their own projection over a grey of `background`, and empties the buffer.
inline Picture RenderPrimitives(UI::Support::PrimitiveBuffer& buffer, int width, int height, float background = 0) {
    Graphics graphics;
    const Ref<UI::Gx::Texture> target = graphics.CreateTarget(width, height);
    UI::Gx::PrimitiveRenderer renderer(graphics.Resources());
    UI::Gx::CommandBuffer commands = graphics.Renderer().AcquireCommandBuffer();
    UI::Gx::CommandRecorder recorder(
        commands, {.Colors = {target.Get()}, .ClearColor = {{background, background, background, 1}}});
    renderer.Render(recorder, buffer);
    commands.Submit();
    return graphics.Read(*target);
}

} // namespace Tests
