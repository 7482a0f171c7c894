/*
 * Draws 20,000 small triangles from ten vertex buffers, once as separate draws and once with the
 * merging options, and times both. One more merged frame between two readings of the counters then
 * shows how many draw calls remain and whether a steady frame still creates objects.
 */
#include "Benchmarks/Support/Figures.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/FlatDrawing.h"
#include "Tests/Support/Graphics/Graphics.h"

namespace UI::Gx {

LUMARET_BENCHMARK(render, MergedDraws) {
    constexpr int BodyCount = 20000;
    constexpr Vector3f Triangle[] = {{0, 0, 0}, {0.01f, 0, 0}, {0, 0.01f, 0}};

    const Tests::Graphics graphics;
    Renderer& renderer = graphics.Renderer();
    const Ref<Texture> target = graphics.CreateTarget(256, 256);
    std::array<Ref<VertexBuffer>, 10> models;
    for (Ref<VertexBuffer>& model : models)
        model = renderer.CreateVertexBuffer(PositionLayout, Triangle, "Model");

    const auto drawFrame = [&](DrawListOptions options) {
        CommandBuffer commands = renderer.AcquireCommandBuffer();
        CommandRecorder recorder(commands, {.Colors = {target.Get()}, .ClearColor = {{0, 0, 0, 1}}});
        recorder.NewDrawList(options);
        recorder.SetProgram(graphics.Resources().Shared<FlatPrograms>().Plain);
        SetDrawColor(recorder, {255, 255, 255});
        for (int body = 0; body < BodyCount; ++body) {
            // Neighbouring draws never share a buffer, so merging only consecutive draws of one
            // buffer would save nothing.
            recorder.SetVertexBuffer(models[body % models.size()].Get());
            // Spreads the triangles over -1 to 1 without overlap. Body 450 is in column 50 of row
            // 2, at x = -0.5, y = -0.96.
            recorder.SetObjectMatrix(Matrix4f::Translation(body % 200 / 100.0f - 1, body / 200 / 50.0f - 1, 0));
            recorder.Draw(Topologies::TriangleList, 3);
        }
        commands.Submit();
        // Waits for the device, so that the timing covers the drawing and not just the recording.
        renderer.Finish();
    };
    const auto time = [&](DrawListOptions options) {
        return Benchmarks::BestOf(5, [&] { return Benchmarks::Milliseconds([&] { drawFrame(options); }); });
    };
    const double separate = time({});
    const double merged = time({true, true});

    // A copy, so that the next frame cannot change it. It is taken after the timed merged frames,
    // which have already created what such a frame needs.
    const RenderCounters before = renderer.Counters();
    drawFrame({true, true});
    const RenderCounters& after = renderer.Counters();
    Benchmarks::AtMost("draw calls for 20,000 bodies of 10 models", after.DrawCalls - before.DrawCalls, 100, "calls");
    Benchmarks::AtMost("objects created in a steady frame", after.ObjectsCreated - before.ObjectsCreated, 0, "objects");
    Benchmarks::Report("a frame of separate draws", separate, "ms");
    Benchmarks::Report("a frame of merged draws", merged, "ms");
}

} // namespace UI::Gx
