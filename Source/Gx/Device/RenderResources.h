#pragma once

#include "Gx/Device/Renderer.h"
#include "Gx/Device/ShaderCache.h"

#include <concepts>
#include <typeindex>

namespace UI::Support {
class PrimitiveFont;
}

namespace UI::Gx {

/// What all views share: the render lock, programs, the label font and built-in images. It must go before the renderer.
/// All but `Lock`, `GetRenderer` and `Font` needs the render lock.
class RenderResources {
public:
    /// Null when there is no font.
    static std::unique_ptr<RenderResources> Create(Renderer& renderer);

    RenderResources(Renderer& renderer, Ref<Support::PrimitiveFont> font);

    /// Held for a whole frame, a picking pass or the rendering of an image.
    RenderLock& Lock() const { return m_renderer.Lock(); }

    Renderer& GetRenderer() const { return m_renderer; }

    /// The font whose lines are `PrimitiveFont::SharedHeight` high.
    const Ref<Support::PrimitiveFont>& Font() const { return m_font; }

    ShaderCache& Shaders() { return m_shaders; }

    /// A picture from the built-in files, as in "Images/CameraWidget.png", decoded once. Null when there is none.
    const Ref<const Image>& GetImage(std::string_view name);

    /// The one `T` that all views share, made from these resources when it is first asked for. This is how a family of
    /// passes keeps its programs, geometry and textures in a record of its own.
    template <std::constructible_from<RenderResources&> T>
    T& Shared() {
        std::shared_ptr<void>& shared = m_shared[typeid(T)];
        if (!shared)
            shared = std::make_shared<T>(*this);
        return *static_cast<T*>(shared.get());
    }

private:
    Renderer& m_renderer;
    Ref<Support::PrimitiveFont> m_font;
    ShaderCache m_shaders;
    std::map<std::string, Ref<const Image>, std::less<>> m_images;
    std::map<std::type_index, std::shared_ptr<void>> m_shared;
};

} // namespace UI::Gx
