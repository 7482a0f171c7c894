/*
 * Paints a colour as a framed swatch and lets the user replace it in a chooser. The chooser has
 * finished by the time `BeginEdit` returns, so no inline editor stays open and the answer is false
 * even after a change.
 */
#include "Core/Windows/Properties/ColorProperty.h"

#include "Core/Windows/PaintContext.h"

#include <array>
#include <bit>

namespace Core::Types {

void ColorProperty::SetValue(Color color, bool silent) {
    m_color = color;
    if (!silent)
        NotifyValueChanged();
}

void ColorProperty::PaintValue(PaintContext& context, const Rect2i& cell, int, bool, bool, bool) const {
    // In a cell 16 high whose left edge is 10, the swatch starts at 11 and is 49 wide and 14 high.
    const Rect2i swatch = Rect2i::FromSize({cell.Left + 1, cell.Top + 1}, {SwatchWidth - 1, cell.GetHeight() - 2});
    context.Fill(swatch, GetValue());
    context.Frame(swatch, Color(0, 0, 0));
}

bool ColorProperty::BeginEdit(InlineEditingHost& host, const Rect2i&) {
    const auto life = WatchLife();
    Color color = GetValue();
    // Life is checked once the chooser is back, as the property may have gone while it was open.
    if (!host.GetEditorParent().ChooseColor(color) || life.expired())
        return false;
    SetValue(color);
    if (!life.expired())
        NotifyEditCommitted();
    return false;
}

std::uint32_t ColorProperty::Encode() const {
    const Color color = GetValue();
    // Red is the first byte in memory; on a little-endian machine the channels 1, 2, 3, 4 give
    // 0x04030201.
    return std::bit_cast<std::uint32_t>(std::array{color.Red, color.Green, color.Blue, color.Alpha});
}

bool ColorProperty::Decode(std::uint32_t bits) {
    const auto [red, green, blue, alpha] = std::bit_cast<std::array<std::uint8_t, 4>>(bits);
    SetValue(Color(red, green, blue, alpha), true);
    return true;
}

} // namespace Core::Types
