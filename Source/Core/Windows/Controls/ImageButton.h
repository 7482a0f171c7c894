#pragma once

#include "Core/Windows/Controls/Button.h"

namespace Core::Windows::Controls {

/// A button with a picture above its text.
class ImageButton final : public Button {
public:
    /// The image's pixels count as 96-dpi units. Null without an image.
    static ImageButton* Create(WindowHandle parent, const String& text, Ref<Image> image, int command);

    ImageButton(Ref<Image> image, int command);

    /// In 96-dpi units.
    Vector2i GetPreferredSize() const;

private:
    bool OnCreate(WindowEvent& event) override;
    void OnDpiChanged() override;

    Ref<Image> m_image;
};

} // namespace Core::Windows::Controls
