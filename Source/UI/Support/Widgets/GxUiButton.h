#pragma once

#include "UI/Support/Widgets/GxUiWindow.h"

namespace UI::Support {

class GxUiButton;

class GxUiButtonHandler {
public:
    /// It may destroy the button.
    virtual void OnButtonClicked(GxUiButton& button) = 0;

protected:
    ~GxUiButtonHandler() = default;
};

/// A picture that is clicked by a press and a release inside it.
class GxUiButton final : public GxUiWindow {
public:
    /// `size` is in 96-dpi units, and `image` may be null.
    GxUiButton(GxUiWindow* parent, Vector2i size, Ref<const Image> image, GxUiButtonHandler& handler)
        : GxUiWindow(parent), m_size(size), m_image(std::move(image)), m_handler(handler) {}

    bool Enabled = true;

    void SetImage(Ref<const Image> image) { m_image = std::move(image); }

    Vector2i Measure() const override;
    bool OnMouse(MouseKind kind, Vector2i point, Vector2f wheel, Modifiers modifiers) override;
    void OnPaint(const GxUiDrawContext& context, DrawState state) override;

private:
    Vector2i m_size;
    Ref<const Image> m_image;
    GxUiButtonHandler& m_handler;
    bool m_isPressed = false;
    bool m_isPointerInside = false;
};

} // namespace UI::Support
