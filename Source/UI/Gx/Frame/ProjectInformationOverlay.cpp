/*
 * Lays out the project's logo and two lines of credits in the lower left corner of a live view.
 * Sizes are multiplied by the pixel scale, so the block keeps its proportions on a denser screen.
 */
#include "UI/Gx/Frame/ProjectInformationOverlay.h"

#include "Core/Imaging/Image.h"
#include "Model/Base/Bodies/ImageStoredImage.h"
#include "Model/Base/Project/Project.h"
#include "UI/Gx/Device/RenderResources.h"
#include "UI/Gx/Frame/FrameCaptions.h"

namespace UI::Gx {
namespace {

String JoinCredits(const String& first, const String& second) {
    // The separator appears only between two texts: "A" and "B" give "A - B", while "A" alone
    // stays "A".
    const String separator = first.IsEmpty() || second.IsEmpty() ? "" : " - ";
    const auto orEmpty = [](const String& text) { return text.IsEmpty() ? String::Empty : text; };
    return Format("{0}{1}{2}", orEmpty(first), separator, orEmpty(second));
}

} // namespace

void ProjectInformationOverlay::Draw(Support::PrimitiveBuffer& buffer, RenderResources& resources,
                                     const RenderingContext& context, bool isAlwaysShown) const {
    if (context.ModelSpace != ModelSpaces::Live || !(context.ProjectInformation || isAlwaysShown))
        return;
    // Held to the end of the method, since the logo and the names are read from the document
    // throughout.
    const Model::Base::ReadGuard guard(m_project);
    const float unit = context.PixelScale;
    const float height = 40 * unit;
    Vector2f pen(14 * unit, context.Viewport.Height - 14 * unit - height);

    Support::PrimitiveBuffer::DrawState state = GetPixelState(context);
    const auto& logo = m_project.DrawingLogo.Get();
    state.Texture = logo ? Ref<const Image>(logo->GetImage()) : resources.GetImage("Images/Lumaret.png");
    // The height is tested because it divides. At scale 1, a 200 × 100 logo becomes 80 × 40 and
    // moves the text from 14 to 104; without one the text starts at the margin.
    if (state.Texture && state.Texture->Height() > 0) {
        const float width = height * state.Texture->Width() / state.Texture->Height();
        buffer.AddRectangle(state, pen.x, pen.y, width, height);
        pen.x += width + 10 * unit;
    }

    const Support::PrimitiveFont& font = *resources.Font();
    AddCaption(buffer, font, context, JoinCredits(m_project.ProjectName.Get(), m_project.VersionName.Get()), pen,
               21 * unit);
    AddCaption(buffer, font, context, JoinCredits(m_project.AuthorName.Get(), m_project.ClientName.Get()),
               pen + Vector2f(0, 23 * unit), 15 * unit);
}

} // namespace UI::Gx
