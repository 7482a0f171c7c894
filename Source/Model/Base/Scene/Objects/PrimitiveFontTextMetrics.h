#pragma once

#include "Model/Base/Scene/Objects/TextMetrics.h"
#include "Primitives/PrimitiveFont.h"

namespace Model::Base {

/// Measures labels in a primitive font. Any thread may use it.
class PrimitiveFontTextMetrics final : public TextMetrics {
public:
    /// Brings the shared font to a text height of 1.
    static constexpr float SharedFontScale = 1.0f / UI::Support::PrimitiveFont::SharedHeight;

    /// With a null font no text has a width.
    explicit PrimitiveFontTextMetrics(Ref<UI::Support::PrimitiveFont> font, float scale = SharedFontScale)
        : m_font(std::move(font)), m_scale(scale) {}

    float GetTextWidth(const String& text) const override { return m_font ? m_font->MeasureText(text, m_scale).x : 0; }

private:
    Ref<UI::Support::PrimitiveFont> m_font;
    float m_scale;
};

} // namespace Model::Base
