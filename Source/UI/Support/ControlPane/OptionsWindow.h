#pragma once

#include "UI/Support/ControlPane/ControlPane.h"
#include "UI/Support/Widgets/GxUiButton.h"
#include "UI/Support/Widgets/GxUiLabel.h"
#include "UI/Support/Widgets/GxUiSlider.h"

namespace UI::Support {

/// The column on the pane's left, with what concerns all fixtures and the grip that sets the pane's height.
class ControlPane::OptionsWindow final : public GxUiWindow, private GxUiButtonHandler, private GxUiSliderHandler {
public:
    OptionsWindow(GxUiWindow& parent, ControlPane& pane);

    void SetActionsEnabled(bool enabled);
    void SetCollapsible(bool collapsible) { m_collapse.Visible = collapsible; }
    void ShowExpanded(bool expanded);

    Vector2i Measure() const override;
    bool OnMouse(MouseKind kind, Vector2i point, Vector2f wheel, Modifiers modifiers) override;
    void OnPaint(const GxUiDrawContext& context, DrawState state) override;

private:
    GxUiButton MakeButton(int size, const char* image);
    Rect2i GetGrip() const;
    void OnButtonClicked(GxUiButton& button) override;
    void OnSliderChanged(GxUiSlider& slider, float value) override;

    ControlPane& m_pane;
    GxUiButton m_close;
    GxUiButton m_collapse;
    GxUiButton m_lightOn;
    GxUiButton m_lightOff;
    GxUiButton m_home;
    GxUiButton m_homeAll;
    GxUiLabel m_lightLabel{this};
    GxUiLabel m_homeLabel{this};
    GxUiLabel m_transparencyLabel{this};
    GxUiSlider m_transparency{this, *this};

    /// While the grip is dragged: the row of the view at which the pointer would make the pane's height 0.
    std::optional<int> m_dragBase;
};

} // namespace UI::Support
