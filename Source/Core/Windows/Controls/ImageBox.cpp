/*
 * Draws an image in a child window and swaps it for another while the left button is held. A press
 * grabs the mouse, so that a release outside the box arrives here too, and each change of state
 * asks for a repaint.
 */
#include "Core/Windows/Controls/ImageBox.h"

#include "Core/Imaging/Image.h"
#include "Core/Windows/PaintContext.h"

namespace Core::Windows::Controls {

ImageBox* ImageBox::Create(WindowHandle parent, ImageBoxHandler* handler, Ref<Image> image, Ref<Image> pressedImage) {
    return Window::Create(std::make_unique<ImageBox>(handler, std::move(image), std::move(pressedImage)), parent, {},
                          WindowFlags::Child | WindowFlags::Borderless);
}

ImageBox::ImageBox(ImageBoxHandler* handler, Ref<Image> image, Ref<Image> pressedImage)
    : m_handler(handler), m_image(std::move(image)), m_pressedImage(std::move(pressedImage)) {}

void ImageBox::SetStretch(bool stretch) {
    m_stretch = stretch;
    Invalidate();
}

void ImageBox::SetZoom(float zoom) {
    m_zoom = zoom;
    Invalidate();
}

void ImageBox::SetPressed(bool pressed) {
    m_isPressed = pressed;
    Invalidate();
}

void ImageBox::OnMouse(WindowEvent&, MouseKind kind, Vector2i position, Vector2f, Modifiers) {
    // A release counts only while the box is pressed, so one that follows a lost grab is no click.
    if (kind == MouseKind::LeftDown) {
        GrabMouse();
        SetPressed(true);
    } else if (kind == MouseKind::LeftUp && m_isPressed) {
        ReleaseMouse();
        SetPressed(false);
        // Letting go outside the box cancels the click. The call comes last, since the handler may
        // destroy the box.
        if (m_handler && GetClientArea().Contains(position))
            m_handler->OnImageBoxClick(*this);
    }
}

void ImageBox::OnPaint(WindowEvent&, PaintContext& context) {
    if (HasFlags(GetFlags(), WindowFlags::WindowColor))
        context.Fill(GetClientArea(), SystemColor::Window);
    const Ref<Image>& image = m_isPressed && m_pressedImage ? m_pressedImage : m_image;
    if (!image)
        return;

    // The zoomed length is cut to a whole number before it is scaled for the dpi: 25 at a zoom of
    // 1.5 becomes 37.
    const auto zoomed = [this](int length) { return ToPixels(static_cast<int>(static_cast<float>(length) * m_zoom)); };
    const Rect2i area =
        m_stretch ? GetClientArea() : Rect2i::FromSize({}, {zoomed(image->Width()), zoomed(image->Height())});
    const std::span pixels(reinterpret_cast<const Color*>(image->Pixels().data()),
                           image->Pixels().size() / sizeof(Color));
    context.DrawImage(pixels, image->HasAlpha(), image->Width(), image->Height(), area);
}

} // namespace Core::Windows::Controls
