/*
 * Queues the project's logo and two lines of credits at the lower left of a live view, and returns
 * the rectangle that they take up so that other drawing can keep clear of it. Sizes are multiples
 * of the pixel scale, and the read lock is held while the project's texts and logo are read.
 */
#include "Gx/Frame/ProjectInformationOverlay.h"

#include "Core/Imaging/Image.h"
#include "Gx/Device/RenderResources.h"
#include "Gx/Frame/FrameCaptions.h"
#include "Model/Base/Bodies/ImageStoredImage.h"
#include "Model/Base/Project/Project.h"

#include <cmath>

namespace UI::Gx {
namespace {

// The separator needs both sides: "A" and "B" give "A - B", while "A" and an empty text give just
// "A".
String JoinCredits(const String& first, const String& second) {
    const String separator = first.IsEmpty() || second.IsEmpty() ? "" : " - ";
    const auto orEmpty = [](const String& text) { return text.IsEmpty() ? String::Empty : text; };
    return Format("{0}{1}{2}", orEmpty(first), separator, orEmpty(second));
}

} // namespace

Core::Types::Composite::Rect2i ProjectInformationOverlay::Draw(Support::PrimitiveBuffer& buffer,
                                                               RenderResources& resources,
                                                               const RenderingContext& context,
                                                               bool isAlwaysShown) const {
    if (context.ModelSpace != ModelSpaces::Live || !(context.ProjectInformation || isAlwaysShown))
        return {};
    const Model::Base::ReadGuard guard(m_project);
    const float unit = context.PixelScale;
    const float height = 40 * unit;
    const Vector2f corner(14 * unit, context.Viewport.Height - 14 * unit - height);
    Vector2f pen = corner;

    Support::PrimitiveBuffer::DrawState state = GetPixelState(context);
    const auto& logo = m_project.DrawingLogo.Get();
    state.Texture = logo ? Ref<const Image>(logo->GetImage()) : resources.GetImage("Images/Lumaret.png");
    // A missing or zero-height image is skipped, which avoids a division by zero below, and the
    // text then starts at the corner itself.
    if (state.Texture && state.Texture->Height() > 0) {
        // The logo keeps its proportions at the fixed height: an image of 200 x 100 becomes 80 x
        // 40 units.
        const float width = height * state.Texture->Width() / state.Texture->Height();
        buffer.AddRectangle(state, pen.x, pen.y, width, height);
        pen.x += width + 10 * unit;
    }

    const Support::PrimitiveFont& font = *resources.Font();
    const std::pair<String, float> lines[] = {
        {JoinCredits(m_project.ProjectName.Get(), m_project.VersionName.Get()), 21 * unit},
        {JoinCredits(m_project.AuthorName.Get(), m_project.ClientName.Get()), 15 * unit},
    };
    float right = pen.x;
    for (std::size_t line = 0; line < std::size(lines); ++line) {
        const auto& [text, textHeight] = lines[line];
        // The second line starts 23 units down and is 15 high, so it ends at 38, within the 40
        // units that are returned.
        AddCaption(buffer, font, context, text, pen + Vector2f(0, 23 * unit * line), textHeight);
        right = std::max(right, pen.x + font.MeasureText(text, textHeight / font.Height()).x + 1);
    }
    // These are edges, not a size: left, top, right, bottom. The last two are rounded up to take
    // in pixels that are partly covered.
    return {static_cast<int>(corner.x), static_cast<int>(corner.y), static_cast<int>(std::ceil(right)),
            static_cast<int>(std::ceil(corner.y + height))};
}

} // namespace UI::Gx
