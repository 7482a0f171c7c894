/*
 * Gives a button a picture from an image that it holds, and sizes that picture anew for the peer
 * on creation and after each dpi change.
 */
#include "Core/Windows/Controls/ImageButton.h"

#include "Core/Imaging/Image.h"

namespace Core::Windows::Controls {

ImageButton* ImageButton::Create(WindowHandle parent, const String& text, Ref<Image> image, int command) {
    return image ? CreateControl(std::make_unique<ImageButton>(std::move(image), command), parent, text) : nullptr;
}

ImageButton::ImageButton(Ref<Image> image, int command)
    : Button(ButtonPeer::Kind::Picture, command), m_image(std::move(image)) {}

Vector2i ImageButton::GetPreferredSize() const {
    constexpr Vector2i TextMargins(16 + 17, 2 + 2);
    const Vector2i ideal = FromPlatform(GetPeer<ButtonPeer>().IdealSize());
    const int dpi = GetDpi();
    // Half the dpi is added to round to the nearest unit: at 144 dpi an ideal width of 100 gives
    // (9600 + 72) / 144 = 67, where plain division gives 66. The margins make it 100.
    return (ideal * ReferenceDpi + Vector2i(dpi / 2, dpi / 2)) / dpi + TextMargins;
}

bool ImageButton::OnCreate(WindowEvent&) {
    OnDpiChanged();
    return true;
}

void ImageButton::OnDpiChanged() {
    const Image& image = *m_image;
    GetPeer<ButtonPeer>().SetPicture({image.Pixels(), {image.Width(), image.Height()}, image.HasAlpha()},
                                     {ToPixels(image.Width()), ToPixels(image.Height())});
}

} // namespace Core::Windows::Controls
