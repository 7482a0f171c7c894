/*
 * Times two steps of the body renderer on a project of 20,000 boxes: updating their visibility,
 * and hashing the instances within 2,000 cones. The project is synchronized once beforehand, so
 * building the renderer's data is not timed. Both figures are only reported, without a limit.
 */
#include "Benchmarks/Support/Figures.h"
#include "Gx/Bodies/BodyRenderer.h"
#include "Gx/Bodies/ProjectRenderer.h"
#include "Model/Base/Project/Project.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Tests/Support/Graphics/Graphics.h"

namespace UI::Gx {

LUMARET_BENCHMARK(renderers, BodiesOfALargeShow) {
    constexpr int Columns = 200;
    constexpr int BodyCount = 20000;
    constexpr int BodiesPerLight = 10;
    // The integer division gives the row: body 201 lies at x = 3, z = 3.
    const auto placeOf = [](int body) { return Vector3f{3.0f * (body % Columns), 0, 3.0f * (body / Columns)}; };

    const Tests::Graphics graphics;
    const auto project = Model::Base::Project::Create();
    for (int body = 0; body < BodyCount; ++body) {
        auto box = std::make_unique<Model::Wizards::Box>(project.get());
        box->Transformation.Set(Matrix4f::Translation(placeOf(body)), Model::Base::WithoutUndo);
        box->Generate();
        project->Selectables.Add(std::move(box));
    }
    ProjectRenderer& renderer = ProjectRenderer::Of(*project);
    renderer.Synchronize(graphics.Resources());
    BodyRenderer& bodies = renderer.GetBodyRenderer();

    const auto time = [](auto work) { return Benchmarks::BestOf(5, [&] { return Benchmarks::Milliseconds(work); }); };
    const auto hashCones = [&] {
        // Every tenth body has a cone with its apex 10 above it. Sine and cosine belong to a half
        // angle of about 16 degrees, which makes a radius of about 2.9 at the body's height, just
        // under the spacing of 3.
        for (int body = 0; body < BodyCount; body += BodiesPerLight)
            bodies.HashInstancesInCone({.Apex = placeOf(body) + Vector3f{0, 10, 0}, .Sine = 0.28f, .Cosine = 0.96f},
                                       nullptr);
    };
    Benchmarks::Report("updating 20,000 bodies", time([&] { bodies.UpdateVisibility(); }), "ms");
    Benchmarks::Report("finding the casters of 2,000 beams", time(hashCones), "ms");
}

} // namespace UI::Gx
