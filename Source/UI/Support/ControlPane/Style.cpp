/*
 * Finds the pane's images, sets the spacing of its panels and paints their background. Images are
 * looked up once for each name and kept in the style, while the layout lengths are scaled from
 * 96-dpi units to the pixels of the panel's space. DrawPanel changes the caller's draw state, so
 * that what is drawn next with it lands above the panel.
 */
#include "UI/Support/ControlPane/Style.h"

#include "Core/BuiltInFiles.h"
#include "UI/Support/Widgets/GxUiSpace.h"

namespace UI::Support {

namespace {

constexpr Color PanelColor = Color::FromArgb(0xFF1F2D2F);
constexpr Color LightEdgeColor = Color::FromArgb(0xFF314244);
constexpr Color DarkEdgeColor = Color::FromArgb(0xFF000000);
constexpr int PanelMargin = 5;
constexpr int PanelSpacing = 5;

} // namespace

const Ref<const Image>& ControlPane::Style::GetImage(const std::string& name) {
    // A name without a file keeps its null entry, so the search is not repeated. The map's nodes
    // do not move, so a returned reference survives later additions.
    const auto [entry, isNew] = m_images.try_emplace(name);
    if (const Core::EmbeddedFile* file = isNew ? Core::BuiltInFiles::Find("ControlPane/" + name + ".png") : nullptr)
        entry->second = Image::FromMemory(file->Data, /*alpha=*/true);
    return entry->second;
}

GxUiLayout& ControlPane::Style::CreateLayout(GxUiWindow& panel) {
    GxUiLayout& layout = panel.SetLayout(Orientations::Vertical);
    layout.Margin = panel.GetSpace().ToPixels(PanelMargin);
    layout.Spacing = panel.GetSpace().ToPixels(PanelSpacing);
    return layout;
}

void ControlPane::Style::DrawPanel(const GxUiDrawContext& context, GxUiWindow::DrawState& state,
                                   const Rect2i& area) const {
    const auto alpha = static_cast<std::uint8_t>(Opacity * 255);
    state.Blend = PrimitiveBuffer::BlendModes::Blended;

    // All on the panel's own layer, so that the edges lie below its children.
    const auto fill = [&](const Rect2i& part, Color color) {
        GxUiWindow::DrawState copy = state;
        context.Fill(copy, part, color.WithAlpha(alpha));
    };
    fill(area, PanelColor);
    // A rectangle includes its last row and column, so equal coordinates give an edge one pixel
    // thick.
    fill({area.Left, area.Top, area.Right, area.Top}, LightEdgeColor);
    fill({area.Right, area.Top, area.Right, area.Bottom}, LightEdgeColor);
    fill({area.Left, area.Top, area.Left, area.Bottom}, DarkEdgeColor);
    fill({area.Left, area.Bottom, area.Right, area.Bottom}, DarkEdgeColor);
    ++state.Layer;
}

} // namespace UI::Support
