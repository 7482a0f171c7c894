#pragma once

#include "Model/Base/Document/DocumentNodeExtension.h"

#include <atomic>
#include <memory>

namespace Model::Base {
class FilterSet;
class Project;
} // namespace Model::Base

namespace UI::Gx {

class BodyRenderer;
class CommandRecorder;
class LightSources;
class PlotSymbolRenderer;
class RenderResources;
class TextureCache;
struct RenderingContext;

/// The root of the renderers of a project's content. All views of the project share it, and it goes with the project.
/// It needs the render lock and the document read lock.
class ProjectRenderer final : private Model::Base::DocumentNodeExtension {
public:
    static constexpr std::uint32_t ExtensionKind = 3;

    /// The project's renderer, which the first call makes.
    static ProjectRenderer& Of(Model::Base::Project& project);

    /// Gives new objects their instances. It comes first in every frame and picking pass, always with the same
    /// resources, and walks the project only after a structural change.
    void Synchronize(RenderResources& resources);

    /// Draws what belongs to the context's render mode, once `BodyRenderer::UpdateVisibility` has run for the frame.
    /// The recorder has the context's view.
    void Render(CommandRecorder& recorder, const RenderingContext& context);

    /// Draws the grid and the axes of an orthographic view, without depth.
    void RenderGrid(CommandRecorder& recorder, const RenderingContext& context);

    /// The layer set of the first live view that has one. What it leaves out takes no part in the lighting.
    const Model::Base::FilterSet* GetLiveFilterSet() const { return m_liveFilterSet; }

    // These exist from the first `Synchronize` on.
    BodyRenderer& GetBodyRenderer() const;
    PlotSymbolRenderer& GetPlotSymbolRenderer() const;
    LightSources& GetLightSources() const;
    TextureCache& GetTextureCache() const;

private:
    class SynchronizationVisitor;
    struct Renderers;
    friend std::default_delete<ProjectRenderer>;

    explicit ProjectRenderer(Model::Base::Project& project);
    ~ProjectRenderer();

    void UpdateLiveFilterSet();

    void Released(Model::Base::DocumentNode& node) override;
    void DescendantChanged(Model::Base::DocumentNode& changed, Model::Base::PropertyId id, bool fromUndo) override;

    Model::Base::Project& m_project;
    std::unique_ptr<Renderers> m_renderers;
    const Model::Base::FilterSet* m_liveFilterSet = nullptr;
    std::atomic<bool> m_needsSynchronization = true;
};

} // namespace UI::Gx
