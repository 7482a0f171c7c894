#pragma once

#include "Gx/Device/PrimitiveRenderer.h"
#include "Model/Plots/PlotDrawingContext.h"

namespace Model::Base {
class Project;
}

namespace UI::Gx {

class ProjectRenderer;

/// Records what the items of one plot page draw. It needs the render lock and the document read lock while it lives.
class PlotPageRenderer final : public Model::Plots::PlotRenderer {
public:
    /// The recorder has a colour and a depth target, and no view of its own.
    PlotPageRenderer(Model::Base::Project& project, RenderResources& resources, CommandRecorder& recorder);

    /// For the items. Call `Flush` after the last.
    Model::Plots::PlotDrawingContext GetDrawingContext();

    void Flush() override;
    void DrawSymbol(const RenderingContext& view, const Model::Plots::DrawState& state,
                    const Model::Plots::PlotSymbol& symbol, const SymbolColors& colors, float lineWidth) override;
    void DrawScene(RenderingContext description, const Vector2f& size) override;

private:
    ProjectRenderer& m_scene;
    RenderResources& m_resources;
    CommandRecorder& m_recorder;
    PrimitiveRenderer m_primitives;
    Support::PrimitiveBuffer m_buffer;
};

} // namespace UI::Gx
