#pragma once

#include "Core/Windows/Window.h"

namespace Core::Windows::Controls {

class ImageBox;

class ImageBoxHandler {
public:
    /// It may destroy the box.
    virtual void OnImageBoxClick(ImageBox& box) = 0;

protected:
    ~ImageBoxHandler() = default;
};

/// Shows an image, and another while the mouse is pressed on it. Main thread only.
class ImageBox final : public Window {
public:
    /// The handler and either image may be null.
    static ImageBox* Create(WindowHandle parent, ImageBoxHandler* handler, Ref<Image> image,
                            Ref<Image> pressedImage = {});

    ImageBox(ImageBoxHandler* handler, Ref<Image> image, Ref<Image> pressedImage);

    /// A stretched image fills the box, as it does at first. Any other is drawn at its size times the zoom.
    void SetStretch(bool stretch);
    void SetZoom(float zoom);

    bool IsPressed() const { return m_isPressed; }

private:
    void OnMouse(WindowEvent& event, MouseKind kind, Vector2i position, Vector2f wheel, Modifiers modifiers) override;
    void OnMouseGrabLost() override { SetPressed(false); }
    void OnPaint(WindowEvent& event, PaintContext& context) override;

    void SetPressed(bool pressed);

    ImageBoxHandler* m_handler;
    Ref<Image> m_image;
    Ref<Image> m_pressedImage;
    bool m_stretch = true;
    float m_zoom = 1;
    bool m_isPressed = false;
};

} // namespace Core::Windows::Controls
