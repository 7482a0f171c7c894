/*
 * Declares a property whose colour sits in one atomic, so that a reader on another thread gets a
 * whole colour. Painting, editing and the four-byte form all go through the virtual `GetValue` and
 * `SetValue`, so a subclass that overrides both redirects them together.
 */
#pragma once

#include "Core/Types/Color.h"
#include "Core/Windows/Properties/FourByteValue.h"
#include "Core/Windows/Properties/Property.h"

namespace Core::Types {

/// A colour, painted as a swatch and edited in the desktop's chooser.
class ColorProperty : public Property, public FourByteValue {
public:
    ColorProperty(const String& name, Color color) : Property(name), m_color(color) {}

    virtual void SetValue(Color color, bool silent = false);
    /// Any thread may ask.
    virtual Color GetValue() const { return m_color; }

    int MeasureValue(PaintContext&, int) const override { return SwatchWidth; }
    void PaintValue(PaintContext& context, const Rect2i& cell, int rowHeight, bool selected, bool focused,
                    bool greyed) const override;
    bool BeginEdit(InlineEditingHost& host, const Rect2i& cell) override;

private:
    // Counts the one-pixel gap on the left, so the swatch itself is 49 wide.
    static constexpr int SwatchWidth = 50;

    std::uint32_t Encode() const override;
    bool Decode(std::uint32_t bits) override;

    std::atomic<Color> m_color;
};

} // namespace Core::Types
