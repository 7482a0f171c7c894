#pragma once

#include "Platform/Desktop/Geometry.h"

#include <cstdint>
#include <string_view>

/// The desktop's colours and font. Any thread may ask while the session is open.
namespace Platform::Desktop {

/// A colour as 0xAARRGGBB.
using Argb = std::uint32_t;

enum class SystemColor {
    Window,
    WindowText,
    ButtonFace,
    ButtonText,
    Highlight,
    HighlightText,
    GrayText,
    InactiveCaption,
    AppWorkspace,
};

/// The icon and the buttons of a message box.
enum class MessageKind {
    Information,
    Error,
    Question, ///< Answered with yes or no; the others are only confirmed.
};

/// The desktop's font at one resolution. A multiple of the DPI gives a larger face.
struct Font {
    int Dpi = 96;
    bool Bold = false;

    bool operator==(const Font&) const = default;
};

Argb GetSystemColor(SystemColor color);

/// The height of one line of text.
int LineHeight(Font font);

/// The extent of a text on one line; nothing for an empty text.
Size MeasureText(std::u16string_view text, Font font);

/// The extent of a text that breaks between words to stay within `width`; nothing for an empty text.
Size MeasureWrappedText(std::u16string_view text, Font font, int width);

} // namespace Platform::Desktop
