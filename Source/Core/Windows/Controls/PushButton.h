#pragma once

#include "Core/Windows/Controls/Button.h"

namespace Core::Windows::Controls {

/// A button with a text.
class PushButton final : public Button {
public:
    /// The default button is drawn as the one that Return stands for.
    enum class Style { Normal = 0, Default = 1 };

    /// `shield` marks a command that needs an administrator's rights.
    static PushButton* Create(WindowHandle parent, const String& text, int command, Style style = Style::Normal,
                              bool shield = false);

    PushButton(int command, Style style);

    /// In 96-dpi units.
    Vector2i GetPreferredSize(bool withIcon = false) const;
};

} // namespace Core::Windows::Controls
