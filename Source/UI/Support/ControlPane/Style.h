#pragma once

#include "UI/Support/ControlPane/ControlPane.h"

#include <map>
#include <string>

namespace UI::Support {

/// The look of the pane. Lengths are in 96-dpi units.
class ControlPane::Style {
public:
    static constexpr int OptionsWidth = 100;
    static constexpr int FixtureWindowWidth = 120;
    static constexpr int PictureSize = FixtureWindowWidth - 10; ///< Of a wheel, the blades or a segment.
    static constexpr int IconSize = 18;

    float Opacity = 0.75f;

    /// "ControlPane/<name>.png", or null when there is no such file.
    const Ref<const Image>& GetImage(const std::string& name);

    /// Gives the options column or a well its vertical layout.
    static GxUiLayout& CreateLayout(GxUiWindow& panel);
    void DrawPanel(const GxUiDrawContext& context, GxUiWindow::DrawState& state, const Rect2i& area) const;

private:
    std::map<std::string, Ref<const Image>> m_images;
};

} // namespace UI::Support
