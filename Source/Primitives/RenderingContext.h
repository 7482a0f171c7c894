#pragma once

#include "Core/Types/Color.h"
#include "Core/Types/Composite/Matrix4f.h"
#include "Core/Vocabulary.h"
#include "Primitives/PixelRectangle.h"
#include "Primitives/ViewModes.h"

#include <optional>
#include <vector>

namespace Model::Base {
class Camera;
class Object;
} // namespace Model::Base

namespace Model::Plots {
class PlotStyle;
}

namespace UI::Gx {

class PickList;

/// The description of one render of one view. The view node fills in its settings, the viewport renderer the camera
/// and the pass. It refers to nodes, so it lasts no longer than the document lock.
struct RenderingContext {
    RenderingContext() = default;
    explicit RenderingContext(const Support::PixelRectangle& viewport, float pixelScale = 1,
                              float lineWidthScale = 4.0f / 3);

    /// Stores the matrices with their product, its frustum and the viewing direction.
    void SetMatrices(const Matrix4f& view, const Matrix4f& projection);

    /// The masks hold one byte for each layer and each universe of the project, by index. An empty one hides nothing.
    void SetVisibility(std::vector<std::uint8_t> layers, std::vector<std::uint8_t> universes);
    bool ShowsLayer(std::size_t index) const { return IsSet(LayerMask, index); }
    bool ShowsUniverse(std::size_t index) const { return IsSet(UniverseMask, index); }

    bool IsLit() const { return ModelSpace == ModelSpaces::Live && FaceStyle == FaceStyles::Solid; }
    bool IsPicking() const { return Mode == RenderModes::PickPoint || Mode == RenderModes::PickRectangle; }

    /// The whole frame in pixels of the viewport.
    Support::PixelRectangle GetFrame() const { return Frame.IsEmpty() ? Viewport : Frame; }

    /// How many pixels `size` metres cover at a point. Nothing when the point lies behind the camera.
    std::optional<float> GetScreenScale(const Vector3f& point, float size) const;

    // The target
    Support::PixelRectangle Viewport;
    /// Of a frame that is drawn in tiles, the whole frame, which starts left of and above the viewport's tile of it.
    /// Empty when the viewport holds the whole frame.
    Support::PixelRectangle Frame;
    /// Of a frame that is drawn in tiles, the whole frame's projection, for a viewport of `Frame`. A tile that draws
    /// through it puts every point where the whole frame does, less whole pixels, as its own projection rounds
    /// otherwise.
    Matrix4f FrameProjection;
    float PixelScale = 1;
    float LineWidthScale = 1; ///< Pixels for a line factor of 1.
    LineModes LineMode = LineModes::Normal;

    // The view's settings
    ViewKinds ViewKind = ViewKinds::Top;
    ModelSpaces ModelSpace = ModelSpaces::Screen;
    FaceStyles FaceStyle = FaceStyles::Wireframe;
    bool Grid = false;
    bool Axes = false;
    float GridWidth = 1; ///< Metres.
    float GridHeight = 1;
    Color GridColor{28, 47, 0};
    Color GridHighlightColor{72, 121, 0}; ///< Of the axes.
    Color GridPaperColor{240, 240, 240};
    Color GridPaperHighlightColor{190, 190, 190};
    Color LabelColor{155, 255, 0}; ///< Of channel numbers and guide lines.
    bool Cameras = false;          ///< The icons of cameras, smoke and report items.
    bool HiddenObjects = false;
    bool FixtureInformation = false;
    bool ProjectInformation = false;
    bool QualityInformation = false;
    std::uint8_t FixtureImages = 0; ///< One bit for each of a fixture's eight images.
    /// Of the viewport, where texts are laid over the frame after the billboards. Fixture information gives way to
    /// them.
    std::vector<Support::PixelRectangle> CoveredAreas;
    bool LaserFade = false;
    std::vector<std::uint8_t> LayerMask;
    std::vector<std::uint8_t> UniverseMask;
    const Model::Base::Camera* Camera = nullptr;        ///< The view's own, which gets no icon.
    const Model::Plots::PlotStyle* PlotStyle = nullptr; ///< May be null.

    // Selection and editing
    Color SelectionColor{255, 0, 0};
    Color HighlightColor{140, 84, 255};
    float PlotShadowStrength = 0.2f; ///< From 0 to 1: how much ink the ghost of a plot-adjusted object keeps.
    bool HideSelection = false;
    bool HideMarkedObjects = false;
    bool MaterialMapping = false; ///< Shows the mapping box of selected bodies.
    Matrix4f PreviewMatrix;       ///< Where a drag would move the objects that the two flags name.
    bool PreviewSelected = false;
    bool PreviewMarked = false;

    // The camera
    Matrix4f View;
    Matrix4f Projection;
    Matrix4f ViewProjection;
    Core::Types::Composite::Frustum FrustumPlanes{};
    Vector3f ViewDirection{0, 0, -1}; ///< With `DepthRange`, it moves a layer's drawing by its paper priority.
    float DepthRange = 0;             ///< Metres.
    float VisibleWidth = 0;           ///< Metres; orthographic views only.
    float VisibleHeight = 0;

    // The frame and the pass
    RenderModes Mode = RenderModes::Geometry;
    std::uint32_t TickCount = 0;    ///< Milliseconds.
    float QualityFactor = 1;        ///< In steps of 0.05.
    float MaximumLuminance = 60000; ///< cd/m².
    bool MinimizeMemory = false;    ///< One light in each set.
    bool HasTransparentBodies = false;
    const Model::Base::Object* ExcludedObject = nullptr; ///< Not drawn, as the fixture of a shadow's own beam.

    // Picking
    PickList* Picks = nullptr;
    std::uint32_t IdTextureWidth = 0;
    bool LockedLayersUnselectable = false; ///< The user's option, which `PickLockedLayers` overrides.
    bool PickLockedLayers = false;

private:
    static bool IsSet(const std::vector<std::uint8_t>& mask, std::size_t index) {
        return mask.empty() || (index < mask.size() && mask[index] != 0);
    }
};

} // namespace UI::Gx
