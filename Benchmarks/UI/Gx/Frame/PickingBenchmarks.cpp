/*
 * Times a rectangle pick over the whole viewport in a scene of 2,000 boxes and one of 20,000. Ten
 * times the objects may take at most 15 times as long, so growth in proportion passes and
 * quadratic growth, about 100 times, does not.
 */
#include "Benchmarks/Support/Figures.h"
#include "Model/Base/Project/Project.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Tests/Support/Graphics/Graphics.h"
#include "UI/Gx/Bodies/CameraParameters.h"
#include "UI/Gx/Frame/ViewportRenderer.h"
#include "UI/Support/Primitives/RenderingContext.h"

namespace UI::Gx {

LUMARET_BENCHMARK(view, RectanglePick) {
    const Tests::Graphics graphics;
    const auto timePick = [&](int objectCount) {
        const auto project = Model::Base::Project::Create();
        for (int index = 0; index < objectCount; ++index) {
            auto box = std::make_unique<Model::Wizards::Box>(project.get());
            // Rows of 200 boxes, 0.05 apart: index 19,999 gives column 199 and row 99, thus (4.95,
            // 2.95, -20).
            box->Transformation.Store(Matrix4f::Translation(index % 200 * 0.05f - 5, index / 200 * 0.05f - 2, -20));
            box->Generate();
            project->Selectables.AddWithoutUndo(std::move(box));
        }

        const auto renderer = ViewportRenderer::Create(*project, graphics.Resources());
        RenderingContext context({0, 0, 800, 600});
        ViewportRenderer::PickSet picks;
        const double time = Benchmarks::BestOf(5, [&] {
            return Benchmarks::Milliseconds(
                [&] { renderer->PickRectangle(context, {}, context.Viewport, false, picks); });
        });
        // A pick that missed boxes would look fast, so the count is checked too.
        Benchmarks::AtLeast("objects found", picks.GetCount(), objectCount, "");
        return time;
    };
    Benchmarks::AtMost("picking 20,000 objects against 2,000", timePick(20000) / timePick(2000), 15);
}

} // namespace UI::Gx
