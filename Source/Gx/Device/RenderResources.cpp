/*
 * Ties the life of the shared drawing resources to a font: without one nothing is built. Built-in
 * images are decoded at their first request and then served from a map keyed by name.
 */
#include "Gx/Device/RenderResources.h"

#include "Core/BuiltInFiles.h"
#include "Core/Imaging/Image.h"
#include "Core/Log.h"
#include "Primitives/PrimitiveFont.h"

namespace UI::Gx {

std::unique_ptr<RenderResources> RenderResources::Create(Renderer& renderer) {
    Ref<Support::PrimitiveFont> font = Support::PrimitiveFont::CreateShared();
    if (!font)
        return nullptr;
    return std::make_unique<RenderResources>(renderer, std::move(font));
}

RenderResources::RenderResources(Renderer& renderer, Ref<Support::PrimitiveFont> font)
    : m_renderer(renderer), m_font(std::move(font)) {}

const Ref<const Image>& RenderResources::GetImage(std::string_view name) {
    if (const auto known = m_images.find(name); known != m_images.end())
        return known->second;

    // The entry is made before the file is looked up, so a name that fails stays in the map as
    // null and is neither decoded nor logged again. Adding other names does not move map entries,
    // which keeps returned references valid.
    Ref<const Image>& image = m_images[std::string(name)];
    if (const Core::EmbeddedFile* file = Core::BuiltInFiles::Find(name))
        image = Image::FromMemory(file->Data, true);
    if (!image)
        Log::Error("The built-in image \"{0}\" cannot be loaded.", String::FromUtf8(name));
    return image;
}

} // namespace UI::Gx
