#pragma once

#include "Core/Imaging/Image.h"
#include "Core/Types/Composite/Vector2i.h"
#include "Core/Vocabulary.h"
#include "UI/Gx/Device/Texture.h"

#include <memory>

namespace Model::Base {
class SimulatorView;
}

namespace UI::Gx {
class ViewportRenderer;
}

namespace UI::Support {

/// Renders still images of a view, at a size of their own and with no limit on the quality. It takes the render lock
/// and the document locks itself, so the caller holds no document lock.
class RenderProducer {
public:
    struct Options {
        bool MinimizeMemory = false; ///< Shades one light at a time.
        bool MaximizeSettings = false;
    };

    /// From 640 × 360 for 0 to 3840 × 2160 for 5; 0 × 0 for any other.
    static Vector2i GetResolutionPreset(int preset);

    /// `source` is the renderer of the window that shows the view, and both must outlive the producer. Null for an
    /// unknown preset, and when the device cannot hold the picture.
    static std::unique_ptr<RenderProducer> Create(const Gx::ViewportRenderer& source, Model::Base::SimulatorView& view,
                                                  int preset, const Options& options);

    RenderProducer(std::unique_ptr<Gx::ViewportRenderer> renderer, Model::Base::SimulatorView& view,
                   Ref<Gx::Texture> target, const Options& options);
    ~RenderProducer();

    int Width() const { return m_target->Width(); }
    int Height() const { return m_target->Height(); }

    /// The image has the producer's size. The project's rendering settings are as they were afterwards.
    bool Render(Image& image);

private:
    std::unique_ptr<Gx::ViewportRenderer> m_renderer;
    Model::Base::SimulatorView& m_view;
    Ref<Gx::Texture> m_target;
    Options m_options;
};

} // namespace UI::Support
