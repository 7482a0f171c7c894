#pragma once

#include "Core/Imaging/Image.h"
#include "Core/Types/Composite/Vector2i.h"
#include "Core/Vocabulary.h"
#include "Gx/Device/Texture.h"

#include <functional>
#include <memory>

namespace Model::Base {
class SimulatorView;
}

namespace UI::Gx {
class ViewportRenderer;
struct RenderingContext;
} // namespace UI::Gx

namespace UI::Support {

/// Renders still images of a view, at a size of their own and with no limit on the quality. It takes the render lock
/// and the document locks itself, so the caller holds no document lock.
class RenderProducer {
public:
    struct Options {
        /// Draws a lit view in tiles, each with targets of a fraction of the picture's size, and shades one light at a
        /// time.
        bool MinimizeMemory = false;
        bool MaximizeSettings = false;
    };

    /// The tiles across and down of a picture that minimizes memory.
    static constexpr int TileColumns = 4;
    static constexpr int TileRows = 4;

    /// From 640 × 360 for 0 to 3840 × 2160 for 5; 0 × 0 for any other.
    static Vector2i GetResolutionPreset(int preset);

    /// `source` is the renderer of the window that shows the view, and both must outlive the producer. Null for an
    /// unknown preset, and when the device is not usable.
    static std::unique_ptr<RenderProducer> Create(const Gx::ViewportRenderer& source, Model::Base::SimulatorView& view,
                                                  int preset, const Options& options);

    RenderProducer(std::unique_ptr<Gx::ViewportRenderer> renderer, Model::Base::SimulatorView& view,
                   const Vector2i& size, const Options& options);
    ~RenderProducer();

    int Width() const { return m_size.x; }
    int Height() const { return m_size.y; }

    /// Hears the share of a still that is done, from 0 to 1, on the thread that renders. False stops the still there.
    using Progress = std::function<bool(float share)>;

    /// The image has the producer's size. False when the device cannot hold the targets, or the progress stopped the
    /// still; the image is then undefined. The project's rendering settings are as they were afterwards. A lit picture
    /// tells its progress after each stage of the frame and each band of its haze, and one in tiles after each tile.
    bool Render(Image& image, const Progress& progress = {});

private:
    bool RenderWhole(Image& image, Gx::RenderingContext& context, const Progress& progress);
    bool RenderInTiles(Image& image, Gx::RenderingContext& context, const Progress& progress);

    std::unique_ptr<Gx::ViewportRenderer> m_renderer;
    Model::Base::SimulatorView& m_view;
    Vector2i m_size;
    Ref<Gx::Texture> m_target; ///< Of a picture drawn whole, made at its first frame.
    Options m_options;
};

} // namespace UI::Support
