/*
 * Renders a view as a still of a preset size, with a viewport renderer of its own that shares the
 * render resources of a source renderer. Create sets this up, and Render puts the still's settings
 * on the project, prepares a context and draws the picture. It draws in tiles if memory is to be
 * saved and the view is lit, otherwise into one texture. The resources' lock comes before the
 * document's locks, and the old settings return when Render ends, also after a failure.
 */
#include "UI/Support/Stills/RenderProducer.h"

#include "Gx/Bodies/ProjectRenderer.h"
#include "Gx/Device/RenderResources.h"
#include "Gx/Frame/FrameTiles.h"
#include "Gx/Frame/ViewportRenderer.h"
#include "Gx/Lights/LightSources.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Model/Base/Scene/Cameras/Camera.h"
#include "Model/Base/Scene/Cameras/SimulatorView.h"
#include "Model/Services.h"
#include "Primitives/RenderingOptions.h"

#include <cstring>
#include <functional>

namespace UI::Support {
namespace {

/// Gives a project the settings for a still, for as long as it lives. Neither change can be undone.
class StillSettings {
public:
    StillSettings(Model::Base::Project& project, bool maximize) : m_project(project) {
        using Settings = Model::Base::RenderingSettings;
        const Model::Base::WriteGuard guard(project);
        Settings& settings = *project.RenderingSettings;
        Override(settings.AutomaticQuality, false);
        Override(settings.ResolutionScaling, 1.0f);
        Override(settings.ResolutionLimit, Settings::NoResolutionLimit);
        // The three overrides above apply to each still, the ones below only on request.
        if (!maximize)
            return;
        Override(settings.MultiApertureDetail, Settings::MultiApertureDetails::Realistic);
        Override(settings.AtmosphericResolution, Settings::AtmosphericResolutions::High);
        Override(settings.BeamAtmosphericDetail, Settings::BeamAtmosphericDetails::Ultra);
        Override(settings.BeamShadowResolution, 512u);
        Override(settings.SpillLighting, true);
        Override(settings.FrostedTransparents, true);
        Override(settings.AntiAliasing, true);
    }

    ~StillSettings() {
        const Model::Base::WriteGuard guard(m_project);
        // Runs in the order of the overrides, which is right as long as no property is overridden
        // twice: the second restorer would bring back the first override.
        for (const auto& restore : m_restorers)
            restore();
    }

private:
    template <typename Value>
    void Override(Model::Base::DocumentProperty<Value>& property, Value value) {
        // The old value is captured here, before the next line replaces it. The property is
        // captured by reference and has to live as long as this object.
        m_restorers.emplace_back([&property, old = property.Get()] { property.Set(old, Model::Base::WithoutUndo); });
        property.Set(value, Model::Base::WithoutUndo);
    }

    Model::Base::Project& m_project;
    std::vector<std::function<void()>> m_restorers;
};

/// Hears the renderer's steps as a share, or nothing when nobody listens.
Gx::ViewportRenderer::ProgressReceiver InSteps(const RenderProducer::Progress& progress) {
    if (!progress)
        return {};
    // Refers to the caller's function, which therefore has to outlive the rendering. The casts
    // keep the fraction: 3 of 12 steps give 0.25, where whole numbers would give 0.
    return [&progress](int done, int steps) { return progress(static_cast<float>(done) / static_cast<float>(steps)); };
}

} // namespace

Vector2i RenderProducer::GetResolutionPreset(int preset) {
    constexpr std::array Heights{360, 540, 720, 1080, 1440, 2160};
    // Multiplying first keeps the widths whole: 360 * 16 / 9 is 640, and preset 5 gives 3840 by
    // 2160. A preset outside the list gives the empty size, for which Create returns null.
    return preset >= 0 && preset < std::ssize(Heights) ? Vector2i(Heights[preset] * 16 / 9, Heights[preset])
                                                       : Vector2i();
}

std::unique_ptr<RenderProducer> RenderProducer::Create(const Gx::ViewportRenderer& source,
                                                       Model::Base::SimulatorView& view, int preset,
                                                       const Options& options) {
    const Vector2i size = GetResolutionPreset(preset);
    if (size == Vector2i())
        return nullptr;
    Gx::RenderResources& resources = source.GetResources();
    const std::scoped_lock lock(resources.Lock());
    auto renderer = Gx::ViewportRenderer::Create(*view.GetProject(), resources, Gx::ViewportRenderer::Uses::Stills);
    if (!renderer)
        return nullptr;
    // Takes over the source's clock, so that animation in the still goes by the same time as in
    // the source.
    renderer->CopyAnimationClock(source);
    return std::make_unique<RenderProducer>(std::move(renderer), view, size, options);
}

RenderProducer::RenderProducer(std::unique_ptr<Gx::ViewportRenderer> renderer, Model::Base::SimulatorView& view,
                               const Vector2i& size, const Options& options)
    : m_renderer(std::move(renderer)), m_view(view), m_size(size), m_options(options) {}

RenderProducer::~RenderProducer() {
    // The still's targets and its light sets of one light each go at once, and with them what the device's heap held
    // for them, rather than at the next frame of a view.
    Gx::RenderResources& resources = m_renderer->GetResources();
    const std::scoped_lock lock(resources.Lock());
    // Has to happen before the reset below, since the light sources are reached through the
    // renderer.
    if (m_options.MinimizeMemory)
        m_renderer->GetProjectRenderer().GetLightSources().SetSetCapacity(Gx::LightSources::DefaultSetCapacity);
    // Released by hand while the lock is held. The members' own destruction would come after the
    // end of this body, when the lock is gone.
    m_target = nullptr;
    m_renderer.reset();
    resources.GetRenderer().AcquireCommandBuffer().Submit();
}

bool RenderProducer::Render(Image& image, const Progress& progress) {
    // The caller supplies an image of the right size; it is not resized here.
    if (image.Width() != Width() || image.Height() != Height())
        return false;
    Gx::RenderResources& resources = m_renderer->GetResources();
    const std::scoped_lock lock(resources.Lock());
    const StillSettings settings(*m_view.GetProject(), m_options.MaximizeSettings);
    // Declared after the settings so that it is released before them: their destructor takes the
    // write lock to put the old values back.
    const Model::Base::ReadGuard guard(*m_view.GetProject());

    Gx::RenderingContext context({0, 0, Width(), Height()});
    // The view's settings come first, because the steps below override some of them.
    m_view.CopyViewSettings(context);
    if (const Application::Configuration* options = Model::GetServices().Configuration)
        Gx::ApplyOptions(*options, context);
    // The grid and the axes go together: both appear if the view has its grid on and is a standard
    // view, otherwise neither does. The view's own choice for the axes is overwritten.
    context.Grid = context.Axes = context.Grid && m_view.IsStandardView();
    context.Cameras = context.FixtureInformation = context.QualityInformation = false;
    context.HideSelection = true;
    context.MinimizeMemory = m_options.MinimizeMemory;

    // After a failure the image keeps its revision, although tiles that arrived before it have
    // already changed their pixels.
    if (!(m_options.MinimizeMemory && context.IsLit() ? RenderInTiles(image, context, progress)
                                                      : RenderWhole(image, context, progress)))
        return false;
    image.IncrementRevision();
    return true;
}

bool RenderProducer::RenderWhole(Image& image, Gx::RenderingContext& context, const Progress& progress) {
    Gx::Renderer& device = m_renderer->GetResources().GetRenderer();
    // Each step runs only if the one before it succeeded, so nothing is read back from a picture
    // that was not finished. The texture stays in m_target until the destructor releases it.
    return device.EnsureTexture(m_target, {.Width = Width(), .Height = Height()}, "Save Image") &&
           m_renderer->Render(*m_target, context, Gx::CameraParameters(*m_view.Camera), InSteps(progress)) &&
           device.ReadTexture(*m_target, std::as_writable_bytes(image.Pixels()), context.Viewport);
}

bool RenderProducer::RenderInTiles(Image& image, Gx::RenderingContext& context, const Progress& progress) {
    Gx::Renderer& device = m_renderer->GetResources().GetRenderer();
    // Lives outside the lambda so that its memory serves one tile after another.
    std::vector<std::byte> texels;
    const auto receive = [&](const Gx::Texture& output, const Gx::FrameTile& tile) {
        const PixelRectangle& bounds = tile.Bounds;
        const std::size_t rowBytes = static_cast<std::size_t>(bounds.Width) * Image::BytesPerPixel;
        texels.resize(rowBytes * bounds.Height);
        // The texture holds the tile with its padding, so the place to read from is relative to
        // the padded corner: with a left bound of 640 and a padded left of 608, reading starts at
        // column 32. The padding itself is left out.
        if (!device.ReadTexture(
                output, texels,
                {bounds.Left - tile.Padded.Left, bounds.Top - tile.Padded.Top, bounds.Width, bounds.Height}))
            return false;
        // The tile's rows lie packed in the buffer but apart in the wider image, so they are
        // copied one by one: row 3 of a tile whose top is 540 goes to image row 543.
        for (int row = 0; row < bounds.Height; ++row)
            std::memcpy(&image.Row(bounds.Top + row)[bounds.Left * Image::BytesPerPixel], &texels[row * rowBytes],
                        rowBytes);
        return true;
    };
    return m_renderer->RenderInTiles(context, Gx::CameraParameters(*m_view.Camera), TileColumns, TileRows, receive,
                                     InSteps(progress));
}

} // namespace UI::Support
