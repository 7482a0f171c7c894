/*
 * Lays out a column of buttons and a transparency slider, and passes what the user does with them
 * to the pane, its window or its style. The light and home buttons become actions for all
 * fixtures, and PaneWindow enables them after it has updated the wells. The mouse handler turns a
 * drag of the grip into a new pane height, with m_dragBase marking a drag in progress from button
 * down to button up.
 */
#include "UI/Support/ControlPane/OptionsWindow.h"

#include "Services/Translator.h"
#include "UI/Support/ControlPane/PaneWindow.h"
#include "UI/Support/ControlPane/Style.h"
#include "UI/Support/Widgets/GxUiSpace.h"
#include "UI/Support/Widgets/GxUiTheme.h"

namespace UI::Support {

namespace {

constexpr int SmallButtonSize = 16;
constexpr int ActionButtonSize = 24;

void AddButtonGroup(GxUiLayout& column, GxUiLabel& label, const String& text, GxUiButton& left, GxUiButton& right) {
    label.SetText(text);
    column.AddStretch(0);
    column.AddWindow(label);
    GxUiLayout& row = column.AddLayout(Orientations::Horizontal);
    row.Spacing = 6;
    row.AddWindow(left);
    row.AddWindow(right);
}

} // namespace

// MakeButton reads m_pane while the buttons are being initialised, so m_pane must stay declared
// before them.
ControlPane::OptionsWindow::OptionsWindow(GxUiWindow& parent, ControlPane& pane)
    : GxUiWindow(&parent),
      m_pane(pane),
      m_close(MakeButton(SmallButtonSize, "CloseButtonImage")),
      m_collapse(MakeButton(SmallButtonSize, "LeftButtonImage")),
      m_lightOn(MakeButton(ActionButtonSize, "LightOnButtonImage")),
      m_lightOff(MakeButton(ActionButtonSize, "LightOffButtonImage")),
      m_home(MakeButton(ActionButtonSize, "HomeButtonImage")),
      m_homeAll(MakeButton(ActionButtonSize, "HomeAllButtonImage")) {
    GxUiLayout& column = Style::CreateLayout(*this);
    GxUiLayout& top = column.AddLayout(Orientations::Horizontal);
    top.Spacing = 3;
    top.AddWindow(m_close);
    // Takes the spare width, which pushes the collapse button to the far end of the row.
    top.AddStretch(1);
    top.AddWindow(m_collapse);

    AddButtonGroup(column, m_lightLabel, Translate("Control", "Light"), m_lightOff, m_lightOn);
    AddButtonGroup(column, m_homeLabel, Translate("Control", "Home"), m_home, m_homeAll);
    column.AddStretch(1);
    column.AddWindow(m_transparencyLabel);
    column.AddWindow(m_transparency);

    m_transparencyLabel.SetText(Translate("Control", "Transparency"));
    // The slider shows the reverse of the stored opacity: an opacity of 0.8 puts it at 0.2.
    m_transparency.Value = 1 - pane.GetStyle().Opacity;
    // Stays so until PaneWindow::UpdateWells finds a window that may be used.
    SetActionsEnabled(false);
}

GxUiButton ControlPane::OptionsWindow::MakeButton(int size, const char* image) {
    return GxUiButton(this, {size, size}, m_pane.GetStyle().GetImage(image), *this);
}

void ControlPane::OptionsWindow::SetActionsEnabled(bool enabled) {
    m_lightOn.Enabled = m_lightOff.Enabled = m_home.Enabled = m_homeAll.Enabled = enabled;
}

void ControlPane::OptionsWindow::ShowExpanded(bool expanded) {
    m_collapse.SetImage(m_pane.GetStyle().GetImage(expanded ? "LeftButtonImage" : "RightButtonImage"));
}

// The width is fixed, and the height is what the contents need. OnMouse takes that height as the
// least for the pane.
Vector2i ControlPane::OptionsWindow::Measure() const {
    return {GetSpace().ToPixels(Style::OptionsWidth), GxUiWindow::Measure().y};
}

Rect2i ControlPane::OptionsWindow::GetGrip() const {
    const GxUiSpace& space = GetSpace();
    // The first pair is the origin, the second the size. The grip begins 28 units from the left
    // and ends 24 from the right, as 28 + (width - 52) = width - 24.
    return Rect2i::FromSize({space.ToPixels(28), space.ToPixels(6)},
                            {GetWidth() - space.ToPixels(52), space.ToPixels(5)});
}

bool ControlPane::OptionsWindow::OnMouse(MouseKind kind, Vector2i point, Vector2f, Modifiers) {
    PaneWindow& window = m_pane.GetWindow();
    // Counted in the view, because the window's top moves with the height during a drag, and rows
    // of the window would move along.
    const int row = GetAbsoluteRect().Top + point.y;
    if (kind == MouseKind::LeftDown && GetGrip().Contains(point)) {
        // Pressed at row 500 with a height of 200, the base is 700; a move to row 450 then makes
        // the height 250.
        m_dragBase = row + window.GetHeight();
        GetSpace().GetView().SetCursor(Core::Windows::Cursor::SizeVertical);
    } else if (kind == MouseKind::Move && m_dragBase) {
        window.SetPaneHeight(std::max(*m_dragBase - row, Measure().y));
    } else if (kind == MouseKind::LeftUp && m_dragBase) {
        m_dragBase.reset();
        GetSpace().GetView().SetCursor(Core::Windows::Cursor::Arrow);
    }
    return false;
}

void ControlPane::OptionsWindow::OnPaint(const GxUiDrawContext& context, DrawState state) {
    m_pane.GetStyle().DrawPanel(context, state, GetArea());

    const Rect2i grip = GetGrip();
    const float left = grip.Left, top = grip.Top, right = grip.Right, bottom = grip.Bottom;
    const float tip = GetSpace().ToPixels(2);
    const float middle = (top + bottom) / 2;
    // The corners go around the grip in order, as the fan needs, and its ends narrow to a point at
    // middle height.
    const Vector3f outline[] = {{left + tip, top, 0},     {right - tip, top, 0},   {right, middle, 0},
                                {right - tip, bottom, 0}, {left + tip, bottom, 0}, {left, middle, 0}};
    state.Blend = PrimitiveBuffer::BlendModes::Opaque;
    state.Color = GxUiTheme::ButtonTint.Scale(m_dragBase ? GxUiTheme::PressedBrightness : GxUiTheme::NormalBrightness);
    context.Buffer.AddTriangleFan(state, outline);
}

void ControlPane::OptionsWindow::OnButtonClicked(GxUiButton& button) {
    PaneWindow& window = m_pane.GetWindow();
    if (&button == &m_close)
        m_pane.SetShown(false);
    else if (&button == &m_collapse)
        window.SetExpanded(!window.IsExpanded());
    else if (&button == &m_lightOn || &button == &m_lightOff)
        window.ApplyToAllFixtures(&button == &m_lightOn ? Actions::LightOn : Actions::LightOff);
    else
        window.ApplyToAllFixtures(&button == &m_home ? Actions::Home : Actions::HomeAll);
}

void ControlPane::OptionsWindow::OnSliderChanged(GxUiSlider&, float value) {
    m_pane.GetStyle().Opacity = 1 - value;
}

} // namespace UI::Support
