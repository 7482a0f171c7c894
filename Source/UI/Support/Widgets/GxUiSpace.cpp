/*
 * Routes the mouse to a tree of windows and paints that tree. A press finds the deepest window
 * under the pointer and grabs it; moves and the release then go to that window wherever the
 * pointer is, until the release, EndDrag or Forget lets go. Wheel and pan events ignore the grab
 * and climb from the window under the pointer until one takes them. The font and the two ramps are
 * made once and lent to each paint.
 */
#include "UI/Support/Widgets/GxUiSpace.h"

#include "Primitives/Projections.h"

#include <cstring>
#include <utility>

namespace UI::Support {
namespace {

constexpr int WidgetFontHeight = 26;
constexpr int RampWidth = 256;

Ref<Image> CreateRamp(Color (*colorAt)(float share)) {
    Ref<Image> ramp = Image::Create(RampWidth, 1, true);
    for (int x = 0; x < RampWidth; ++x) {
        // Dividing by 255 makes the last of the 256 columns exactly 1.
        const Color color = colorAt(static_cast<float>(x) / (RampWidth - 1));
        // This needs Color to have the same byte layout as a pixel of the image.
        std::memcpy(&ramp->Pixels()[x * Image::BytesPerPixel], &color, Image::BytesPerPixel);
    }
    return ramp;
}

Color GetAlphaRampColor(float share) {
    return Color::FromUnit(1, 1, 1, share);
}

Color GetHueRampColor(float share) {
    const float sextant = share * 6;
    // Each channel is a ramp that overshoots 0 to 1. A share of 0 gives 2, 0, -2, which is red
    // once limited, and a third gives 0, 2, 0, which is green.
    return Color::FromUnit(std::abs(sextant - 3) - 1, 2 - std::abs(sextant - 2), 2 - std::abs(sextant - 4));
}

bool Deliver(GxUiWindow& window, MouseKind kind, Vector2i point, Vector2f wheel, Modifiers modifiers) {
    return window.OnMouse(kind, point - window.GetAbsoluteRect().GetPosition(), wheel, modifiers);
}

// Children are tried before their parent, and the first match in list order wins. A window that is
// not solid at the point lets the search go on to its siblings. A child is found only where its
// parent contains the point too.
GxUiWindow* FindDeepest(std::span<GxUiWindow* const> windows, Vector2i point) {
    for (GxUiWindow* window : windows) {
        if (window->Visible && window->GetRect().Contains(point)) {
            const Vector2i local = point - window->GetRect().GetPosition();
            if (GxUiWindow* child = FindDeepest(window->GetChildren(), local))
                return child;
            if (window->IsSolidAt(local))
                return window;
        }
    }
    return nullptr;
}

} // namespace

GxUiSpace::GxUiSpace(Core::Windows::WindowHandle view)
    : m_view(view),
      m_font(PrimitiveFont::Create("Verdana", WidgetFontHeight)),
      m_alphaRamp(CreateRamp(GetAlphaRampColor)),
      m_hueRamp(CreateRamp(GetHueRampColor)) {}

// A window may open a dialog or be destroyed while it has an event, so the grab is settled before it gets one.
bool GxUiSpace::HandleMouse(MouseKind kind, Vector2i point, Vector2f wheel, Modifiers modifiers) {
    GxUiWindow* receiver = nullptr;
    switch (kind) {
    case MouseKind::LeftDown:
    case MouseKind::LeftDoubleClick:
        m_capture.Release();
        receiver = m_grabbed = HitTest(point);
        if (receiver)
            m_capture.Grab(m_view);
        break;
    case MouseKind::LeftUp:
        m_capture.Release();
        // The grab is emptied before delivery, so an EndDrag called by the receiver sends no
        // second release.
        receiver = std::exchange(m_grabbed, nullptr);
        break;
    case MouseKind::Move: receiver = m_grabbed; break;
    case MouseKind::Wheel:
    case MouseKind::PanGesture:
        receiver = HitTest(point);
        // The parent is read after delivery, so a window that returns false must still exist.
        for (GxUiWindow* window = receiver; window && !Deliver(*window, kind, point, wheel, modifiers);)
            window = window->GetParent();
        // True means that a window was under the pointer, even if none took the event.
        return receiver != nullptr;
    default: break;
    }
    if (receiver)
        Deliver(*receiver, kind, point, wheel, modifiers);
    return receiver != nullptr;
}

GxUiWindow* GxUiSpace::HitTest(Vector2i point) const {
    return FindDeepest(m_windows, point);
}

void GxUiSpace::BeginUnboundedDrag() {
    if (!m_grabbed)
        return;
    m_capture.SetUnbounded(true);
    m_capture.SetCursorHidden(true);
}

void GxUiSpace::EndDrag() {
    m_capture.Release();
    // The point lies outside the window, so a pressed button lets go without a click.
    if (GxUiWindow* window = std::exchange(m_grabbed, nullptr))
        window->OnMouse(MouseKind::LeftUp, {-1, -1}, {}, {});
}

void GxUiSpace::Draw(PrimitiveBuffer& buffer, int width, int height) const {
    const GxUiDrawContext context{buffer, m_font.Get(), m_alphaRamp, m_hueRamp};
    PrimitiveBuffer::DrawState state;
    state.Projection = Gx::PixelProjection(width, height);
    for (GxUiWindow* window : m_windows)
        window->PaintTree(context, state);
}

// Unlike EndDrag, this sends the window no event. It drops the pointer so that no later move or
// release is delivered to a window that is gone.
void GxUiSpace::Forget(const GxUiWindow& window) {
    if (m_grabbed != &window)
        return;
    m_grabbed = nullptr;
    m_capture.Release();
}

} // namespace UI::Support
