#pragma once

#include "Core/Collections/SortedSet.h"
#include "Core/Types/Composite/Vector2i.h"
#include "Gx/Bodies/CameraParameters.h"
#include "Gx/Device/Texture.h"
#include "Primitives/RenderingContext.h"

#include <functional>
#include <memory>
#include <optional>

namespace Model::Base {
class Project;
class Selectable;
} // namespace Model::Base

namespace UI::Gx {

class CommandBuffer;
class CommandRecorder;
class ProjectRenderer;
class RenderResources;
struct FrameTile;
struct LitFrame;

/// Draws the frames of one view, and finds what lies under its pixels.
///
/// Every call needs the render lock and takes the document read lock. It is given a context with the view's settings,
/// whose viewport is the whole output, and fills in the camera's matrices.
class ViewportRenderer {
public:
    using PickSet = Core::Types::Collections::SortedSet<Model::Base::Selectable>;

    enum class Uses {
        Live,   ///< The exposure, the haze and the quality follow the clock.
        Stills, ///< Every frame stands alone.
    };

    /// Both must outlive the renderer. Null when the device is not usable.
    static std::unique_ptr<ViewportRenderer> Create(Model::Base::Project& project, RenderResources& resources,
                                                    Uses use = Uses::Live);

    ViewportRenderer(Model::Base::Project& project, RenderResources& resources, Uses use);
    ~ViewportRenderer();

    /// The size at which `Render` shades a frame for an output at a quality.
    static Vector2i GetRenderSize(const Texture& output, const CameraParameters& camera, float qualityFactor);

    /// Gives a context the matrices and the depth range of a camera, as all calls below do. It needs no lock.
    static void ApplyCamera(RenderingContext& context, const CameraParameters& camera);

    /// Hears how far a frame is, in steps of about as much work, after each step that the device has finished. False
    /// stops the frame there: nothing more of it goes to the device, and the output is left as it happens to be.
    using ProgressReceiver = std::function<bool(int done, int steps)>;

    /// Draws a frame into an sRGB target and submits it. False when a target could not be made, or the receiver of its
    /// progress stopped it. A lit frame that has such a receiver goes to the device stage by stage, and waits for each.
    bool Render(const Texture& output, RenderingContext& context, const CameraParameters& camera,
                const ProgressReceiver& progress = {});

    /// Receives each tile of a frame that is drawn in tiles, once the tile is submitted. Its output holds the tile's
    /// padded area, of which the caller keeps the bounds. False stops the frame.
    using TileReceiver = std::function<bool(const Texture& output, const FrameTile& tile)>;

    /// Draws a lit frame of the context's viewport in up to `columns` x `rows` tiles, whose targets are a fraction of
    /// the whole frame's. The picture is that of `Render` but where the tiles' projections round otherwise; the frame
    /// is shaded at its full size. False for an unlit view, a frame of an odd width or height, or a target that could
    /// not be made, and when the receiver of its progress stopped it.
    bool RenderInTiles(RenderingContext& context, const CameraParameters& camera, int columns, int rows,
                       const TileReceiver& receive, const ProgressReceiver& progress = {});

    // Both replace what `picks` holds. With `pickLockedLayers` they also find what the user's option locks away.

    /// Finds the object that is drawn nearest to a pixel, at most two pixels away.
    void PickPoint(RenderingContext& context, const CameraParameters& camera, const Vector2i& pixel,
                   bool pickLockedLayers, PickSet& picks);

    /// Finds all objects that reach into an area, also those behind others.
    void PickRectangle(RenderingContext& context, const CameraParameters& camera, const Support::PixelRectangle& area,
                       bool pickLockedLayers, PickSet& picks);

    /// Where the ray through a pixel first meets a body.
    std::optional<Vector3f> GetWorldPoint(RenderingContext& context, const CameraParameters& camera,
                                          const Vector2i& pixel);

    /// The depth of the last frame at the output's size, for the overlays. Null before the first frame.
    const Texture* GetDepthTarget() const;

    /// The light of the last lit frame in cd/m², before the camera has seen it. Null before the first.
    const Texture* GetLightTarget() const;

    /// Whether the next frame may differ from the last although nothing changes: haze drifts, or the exposure or the
    /// quality adapts. It needs no lock on the thread that renders.
    bool IsAnimating() const { return m_isAnimating; }

    /// Lets stills show the haze where another renderer has it.
    void CopyAnimationClock(const ViewportRenderer& other);

    RenderResources& GetResources() const { return m_resources; }
    ProjectRenderer& GetProjectRenderer() const { return m_scene; }

private:
    class ModelLiveStateSynchronizationVisitor;
    class StageProgress;
    struct WorkEstimate;
    struct Parts;

    /// Brings the context's camera and the scene's bodies up to date.
    void Prepare(RenderingContext& context, const CameraParameters& camera);
    void UpdateLights(RenderingContext& context, const CameraParameters& camera);

    // Both draw on the output pass's canvas, and leave the scene's depth in the depth target.
    bool RecordLit(CommandBuffer& commands, const Texture& output, RenderingContext& context,
                   const CameraParameters& camera, StageProgress& progress);

    /// Makes the targets of a lit frame's light, with `depth` as its depth. False when one cannot be made.
    bool FitLitTargets(const Vector2i& size, Ref<Texture>& depth);
    LitFrame GetLitFrame(CommandBuffer& commands, RenderingContext& context, const CameraParameters& camera,
                         const Texture& depth) const;
    /// Shades the light of a lit frame up to its haze. A tile gives the pixels of it that it keeps.
    void RecordLight(const LitFrame& frame, StageProgress& progress,
                     const std::optional<Support::PixelRectangle>& kept = {});
    /// What the steps of a lit frame of a size will cost, with the light sets updated. It builds their tile lists for
    /// the context's view. A tile gives the pixels that it keeps.
    WorkEstimate EstimateWork(CommandBuffer& commands, const RenderingContext& context, const CameraParameters& camera,
                              const Vector2i& size, const std::optional<Support::PixelRectangle>& kept = {}) const;

    // A frame in tiles first draws the G-buffer of all of it, then shades each tile, telling the progress within it by
    // its work, and exposes each tile.
    static constexpr int WholeSurfaceSteps = 800;
    static constexpr int TileShadingSteps = 800;
    static constexpr int TileExposureSteps = 100;
    static int GetTileSteps(std::size_t tiles);
    /// Draws the G-buffer of the whole frame, whose light target is given, for the occlusion and the depth of the
    /// tiles.
    bool RecordWholeSurfaces(RenderingContext& context, const CameraParameters& camera, const Texture& light,
                             Ref<Texture>& depth);
    bool RecordUnlit(CommandBuffer& commands, const Texture& output, RenderingContext& context);

    void RecordOverlays(CommandBuffer& commands, const Texture& output, RenderingContext& context,
                        const CameraParameters& camera);
    void RenderScene(CommandRecorder& recorder, RenderingContext& context, RenderModes mode);
    bool Fit(Ref<Texture>& target, TextureFormats format, const Vector2i& size, std::string_view name);

    Model::Base::Project& m_project;
    RenderResources& m_resources;
    ProjectRenderer& m_scene;
    Uses m_use;
    std::unique_ptr<Parts> m_parts;
    bool m_isAnimating = false;
};

} // namespace UI::Gx
