#pragma once

#include "Gx/Frame/Passes/LitFrame.h"

namespace UI::Gx {

/// A small target for a costly, smooth effect. Neighbouring texels take different samples, which `Resolve` joins.
class InterleavedTarget {
public:
    InterleavedTarget(RenderResources& resources, TextureFormats format, std::string name);

    /// Sizes it at the frame's size over `divisor` and finds its depths. False when it cannot be made.
    bool Prepare(const LitFrame& frame, int divisor);

    void Resolve(const LitFrame& frame) const;

    /// Sizes it for a tile of a frame, and gives it the resolved texels and the depths of `whole`, the target of the
    /// whole frame, that lie in the tile. The tile starts on a multiple of `divisor`. False when it cannot be made.
    bool TakeTile(const LitFrame& tile, const InterleavedTarget& whole, int divisor);

    /// In metres in front of the eye.
    const Texture* GetViewDepths() const { return m_viewDepths.Get(); }
    const Texture* GetSamples() const { return m_samples.Get(); }
    const Texture* GetResolved() const { return m_resolved.Get(); }

private:
    const Program* m_reduce;
    const Program* m_blur;
    TextureFormats m_format;
    std::string m_name;
    Ref<Texture> m_viewDepths;
    Ref<Texture> m_samples;
    Ref<Texture> m_resolved;
};

} // namespace UI::Gx
