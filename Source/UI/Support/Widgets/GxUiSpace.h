#pragma once

#include "UI/Support/Widgets/GxUiWindow.h"
#include "UI/Support/Widgets/PointerCapture.h"

namespace UI::Support {

/// The root of the windows that are drawn over a 3D view and take its mouse input first. It outlives them. The whole
/// toolkit belongs to the view's thread.
class GxUiSpace final : public Core::ReferenceCounted {
public:
    explicit GxUiSpace(Core::Windows::WindowHandle view);

    Core::Windows::WindowHandle GetView() const { return m_view; }

    /// Pixels for one 96-dpi unit.
    float GetScale() const { return m_view.GetScale(); }

    /// A length in 96-dpi units, rounded to pixels.
    int ToPixels(int length) const { return m_view.ToPixels(length); }

    /// False for an event that is left to the view.
    bool HandleMouse(MouseKind kind, Vector2i point, Vector2f wheel, Modifiers modifiers);

    /// The deepest visible window at a point of the view, or null. Of two siblings the earlier one wins.
    GxUiWindow* HitTest(Vector2i point) const;

    /// For the window that is being pressed: hides the cursor and lets the drag go on beyond the screen's edge, until
    /// the button is released or the window goes.
    void BeginUnboundedDrag();

    /// For when the view loses the mouse: the pressed window is released as if outside it, which clicks nothing.
    void EndDrag();

    /// The primitives bring their own projection, for a target of this size.
    void Draw(PrimitiveBuffer& buffer, int width, int height) const;

private:
    friend class GxUiWindow;

    void Forget(const GxUiWindow& window);

    Core::Windows::WindowHandle m_view;
    Ref<PrimitiveFont> m_font;
    Ref<const Image> m_alphaRamp;
    Ref<const Image> m_hueRamp;
    std::vector<GxUiWindow*> m_windows;
    GxUiWindow* m_grabbed = nullptr;
    PointerCapture m_capture;
};

} // namespace UI::Support
