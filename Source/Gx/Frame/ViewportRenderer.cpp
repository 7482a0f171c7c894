/*
 * Draws a project's view into a texture, whole or in tiles, and answers picks for the same camera.
 * Each of these calls takes the document read lock and runs Prepare, which sets the matrices and
 * brings the scene up to date. A lit frame is built up in the light texture by the surface,
 * occlusion, shading, glow and haze stages, and bloom and exposure then bring it to the canvas; an
 * unlit frame is drawn straight onto the canvas. Overlays go on last. The passes and targets in
 * Parts are shared by successive frames, so frames cannot be recorded side by side.
 */
#include "Gx/Frame/ViewportRenderer.h"

#include "Core/Types/Angles.h"
#include "Gx/Bodies/BodyRenderer.h"
#include "Gx/Bodies/GBuffer.h"
#include "Gx/Bodies/ProjectRenderer.h"
#include "Gx/Device/PrimitiveRenderer.h"
#include "Gx/Frame/FrameCaptions.h"
#include "Gx/Frame/FrameTiles.h"
#include "Gx/Frame/FrameTiming.h"
#include "Gx/Frame/Passes/AmbientLightPass.h"
#include "Gx/Frame/Passes/BloomPass.h"
#include "Gx/Frame/Passes/DirectLightPass.h"
#include "Gx/Frame/Passes/ExposurePass.h"
#include "Gx/Frame/Passes/HazePass.h"
#include "Gx/Frame/Passes/OutputPass.h"
#include "Gx/Frame/Passes/TransparencyPass.h"
#include "Gx/Frame/Picker.h"
#include "Gx/Lights/Atmosphere/AtmosphericLight.h"
#include "Gx/Lights/LightSet.h"
#include "Gx/Lights/LightSources.h"
#include "Model/Base/Lighting/LightingFixture.h"
#include "Model/Base/Project/Project.h"
#include "Model/Base/Project/ProjectVisitor.h"
#include "Model/Base/Project/RenderingSettings.h"
#include "Model/RealTime/Manager.h"
#include "Model/Services.h"
#include "Primitives/Projections.h"

#include <numeric>

namespace UI::Gx {
namespace {

/// On a display of double density the steps are too small to see.
bool SmoothsEdges(const Model::Base::Project& project, const RenderingContext& context) {
    // Both have to hold: the project's setting and a pixel scale below 1.95.
    return project.RenderingSettings->AntiAliasing.Get() && context.PixelScale < 1.95f;
}

/// Follows the view matrix. It moves nothing in the picture, but lifts edges off the faces that they lie in.
Matrix4f GetPullTowardsEye(const RenderingContext& context) {
    constexpr float Share = 0.004f;
    // In perspective a scaling about the eye keeps each point on its line of sight, so a point 10
    // away comes to 9.96 and still covers the same pixel. Without perspective a shift along the
    // view axis does the same, in proportion to the visible height.
    return context.ViewKind == ViewKinds::Perspective ? Matrix4f::Scaling(1 - Share, 1 - Share, 1 - Share)
                                                      : Matrix4f::Translation(0, 0, Share * context.VisibleHeight);
}

/// What a tile of a frame sees of it: the camera's view of the tile's padded area, in a viewport of that size.
RenderingContext GetTileContext(const RenderingContext& whole, const PixelRectangle& area) {
    RenderingContext tile = whole;
    tile.Viewport = {0, 0, area.Width, area.Height};
    // The whole frame as seen from the tile: for a tile whose area starts at (1000, 500) the frame
    // starts at (-1000, -500). The covered areas below are shifted in the same way.
    tile.Frame = {-area.Left, -area.Top, whole.Viewport.Width, whole.Viewport.Height};
    for (PixelRectangle& covered : tile.CoveredAreas) {
        covered.Left -= area.Left;
        covered.Top -= area.Top;
    }
    tile.FrameProjection = whole.Projection;
    // The view matrix stays that of the whole frame and the zoom is applied after the projection,
    // so neighbouring tiles see the same perspective and fit together.
    tile.SetMatrices(whole.View, whole.Projection * ZoomTo(area, whole.Viewport));
    return tile;
}

} // namespace

/// Takes over what live input has done to the objects, so that all passes of a frame see one moment.
class ViewportRenderer::ModelLiveStateSynchronizationVisitor final : public Model::Base::ProjectVisitor {
public:
    ModelLiveStateSynchronizationVisitor() : ProjectVisitor(FilterModes::All, Scopes::Objects) {}

    using ProjectVisitor::Visit;

    void Visit(Model::Base::Object& object) override {
        // A setter would ask for the write lock. The copy belongs to the renderers, and the render lock guards it.
        const Matrix4f& motion = object.MotionTransformation.Get();
        // Objects that have not moved are neither stored nor announced. Comparing the bytes also
        // means that a matrix holding a NaN counts as unchanged when it is the same one, which a
        // comparison by value would not give.
        if (std::memcmp(&motion, &object.LiveMotionTransformation.Get(), sizeof motion) != 0) {
            object.LiveMotionTransformation.Store(motion);
            object.NotifyChanged(Model::Base::Object::LiveMotionTransformationId, {});
        }
    }

    void Visit(Model::Base::LightingFixture& fixture) override {
        // The cast selects the overload for objects. Without it this method would call itself
        // without end.
        Visit(static_cast<Model::Base::Object&>(fixture));
        fixture.SynchronizeLiveState();
    }
};

/// The stages of a lit frame that is drawn whole, in their order.
enum class FrameStages { Shadows, Surfaces, Occlusion, Shading, Glow, Haze, Bloom, Exposure, Output };

/// What the steps of a lit frame are expected to cost, in the time that the software renderer takes for one sample of
/// a light's haze in one texel.
struct ViewportRenderer::WorkEstimate {
    std::array<double, 9> Stages{}; ///< Of `FrameStages`, but for the passes over the light sets.
    double Shading = 0;             ///< For each pixel, the lights that its tile lists.
    double Haze = 0;                ///< For each texel of the haze, the samples of the lights that its tile lists.

    // Measured with the demo's first look at 640 x 360 and 1920 x 1080, with the still's settings maximized and not:
    // a pixel's light costs about as much as two samples of haze, and a texel of a shadow about two and a half.
    static constexpr double LightOfAPixel = 2;
    // Indexed by the value of FrameStages, as Stages is, so a stage added to the enum needs its
    // place in both arrays. Shadows and Shading are zero here because their work depends on the
    // lights and not on the pixels alone.
    static constexpr std::array<double, 9> PerPixel{/* Shadows */ 0, /* Surfaces */ 4, /* Occlusion */ 3,
                                                    /* Shading */ 0, /* Glow */ 1,     /* Haze */ 1,
                                                    /* Bloom */ 1,   /* Exposure */ 1, /* Output */ 2};
    static constexpr double TexelOfAShadow = 2.5;

    // Brings a pass's own count of work to the common unit: 1000 lights of pixels count as 2000,
    // while haze is in that unit already.
    double Of(LightCullingSet::Passes pass, double work) const {
        return pass == LightCullingSet::Passes::Shading ? work * LightOfAPixel : work;
    }

    // The sum starts from the two light passes, which have no share of their own in Stages.
    double Total() const { return std::accumulate(Stages.begin(), Stages.end(), Of(Passes::Shading, Shading) + Haze); }

private:
    using Passes = LightCullingSet::Passes;
};

/// Tells how far a lit frame is after each of its stages, and within the passes over its light sets after each band of
/// rows, once the device has finished it: as steps from `first` to `first + span`, by the work of each. Without a
/// receiver it does nothing, and the frame goes to the device in one piece. Once the receiver has stopped the frame,
/// what is recorded after is dropped at each step, as is cheap enough to record.
class ViewportRenderer::StageProgress {
public:
    /// The steps of a frame that is drawn whole, which its caller hears.
    static constexpr int StepsOfAFrame = 10000;
    /// A pass over the light sets of a frame drawn whole goes to the device in about this many steps, and one of a tile
    /// in its share of them, but at least four.
    static constexpr int StepsOfAPass = 100;

    // Has no receiver, so Finished returns at once and the passes get empty steps.
    StageProgress() = default;

    // The receiver is kept by address and has to outlive this object. An empty one is stored as
    // null, which turns the reporting off.
    StageProgress(Renderer& device, const ProgressReceiver& receiver, const WorkEstimate& estimate, int first, int span,
                  int steps)
        : m_device(&device),
          m_receiver(receiver ? &receiver : nullptr),
          m_estimate(estimate),
          m_total(estimate.Total()),
          m_first(first),
          m_span(span),
          m_steps(steps) {}

    bool IsHeard() const { return m_receiver; }
    bool IsStopped() const { return m_isStopped; }

    void Finished(CommandBuffer& commands, FrameStages stage) {
        Add(commands, m_estimate.Stages[static_cast<std::size_t>(stage)]);
    }

    /// Each band's work is added as the pass hears it.
    PassSteps GetPassSteps(CommandBuffer& commands, LightCullingSet::Passes pass) {
        if (!m_receiver)
            return {};
        // This is in the pass's own unit, the one in which it counts what it has done. The factor
        // of the estimate comes in only when a band is added to the total.
        const double work = pass == LightCullingSet::Passes::Shading ? m_estimate.Shading : m_estimate.Haze;
        // A frame drawn whole has a span equal to its steps and gets 100. A tile with a twentieth
        // of the steps gets 5, and one with a hundredth gets the minimum of 4.
        const double steps = std::max(1.0 * StepsOfAPass * m_span / m_steps, 4.0);
        // At least one unit of work makes a step, so a pass without any work does not get a step
        // of zero. The callback holds references to this object and to the commands, so both have
        // to stay in place until the pass is recorded.
        return {.WorkOfAStep = std::max(work / steps, 1.0),
                .AfterStep = [this, &commands, pass](double done) { Add(commands, m_estimate.Of(pass, done)); }};
    }

private:
    void Add(CommandBuffer& commands, double work) {
        if (!m_receiver)
            return;
        if (m_isStopped)
            return commands.Clear();
        // The work is an estimate, and the limit keeps the steps from running past the end of the
        // span.
        m_done = std::min(m_done + work, m_total);
        // With first 200 and span 100, half of the work gives step 250. When the total is zero the
        // whole span counts as done.
        const int step = m_first + static_cast<int>(std::lround(m_span * (m_total > 0 ? m_done / m_total : 1)));
        // Progress too small to reach a new step is kept in the sum but not sent, which spares the
        // device a submission and a wait. As m_reported starts at -1, step 0 is still told.
        if (step <= m_reported)
            return;
        // The receiver hears of a step after the device has finished it, so the commands go out
        // and are waited for first. The same buffer then takes up the rest of the frame.
        commands.Submit();
        m_device->Finish();
        m_reported = step;
        m_isStopped = !(*m_receiver)(step, m_steps);
    }

    Renderer* m_device = nullptr;
    const ProgressReceiver* m_receiver = nullptr;
    WorkEstimate m_estimate;
    double m_total = 0;
    double m_done = 0;
    int m_first = 0;
    int m_span = 0;
    int m_steps = 0;
    int m_reported = -1;
    bool m_isStopped = false;
};

// What one viewport keeps from frame to frame: the passes, the state that they share and the
// targets. A target is made when a frame first needs it.
struct ViewportRenderer::Parts {
    Parts(RenderResources& resources, ProjectRenderer& scene)
        : Ambient(resources),
          Direct(resources),
          Transparency(resources),
          Haze(resources),
          Bloom(resources),
          Exposure(resources),
          Output(resources),
          Primitives(resources),
          Picking(resources.GetRenderer(), scene) {}

    AmbientLightPass Ambient;
    DirectLightPass Direct;
    TransparencyPass Transparency;
    HazePass Haze;
    BloomPass Bloom;
    ExposurePass Exposure;
    OutputPass Output;
    PrimitiveRenderer Primitives;
    Picker Picking;

    // Gives the quality factor, the seconds of a frame and the clock by which the haze moves.
    FrameTiming Timing;
    AtmosphericLight Atmosphere;
    // Filled at the end of RecordOverlays with the black bars and the captions, and drawn there in
    // one go.
    Support::PrimitiveBuffer Captions;

    Ref<Texture> Albedo;
    Ref<Texture> Normals;
    // Written by RecordLight, and read by bloom and exposure. For the exposure of tiles it is
    // filled again from the whole frame's light.
    Ref<Texture> Light;
    Ref<Texture> ScaledDepth; ///< Of a lit frame that is shaded smaller than the output.
    // The depth that the overlays are tested against, so it has the output's size in a whole frame
    // and a tile's size in a tiled one.
    Ref<Texture> Depth;
    Ref<Texture> TileOutput; ///< Of a frame that is drawn in tiles.
};

std::unique_ptr<ViewportRenderer> ViewportRenderer::Create(Model::Base::Project& project, RenderResources& resources,
                                                           Uses use) {
    // Callers have to expect null, which means that the device cannot be used.
    if (!resources.GetRenderer().IsUsable())
        return nullptr;
    // The render lock comes before the document's read lock. Taking them in the opposite order
    // elsewhere could leave two threads waiting for each other.
    const std::scoped_lock lock(resources.Lock());
    const Model::Base::ReadGuard guard(project);
    return std::make_unique<ViewportRenderer>(project, resources, use);
}

// The class has to declare m_scene ahead of m_parts, because members are initialized in the order
// of their declaration and Parts hands the scene on to the picker.
ViewportRenderer::ViewportRenderer(Model::Base::Project& project, RenderResources& resources, Uses use)
    : m_project(project),
      m_resources(resources),
      m_scene(ProjectRenderer::Of(project)),
      m_use(use),
      m_parts(std::make_unique<Parts>(resources, m_scene)) {}

// Defined here, where Parts is a complete type, as the unique_ptr needs in order to delete it.
ViewportRenderer::~ViewportRenderer() = default;

// At the least quality a frame is shaded at 0.46 of the output's size, which keeps a view on a slow device fluid
// enough to move through.
Vector2i ViewportRenderer::GetRenderSize(const Texture& output, const CameraParameters& camera, float qualityFactor) {
    constexpr int LeastLimit = 540;
    constexpr double ScaleAtNoQuality = 0.4;
    // A negative limit stands for the output's own height, and any other is raised to at least
    // 540. A limit above the output's height has no effect, as the scale takes the smaller of the
    // two.
    const int limit = camera.ResolutionLimit < 0 ? output.Height() : std::max(camera.ResolutionLimit, LeastLimit);
    const double scale =
        std::min(limit, output.Height()) * std::lerp(ScaleAtNoQuality, 1.0, qualityFactor) / output.Height();
    // For an output of 1920 x 1080, a limit of 720 and a quality of 0.5, the scale is 720 * 0.7 /
    // 1080 = 0.467 and the frame is shaded at 896 x 504. No side falls below one texel.
    const auto scaled = [scale](int size) { return std::max(static_cast<int>(std::lround(size * scale)), 1); };
    return {scaled(output.Width()), scaled(output.Height())};
}

void ViewportRenderer::ApplyCamera(RenderingContext& context, const CameraParameters& camera) {
    constexpr float NearPlane = 0.1f;
    // A viewport without width or height is taken as one pixel, so the aspect is neither zero nor
    // a division by zero.
    const float aspect = static_cast<float>(std::max(context.Viewport.Width, 1)) / std::max(context.Viewport.Height, 1);

    // The field of view is that of the picture between the black bars.
    const float widening = camera.FixedAspect ? std::max(camera.AspectRatio / aspect, 1.0f) : 1;
    const float slope = std::tan(Core::Types::ToRadians(camera.VerticalFieldOfView) / 2) * widening;

    // The height seen at the target's distance: 10 away with a field of view of 90 degrees it is
    // 20. The orthographic projection uses the same size, so a target looks equally large in both
    // kinds of view.
    context.VisibleHeight = 2 * Distance(camera.Eye, camera.Target) * slope;
    context.VisibleWidth = context.VisibleHeight * aspect;
    context.DepthRange = camera.FarPlane - NearPlane;
    context.SetMatrices(
        Matrix4f::LookAt(camera.Eye, camera.Target, camera.Up),
        context.ViewKind == ViewKinds::Perspective
            ? PerspectiveProjection(2 * std::atan(slope), aspect, NearPlane, camera.FarPlane)
            : OrthographicProjection(context.VisibleWidth, context.VisibleHeight, NearPlane, camera.FarPlane));
}

bool ViewportRenderer::Render(const Texture& output, RenderingContext& context, const CameraParameters& camera,
                              const ProgressReceiver& progress) {
    const Model::Base::ReadGuard guard(m_project);
    Prepare(context, camera);
    // UpdateLights sets this again for a lit frame, so an unlit one is left as not animating.
    m_isAnimating = false;
    // The depth has the output's size even if the frame is shaded smaller, because the overlays
    // are drawn at full size.
    if (!Fit(m_parts->Depth, TextureFormats::Depth32F, {output.Width(), output.Height()}, "Depth"))
        return false;
    if (context.IsLit())
        UpdateLights(context, camera);
    CommandBuffer commands = m_resources.GetRenderer().AcquireCommandBuffer();
    constexpr int Steps = StageProgress::StepsOfAFrame;
    // The estimate needs the lights and the quality factor that UpdateLights has just set, so it
    // cannot be made earlier. Without a receiver that work is left out.
    StageProgress stages = context.IsLit() && progress
                               ? StageProgress(m_resources.GetRenderer(), progress,
                                               EstimateWork(commands, context, camera,
                                                            GetRenderSize(output, camera, context.QualityFactor)),
                                               0, Steps, Steps)
                               : StageProgress();
    // The lights have been updated by now, so the share of their shadows counts as done before
    // anything else is recorded.
    stages.Finished(commands, FrameStages::Shadows);
    if (!(context.IsLit() ? RecordLit(commands, output, context, camera, stages)
                          : RecordUnlit(commands, output, context)))
        return false;
    if (stages.IsStopped()) {
        commands.Clear();
        return false;
    }
    // The canvas is brought to the output before the overlays, so lines and captions go onto the
    // finished picture.
    m_parts->Output.Record(commands, output);
    RecordOverlays(commands, output, context, camera);
    commands.Submit();
    // A receiver that stops the frame at its last step has it end unfinished, as one in tiles does at its last tile.
    stages.Finished(commands, FrameStages::Output);
    return !stages.IsStopped();
}

void ViewportRenderer::PickPoint(RenderingContext& context, const CameraParameters& camera, const Vector2i& pixel,
                                 bool pickLockedLayers, PickSet& picks) {
    const Model::Base::ReadGuard guard(m_project);
    Prepare(context, camera);
    // This is set in the caller's context and stays there after the pick.
    context.PickLockedLayers = pickLockedLayers;
    // Emptied before the drawing, so a pick that fails or finds nothing leaves no earlier result
    // behind.
    picks.Clear();
    m_parts->Picking.PickPoint(context, pixel, picks);
}

void ViewportRenderer::PickRectangle(RenderingContext& context, const CameraParameters& camera,
                                     const PixelRectangle& area, bool pickLockedLayers, PickSet& picks) {
    const Model::Base::ReadGuard guard(m_project);
    // The same preparation as for a frame, so what is picked agrees with what the camera shows.
    Prepare(context, camera);
    context.PickLockedLayers = pickLockedLayers;
    picks.Clear();
    m_parts->Picking.PickRectangle(context, area, picks);
}

std::optional<Vector3f> ViewportRenderer::GetWorldPoint(RenderingContext& context, const CameraParameters& camera,
                                                        const Vector2i& pixel) {
    const Model::Base::ReadGuard guard(m_project);
    Prepare(context, camera);
    return m_parts->Picking.GetWorldPoint(context, pixel);
}

// Null until a frame has been drawn. After a frame in tiles it holds the depth of the last tile
// and not of the whole picture.
const Texture* ViewportRenderer::GetDepthTarget() const {
    return m_parts->Depth.Get();
}

// Null until a lit frame has been drawn. It has the size at which the frame was shaded, which can
// be less than the output's.
const Texture* ViewportRenderer::GetLightTarget() const {
    return m_parts->Light.Get();
}

// The haze is placed by this clock, so a renderer that takes it over shows the haze at the same
// moment as the other one.
void ViewportRenderer::CopyAnimationClock(const ViewportRenderer& other) {
    m_parts->Timing.SetAnimationClock(other.m_parts->Timing.GetAnimationClock());
}

void ViewportRenderer::Prepare(RenderingContext& context, const CameraParameters& camera) {
    ApplyCamera(context, camera);
    context.TickCount = Platform::Clock::TickCount();

    // The live motion is taken over before the scene is synchronized, so that the scene meets this
    // frame's positions and not the last one's. The visibility is then worked out on the
    // synchronized scene.
    ModelLiveStateSynchronizationVisitor visitor;
    m_project.Accept(visitor);
    m_scene.Synchronize(m_resources);
    m_scene.GetBodyRenderer().UpdateVisibility();
}

void ViewportRenderer::UpdateLights(RenderingContext& context, const CameraParameters& camera) {
    const Model::Base::RenderingSettings& settings = *m_project.RenderingSettings;
    // For other uses the clock does not advance here and stays where CopyAnimationClock has put
    // it.
    if (m_use == Uses::Live)
        m_parts->Timing.Advance(settings);
    context.QualityFactor = m_parts->Timing.GetQualityFactor();

    LightSources& lights = m_scene.GetLightSources();
    {
        Model::RealTime::Manager* simulation = Model::GetServices().RealTimeManager;
        // The simulation is held just while its state is copied, and the block's end lets it go
        // before the costlier update. Without a simulation the lock is an empty one that holds
        // nothing.
        const auto standstill = simulation ? simulation->HoldMechanics() : std::unique_lock<std::recursive_mutex>();
        lights.CopyRealTimeState();
    }
    // Less memory is bought with sets of a single light in place of the default capacity.
    lights.SetSetCapacity(context.MinimizeMemory ? 1 : LightSources::DefaultSetCapacity);
    // Comes after the copy above, so the lights are updated from the state that was just taken
    // over.
    lights.Update(context, settings, camera.FillLighting ? camera.FillLightingAdjustment : 0);
    m_parts->Atmosphere.Update(m_project);

    const bool hazeDrifts = !m_parts->Atmosphere.GetActiveBoxes().empty() && settings.AnimationSpeed.Get() != 0;
    // True when the picture can change although nobody edits the project: through drifting haze,
    // an exposure or a quality that adapts, or lasers that fade. Haze needs both an active box and
    // a speed other than zero.
    m_isAnimating = hazeDrifts || camera.AutomaticExposure || settings.AutomaticQuality.Get() ||
                    (context.LaserFade && lights.HasLitLasers());
}

bool ViewportRenderer::RenderInTiles(RenderingContext& context, const CameraParameters& camera, int columns, int rows,
                                     const TileReceiver& receive, const ProgressReceiver& progress) {
    const Model::Base::ReadGuard guard(m_project);
    const Vector2i size(context.Viewport.Width, context.Viewport.Height);
    // Each tile is drawn with a margin around its bounds, so that effects which look at
    // neighbouring pixels find them at its edges too.
    const std::vector<FrameTile> frameTiles = SplitFrame(size, columns, rows, GetFrameTileMargin(size.y));
    // Tiles exist for lit frames alone. An unlit one is refused before anything is prepared.
    if (!context.IsLit() || frameTiles.empty())
        return false;
    Prepare(context, camera);
    m_isAnimating = false;
    UpdateLights(context, camera);

    // The whole frame's light is kept from the shading of the tiles to their exposure, which waits for the bloom of all
    // of them, and its depth for the overlays.
    Parts& parts = *m_parts;
    Ref<Texture> light, depth;
    // The surfaces of the whole frame come first, and their steps are the ones that are told below
    // before the first tile.
    if (!Fit(light, TextureFormats::Rgba16F, size, "Light") || !RecordWholeSurfaces(context, camera, *light, depth))
        return false;
    const int steps = GetTileSteps(frameTiles.size());
    int step = GetTileSteps(0);
    if (progress && !progress(step, steps))
        return false;
    // Whether the receiver lets the frame go on.
    int reported = step;
    bool isStopped = false;
    // Tells rising steps only, so the end of a tile is not told twice when its last stage has
    // already reached that step. After a stop the receiver is not called again, and the answer
    // stays false.
    const auto tell = [&](int done) {
        if (progress && !isStopped && done > reported)
            isStopped = !progress(reported = done, steps);
        return !isStopped;
    };
    // The total is ignored because the tiles' StageProgress is given the steps of the whole frame
    // already.
    const ProgressReceiver withinTile = [&](int done, int) { return tell(done); };

    // One set of targets serves every tile, so this relies on SplitFrame giving them all the
    // padded size of the first.
    const Vector2i tileSize(frameTiles.front().Padded.Width, frameTiles.front().Padded.Height);
    if (!FitLitTargets(tileSize, parts.Depth) || !Fit(parts.TileOutput, TextureFormats::Bgra8Srgb, tileSize, "Tile"))
        return false;
    const Texture* canvas = parts.Output.GetCanvas(*parts.TileOutput, tileSize, SmoothsEdges(m_project, context));
    if (!canvas)
        return false;
    // The tile's bounds in its own coordinates: bounds that start at 1000 in a padded area that
    // starts at 936 begin at 64.
    const auto within = [](const FrameTile& tile) {
        const PixelRectangle& bounds = tile.Bounds;
        return PixelRectangle{bounds.Left - tile.Padded.Left, bounds.Top - tile.Padded.Top, bounds.Width,
                              bounds.Height};
    };

    // The first round shades. Exposure has to wait for a second one, since light from any tile can
    // bloom into another.
    for (const FrameTile& tile : frameTiles) {
        RenderingContext tileContext = GetTileContext(context, tile.Padded);
        CommandBuffer commands = m_resources.GetRenderer().AcquireCommandBuffer();
        const LitFrame frame = GetLitFrame(commands, tileContext, camera, *parts.Depth);
        StageProgress shading = progress
                                    ? StageProgress(m_resources.GetRenderer(), withinTile,
                                                    EstimateWork(commands, tileContext, camera, tileSize, within(tile)),
                                                    step, TileShadingSteps, steps)
                                    : StageProgress();
        RecordLight(frame, shading, within(tile));
        if (shading.IsStopped()) {
            commands.Clear();
            return false;
        }
        // The bloom's levels are fitted once, with the first tile's frame, before any tile writes
        // its part of them.
        if (&tile == &frameTiles.front() && !parts.Bloom.Fit(frame))
            return false;
        parts.Bloom.RecordFirstLevel(frame, tile.Bounds);
        // The margin is left out, so tiles do not overwrite each other's light. The normals that
        // the texture held until now are no longer needed, as the occlusion was recorded from them
        // before.
        CommandRecorder(commands, {.Colors = {light.Get()}})
            .CopyArea(frame.Light, within(tile), *light, 0, 0, {tile.Bounds.Left, tile.Bounds.Top});
        // By the last tile the first level is complete. The further levels and the adaption then
        // see the whole frame, so every tile is exposed alike.
        if (&tile == &frameTiles.back()) {
            parts.Bloom.RecordLevels(frame);
            parts.Exposure.Adapt(frame, parts.Bloom, parts.Timing.GetFrameSeconds());
        }
        commands.Submit();
        step += TileShadingSteps;
        if (progress) {
            // Waits for the device, so that a step is told once its tile is really done.
            m_resources.GetRenderer().Finish();
            if (!tell(step))
                return false;
        }
    }
    for (const FrameTile& tile : frameTiles) {
        RenderingContext tileContext = GetTileContext(context, tile.Padded);
        CommandBuffer commands = m_resources.GetRenderer().AcquireCommandBuffer();
        // The light comes back with its margin, now filled by the neighbouring tiles' own shading.
        // The depth follows for the overlays.
        CommandRecorder(commands, {.Colors = {parts.Light.Get()}}).CopyArea(*light, tile.Padded, *parts.Light, 0);
        CommandRecorder(commands, {.Depth = parts.Depth.Get()}).CopyArea(*depth, tile.Padded, *parts.Depth, 0);
        const LitFrame frame = GetLitFrame(commands, tileContext, camera, *parts.Depth);
        // The exposure is applied here and not adapted again, as that was done once for the whole
        // frame.
        parts.Exposure.Expose(frame, parts.Bloom, *canvas);
        parts.Output.Record(commands, *parts.TileOutput);
        RecordOverlays(commands, *parts.TileOutput, tileContext, camera);
        commands.Submit();
        // The next tile overwrites this texture, so the receiver has to be done with it, or have
        // its copy on the way, when it returns. It ends the frame by giving false.
        if (!receive(*parts.TileOutput, tile))
            return false;
        if (!tell(step += TileExposureSteps))
            return false;
    }
    return true;
}

auto ViewportRenderer::EstimateWork(CommandBuffer& commands, const RenderingContext& context,
                                    const CameraParameters& camera, const Vector2i& size,
                                    const std::optional<PixelRectangle>& kept) const -> WorkEstimate {
    // The tile lists that the passes will use are built here for the frame's view.
    const PixelRectangle frame{0, 0, size.x, size.y};
    // There are no targets, because the sets are bound here to build and count their lists and not
    // to draw.
    CommandRecorder recorder(commands, {.Viewport = frame});
    recorder.SetView(context.View, context.Projection);
    const int divisor = camera.AtmosphericScaleDivisor;
    const Vector2i samples = HazePass::GetSampleSize(size, divisor);
    const PixelRectangle allSamples{0, 0, samples.x, samples.y};
    // A tile's haze is counted just for the samples that its kept part needs, while its shading is
    // counted for the whole padded area.
    const PixelRectangle sampled = kept ? HazePass::GetSampledArea(*kept, size, divisor) : allSamples;
    const bool isHazed = !m_parts->Atmosphere.GetActiveBoxes().empty();

    WorkEstimate estimate;
    for (const LightSet* set : m_scene.GetLightSources().GetLitSets()) {
        set->Bind(recorder);
        const LightCullingSet& lights = set->GetCullingSet();
        estimate.Shading += lights.EstimateWork(LightCullingSet::Passes::Shading, frame, frame);
        // Sets that hold lasers add nothing to the haze, though their shading is counted above.
        if (isHazed && !set->HoldsLasers())
            estimate.Haze += lights.EstimateWork(LightCullingSet::Passes::Haze, allSamples, sampled);
    }
    // Converted before the multiplication, which keeps a very large picture from overflowing an
    // int. At 640 x 360 there are 230400 pixels, so Surfaces counts 921600.
    const double pixels = static_cast<double>(size.x) * size.y;
    for (std::size_t stage = 0; stage < estimate.Stages.size(); ++stage)
        estimate.Stages[stage] = WorkEstimate::PerPixel[stage] * pixels;
    if (!isHazed)
        estimate.Stages[static_cast<std::size_t>(FrameStages::Haze)] = 0;
    const double shadowSize = std::clamp(m_project.RenderingSettings->BeamShadowResolution.Get(), 128u, 512u);
    // Tiles share the shadows of the whole frame, so they count none of their own. Otherwise 10
    // shadows of 256 x 256 count 2.5 * 10 * 65536 = 1638400.
    estimate.Stages[static_cast<std::size_t>(FrameStages::Shadows)] =
        kept ? 0
             : WorkEstimate::TexelOfAShadow * m_scene.GetLightSources().GetStatistics().Shadows * shadowSize *
                   shadowSize;
    return estimate;
}

// With no tiles it gives the steps of the whole surfaces alone, which is where the first tile
// begins.
int ViewportRenderer::GetTileSteps(std::size_t tiles) {
    return WholeSurfaceSteps + static_cast<int>(tiles) * (TileShadingSteps + TileExposureSteps);
}

bool ViewportRenderer::RecordWholeSurfaces(RenderingContext& context, const CameraParameters& camera,
                                           const Texture& light, Ref<Texture>& depth) {
    // The light holds the normals until the tiles shade it.
    static_assert(GBuffer::NormalFormat == TextureFormats::Rgba16F);
    const Vector2i size(light.Width(), light.Height());
    Ref<Texture> albedo;
    if (!Fit(albedo, GBuffer::AlbedoFormat, size, "Albedo") || !Fit(depth, TextureFormats::Depth32F, size, "Depth"))
        return false;
    CommandBuffer commands = m_resources.GetRenderer().AcquireCommandBuffer();
    {
        // The light is passed twice, as the normals' target and as the light. That works because
        // nothing is shaded in this frame.
        const LitFrame frame{commands, m_resources, m_scene, context, camera, *m_project.RenderingSettings,
                             *albedo,  light,       *depth,  light};
        CommandRecorder surfaces = frame.Begin({.Colors = {&frame.Albedo, &frame.Normals},
                                                .Depth = &frame.Depth,
                                                .ClearColor = std::array<float, 4>{},
                                                .ClearDepth = 1});
        frame.RenderScene(surfaces, RenderModes::Geometry);
        // Recorded once for the whole frame ahead of the tiles. RecordLight later lets the ambient
        // pass know when it is working on a tile.
        m_parts->Ambient.RecordOcclusionOfTiles(frame);
    }
    commands.Submit();
    return true;
}

bool ViewportRenderer::RecordLit(CommandBuffer& commands, const Texture& output, RenderingContext& context,
                                 const CameraParameters& camera, StageProgress& progress) {
    Parts& parts = *m_parts;
    // The same size as in the estimate that Render makes, so the work that is told fits the work
    // that is done.
    const Vector2i size = GetRenderSize(output, camera, context.QualityFactor);
    const bool isScaled = size != Vector2i(output.Width(), output.Height());
    // A smaller frame needs a depth of its own size, as the targets of one pass have to match. At
    // full size it goes straight into the depth that the overlays use.
    Ref<Texture>& depth = isScaled ? parts.ScaledDepth : parts.Depth;
    const Texture* canvas = parts.Output.GetCanvas(output, size, SmoothsEdges(m_project, context));
    if (!canvas || !FitLitTargets(size, depth))
        return false;
    const LitFrame frame = GetLitFrame(commands, context, camera, *depth);
    RecordLight(frame, progress);
    if (!parts.Bloom.Record(frame))
        return false;
    progress.Finished(commands, FrameStages::Bloom);
    parts.Exposure.Record(frame, parts.Bloom, parts.Timing.GetFrameSeconds(), *canvas);
    progress.Finished(commands, FrameStages::Exposure);
    // The overlays test against the depth of the output's size, which has nothing of this frame in
    // it until this copy.
    if (isScaled)
        CopyDepth(commands, m_resources, frame.Depth, *parts.Depth);
    return true;
}

// The depth is passed in because its target depends on the frame. The first failure ends the chain
// with some targets still of an older size, so a caller that gets false has to give up the frame.
bool ViewportRenderer::FitLitTargets(const Vector2i& size, Ref<Texture>& depth) {
    Parts& parts = *m_parts;
    return Fit(parts.Albedo, GBuffer::AlbedoFormat, size, "Albedo") &&
           Fit(parts.Normals, GBuffer::NormalFormat, size, "Normals") &&
           Fit(depth, TextureFormats::Depth32F, size, "Depth") &&
           Fit(parts.Light, TextureFormats::Rgba16F, size, "Light");
}

// Gathers the current targets by dereferencing them, so FitLitTargets has to have succeeded
// before.
LitFrame ViewportRenderer::GetLitFrame(CommandBuffer& commands, RenderingContext& context,
                                       const CameraParameters& camera, const Texture& depth) const {
    return {commands,         m_resources,       m_scene, context,        camera, *m_project.RenderingSettings,
            *m_parts->Albedo, *m_parts->Normals, depth,   *m_parts->Light};
}

void ViewportRenderer::RecordLight(const LitFrame& frame, StageProgress& progress,
                                   const std::optional<PixelRectangle>& kept) {
    Parts& parts = *m_parts;
    {
        // The block ends the recorder before the following passes, which read what it has drawn.
        // Depth is cleared to 1, the farthest value.
        CommandRecorder surfaces = frame.Begin({.Colors = {&frame.Albedo, &frame.Normals},
                                                .Depth = &frame.Depth,
                                                .ClearColor = std::array<float, 4>{},
                                                .ClearDepth = 1});
        frame.RenderScene(surfaces, RenderModes::Geometry);
    }
    progress.Finished(frame.Commands, FrameStages::Surfaces);
    parts.Ambient.Record(frame, kept.has_value());
    progress.Finished(frame.Commands, FrameStages::Occlusion);
    // The pass calls back into progress after each band, so its commands can reach the device in
    // pieces.
    parts.Direct.Record(frame, progress.GetPassSteps(frame.Commands, LightCullingSet::Passes::Shading));
    progress.Finished(frame.Commands, FrameStages::Shading);

    {
        // There are no clear values here: the shaded light has to stay, and the surfaces' depth
        // hides luminous things that lie behind them.
        CommandRecorder glow = frame.Begin({.Colors = {&frame.Light}, .Depth = &frame.Depth});
        frame.RenderScene(glow, RenderModes::Luminous);
    }
    parts.Transparency.Record(frame);
    progress.Finished(frame.Commands, FrameStages::Glow);
    // The haze comes last, over everything that was drawn before it, and is given the transparency
    // pass as well. For a tile, kept narrows it to the part that is used.
    parts.Haze.Record(frame, parts.Atmosphere, parts.Transparency, parts.Timing.GetAnimationClock(),
                      progress.GetPassSteps(frame.Commands, LightCullingSet::Passes::Haze), kept);
    progress.Finished(frame.Commands, FrameStages::Haze);
}

bool ViewportRenderer::RecordUnlit(CommandBuffer& commands, const Texture& output, RenderingContext& context) {
    // An unlit frame has the output's full size, whatever the quality or the resolution limit.
    const Texture* canvas =
        m_parts->Output.GetCanvas(output, {output.Width(), output.Height()}, SmoothsEdges(m_project, context));
    if (!canvas)
        return false;
    const bool isPaper = context.ModelSpace == ModelSpaces::Plot;
    // Paper is white, and every other space is black.
    const float background = isPaper ? 1 : 0;
    CommandRecorder recorder(commands, {.Colors = {canvas},
                                        .Depth = m_parts->Depth.Get(),
                                        .ClearColor = std::array<float, 4>{background, background, background, 1},
                                        .ClearDepth = 1});
    recorder.SetView(context.View, context.Projection);
    m_scene.RenderGrid(recorder, context);
    if (isPaper)
        RenderScene(recorder, context, RenderModes::PlotGhost);
    // Opaque things go first, so that the transparent ones can be blended with what stands behind
    // them.
    RenderScene(recorder, context, RenderModes::Forward);
    // Blending is switched on for solid faces only. In the other styles the transparent things are
    // drawn with the state as it was.
    if (context.FaceStyle == FaceStyles::Solid)
        recorder.SetBlendState(Blends::Over);
    RenderScene(recorder, context, RenderModes::ForwardTransparent);
    return true;
}

void ViewportRenderer::RecordOverlays(CommandBuffer& commands, const Texture& output, RenderingContext& context,
                                      const CameraParameters& camera) {
    Parts& parts = *m_parts;
    // Without clear values, as the picture and its depth are already there.
    CommandRecorder recorder(commands, {.Colors = {&output}, .Depth = parts.Depth.Get()});
    if (context.IsLit()) {
        // The pull applies to the outlines alone, and the plain view is set again before the
        // billboards.
        recorder.SetView(context.View * GetPullTowardsEye(context), context.Projection);
        RenderScene(recorder, context, RenderModes::SelectionOutline);
    }
    const Support::PrimitiveFont& font = *m_resources.Font();
    std::vector<Caption> quality;
    if (context.IsLit() && context.QualityInformation) {
        quality = GetQualityInformation(font, context, camera,
                                        {.Seconds = parts.Timing.GetFrameSeconds(),
                                         .RenderSize = {parts.Light->Width(), parts.Light->Height()},
                                         .HasTooMuchSmoke = parts.Atmosphere.HasOverflow()});
    }
    // The fixtures' information keeps clear of the lines that are laid over it, here and by the caller.
    const std::size_t given = context.CoveredAreas.size();
    // Added for the billboards and taken away again right after them. If it stayed, a context that
    // is used again would gather one more area with each frame.
    if (!quality.empty())
        context.CoveredAreas.push_back(GetCaptionArea(font, quality));
    recorder.SetView(context.View, context.Projection);
    RenderScene(recorder, context, RenderModes::Billboards);
    context.CoveredAreas.resize(given);

    // The bars are queued ahead of the captions, so the captions can lie on top of them.
    AddLetterbox(parts.Captions, context, camera);
    AddCaptions(parts.Captions, font, context, quality);
    // A pass without depth, so nothing in the scene can hide the bars or the captions.
    recorder.Begin(commands, {.Colors = {&output}});
    parts.Primitives.Render(recorder, parts.Captions);
}

void ViewportRenderer::RenderScene(CommandRecorder& recorder, RenderingContext& context, RenderModes mode) {
    // The mode stays in the context afterwards, so whoever renders next has to set its own.
    context.Mode = mode;
    m_scene.Render(recorder, context);
}

// Gives false when the texture cannot be made, and the frame is then given up.
bool ViewportRenderer::Fit(Ref<Texture>& target, TextureFormats format, const Vector2i& size, std::string_view name) {
    return m_resources.GetRenderer().EnsureTexture(target, {.Format = format, .Width = size.x, .Height = size.y}, name);
}

} // namespace UI::Gx
