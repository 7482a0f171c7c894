/*
 * Measures how the time to pick everything in the viewport grows from 2,000 to 20,000 boxes. Each
 * size gets a project and renderer of its own, built before the timing, and each pick is also
 * checked for having found enough objects.
 */
#include "Benchmarks/Support/Figures.h"
#include "Gx/Bodies/CameraParameters.h"
#include "Gx/Frame/ViewportRenderer.h"
#include "Model/Base/Project/Project.h"
#include "Model/Wizards/Shapes/Box.h"
#include "Primitives/RenderingContext.h"
#include "Tests/Support/Graphics/Graphics.h"

namespace UI::Gx {

namespace {

/// Boxes in rows in front of the camera, and a rectangle about all of them.
class Picking {
public:
    Picking(const Tests::Graphics& graphics, int objectCount) {
        for (int index = 0; index < objectCount; ++index) {
            auto box = std::make_unique<Model::Wizards::Box>(m_project.get());
            // Rows of 200 boxes, 0.05 apart, at a depth of 20. Box 450 is the 51st of the third
            // row, at x = -2.5, y = -1.9.
            box->Transformation.Store(Matrix4f::Translation(index % 200 * 0.05f - 5, index / 200 * 0.05f - 2, -20));
            box->Generate();
            m_project->Selectables.AddWithoutUndo(std::move(box));
        }
        m_renderer = ViewportRenderer::Create(*m_project, graphics.Resources());
    }

    /// In milliseconds.
    double Pick() {
        return Benchmarks::FromColdCaches(
            [&] { m_renderer->PickRectangle(m_context, {}, m_context.Viewport, false, m_picks); });
    }

    std::size_t Found() const { return m_picks.GetCount(); }

private:
    // Declared before the renderer, so that it is destroyed after it.
    std::unique_ptr<Model::Base::Project> m_project = Model::Base::Project::Create();
    std::unique_ptr<ViewportRenderer> m_renderer;
    RenderingContext m_context{{0, 0, 800, 600}};
    ViewportRenderer::PickSet m_picks;
};

} // namespace

LUMARET_GROWTH(view, RectanglePick) {
    const Tests::Graphics graphics;
    const auto prepare = [&](int count) {
        // The shared pointer keeps the lambda copyable and lets repeated runs pick in the same
        // scene.
        return [picking = std::make_shared<Picking>(graphics, count), count] {
            const double milliseconds = picking->Pick();
            // Adds a figure only if objects are missing, so that a pick cannot pass as fast by
            // finding too little.
            if (picking->Found() < static_cast<std::size_t>(count))
                Benchmarks::AtLeast("objects found", static_cast<double>(picking->Found()), count, "");
            return milliseconds;
        };
    };
    Benchmarks::Growth("picking in a rectangle", {2000, 20000, "object", "objects"}, prepare, 15, 5);
}

} // namespace UI::Gx
