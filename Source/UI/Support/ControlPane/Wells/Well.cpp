/*
 * Holds what the wells have in common: the panel behind them, the title row with its icon, and
 * sliders tied to features by a `Binding`. Constructors build the rows through `AddTitle` and
 * `AddSlider`. After that, `Update`, `Refresh` and `SetEnabled` pass each call on to the sliders
 * in `m_sliders`. Windows made with `AddChild` are not in that list, so a well with its own
 * picture has to override these methods to serve it.
 */
#include "UI/Support/ControlPane/Wells/Well.h"

#include "UI/Support/ControlPane/Style.h"
#include "UI/Support/ControlPane/Wells/FeatureSlider.h"
#include "UI/Support/ControlPane/WriteTable.h"
#include "UI/Support/Widgets/GxUiSpace.h"

#include <cmath>

namespace UI::Support {

class ControlPane::Well::IconWindow final : public GxUiWindow {
public:
    IconWindow(GxUiWindow* parent, Ref<const Image> image) : GxUiWindow(parent), m_image(std::move(image)) {}

    Vector2i Measure() const override {
        const int side = GetSpace().ToPixels(Style::IconSize);
        return {side, side};
    }

    void OnPaint(const GxUiDrawContext& context, DrawState state) override {
        // Draws at the measured size from the top left corner, so the icon stays square even if
        // the layout gives it more room.
        context.DrawImage(state, Rect2i::FromSize({}, Measure()), m_image, {255, 255, 255});
    }

private:
    Ref<const Image> m_image;
};

ControlPane::Well::Well(FixtureWindow& window) : GxUiWindow(&window), m_window(window) {
    Style::CreateLayout(*this);
}

ControlPane::Well::Well(FixtureWindow& window, const char* icon, const String& title, Binding binding,
                        TitleShares shares)
    : Well(window) {
    // The slider has to exist before the title, since its value label goes into the title row. The
    // reference stays valid when `m_sliders` grows, because only the pointers move.
    FeatureSlider& slider = *m_sliders.emplace_back(std::make_unique<FeatureSlider>(*this, std::move(binding)));
    AddTitle(icon, title, &slider.ValueLabel, shares);
    GetLayout()->AddWindow(slider.Slider);
}

// Defined here because destroying `m_sliders` needs the complete `FeatureSlider` type.
ControlPane::Well::~Well() = default;

GxUiLabel& ControlPane::Well::AddTitle(const char* icon, const String& title, GxUiWindow* beside, TitleShares shares) {
    GxUiLayout& row = GetLayout()->AddLayout(Orientations::Horizontal, 1);
    row.Spacing = 3;
    // The image name is the icon's name with "Icon" added, so "Dimmer" looks up "DimmerIcon".
    row.AddWindow(AddChild<IconWindow>(m_window.GetPane().GetStyle().GetImage(icon + std::string("Icon"))));

    GxUiLabel& label = AddChild<GxUiLabel>();
    label.SetText(title);
    label.ShrinksToFit = true;
    row.AddWindow(label, shares.Title);
    // The row does not take over `beside`, which the caller must keep alive.
    if (beside)
        row.AddWindow(*beside, shares.Beside);
    return label;
}

void ControlPane::Well::AddSlider(const String& caption, Binding binding) {
    GxUiLabel& label = AddChild<GxUiLabel>();
    label.SetText(caption);
    FeatureSlider& slider = *m_sliders.emplace_back(std::make_unique<FeatureSlider>(*this, std::move(binding)));

    // A single letter leaves its room to the value.
    GxUiLayout& row = GetLayout()->AddLayout(Orientations::Horizontal);
    const bool isLetter = caption.Length() == 1;
    // "X" gets one part of the width and its value three, while "Pan" gets the usual three parts
    // to two.
    const TitleShares shares = isLetter ? TitleShares{1, 3} : TitleShares{};
    row.AddWindow(label, shares.Title);
    row.AddWindow(slider.ValueLabel, shares.Beside);
    GetLayout()->AddWindow(slider.Slider);
}

// Ranges come first, as the refresh shows values by them. `Refresh` is virtual, so a well that
// overrides only that method is still brought up to date from here.
void ControlPane::Well::Update() {
    for (const auto& slider : m_sliders)
        slider->UpdateRange();
    Refresh();
}

void ControlPane::Well::Refresh() {
    for (const auto& slider : m_sliders)
        slider->Refresh();
}

void ControlPane::Well::SetEnabled(bool enabled) {
    for (const auto& slider : m_sliders)
        slider->SetEnabled(enabled);
}

// Differs from the template in that the table itself goes through the fixtures of the window.
// `change` lives until the end of the function and so spans the whole write.
void ControlPane::Well::Drive(WriteTable& table, float value) const {
    m_window.NoteManualChange();
    ManualChange change(m_window.GetPane());
    table.Write(m_window, change, value);
}

void ControlPane::Well::OnPaint(const GxUiDrawContext& context, DrawState state) {
    m_window.GetPane().GetStyle().DrawPanel(context, state, GetArea());
}

// Rounds before formatting: 89.6 gives 90° and -0.4 gives 0°.
String ControlPane::Well::FormatWholeDegrees(float degrees) {
    // Adding 0 turns a negative zero into a plain one.
    return Format(u"{0}°", String::FromFloat(std::round(degrees) + 0.0f, 0));
}

} // namespace UI::Support
