/*
 * Queues flat shapes and text in pixel coordinates: black bars beside a fixed-aspect picture, and
 * caption lines with a shadow. The functions hold no state and append to the caller's buffer. The
 * quality lines pass through three stages: they are laid out as captions, their area can be
 * measured, and then they are drawn. Each stage scales the text by its height over the font's own
 * height, so the results agree only when the same font is passed throughout.
 */
#include "Gx/Frame/FrameCaptions.h"

#include "Primitives/Projections.h"
#include "Services/Translator.h"

#include <algorithm>
#include <cmath>

namespace UI::Gx {

// The picture is centred in the frame. A 1920 x 1080 frame with a ratio of 4:3 leaves (1920 -
// 1440) / 2 = 240 pixels at each side, while the second test gives (1080 - 1440) / 2 = -180, so at
// most one pair of bars is drawn. A bar that rounds to zero is left out.
void AddLetterbox(Support::PrimitiveBuffer& buffer, const RenderingContext& context, const CameraParameters& camera) {
    if (!camera.FixedAspect)
        return;
    Support::PrimitiveBuffer::DrawState state = GetPixelState(context);
    state.Color = {0, 0, 0};
    const Support::PixelRectangle frame = context.GetFrame();
    const float left = static_cast<float>(frame.Left);
    const float top = static_cast<float>(frame.Top);
    const float width = static_cast<float>(frame.Width);
    const float height = static_cast<float>(frame.Height);
    if (const float bar = std::round((width - height * camera.AspectRatio) / 2); bar > 0) {
        buffer.AddRectangle(state, left, top, bar, height);
        // The negative width makes the bar grow inwards from the frame's right edge.
        buffer.AddRectangle(state, left + width, top, -bar, height);
    }
    if (const float bar = std::round((height - width / camera.AspectRatio) / 2); bar > 0) {
        buffer.AddRectangle(state, left, top, width, bar);
        buffer.AddRectangle(state, left, top + height, width, -bar);
    }
}

std::vector<Caption> GetQualityInformation(const Support::PrimitiveFont& font, const RenderingContext& context,
                                           const CameraParameters& camera, const FrameStatistics& statistics) {
    const auto rounded = [](float value) { return static_cast<std::int32_t>(std::lround(value)); };
    // In the top right corner, which the navigator's hints and view cube leave free.
    const float height = 15 * context.PixelScale;
    std::vector<Caption> lines;
    float top = height;
    const auto addLine = [&](const String& text) {
        // Each line is measured by itself, so that it ends one text height from the viewport's
        // right edge whatever its length.
        const float width = font.MeasureText(text, height / font.Height()).x;
        lines.push_back({text, {std::round(context.Viewport.Width - height - width), top}, height});
        top += height * 1.2f;
    };
    // An empty optional compares less than any number, so this skips both a missing time and a
    // zero that would be divided by. A time of 0.02 seconds shows as 50.
    if (statistics.Seconds > 0)
        addLine(Format(Translate("ViewportRenderer", "FrameRate"), rounded(1 / *statistics.Seconds)));
    addLine(Format(Translate("ViewportRenderer", "Resolution"), statistics.RenderSize.x, statistics.RenderSize.y));
    addLine(Format(Translate("ViewportRenderer", "Quality"), rounded(100 * context.QualityFactor)));
    addLine(Format(Translate("ViewportRenderer", "AtmosphericScaling"), 100 / camera.AtmosphericScaleDivisor));
    if (statistics.HasTooMuchSmoke)
        addLine(Translate("ViewportRenderer", "TooMuchSmoke"));
    return lines;
}

Support::PixelRectangle GetCaptionArea(const Support::PrimitiveFont& font, std::span<const Caption> captions) {
    if (captions.empty())
        return {};
    // This must equal the shadow's offset in AddCaption, or the area would miss the shadow's last
    // pixels.
    constexpr float Shadow = 1;
    // The bounds start from the first caption, since starting from zero would stretch the area to
    // the origin.
    float left = captions.front().Position.x;
    float top = captions.front().Position.y;
    float right = left;
    float bottom = top;
    for (const auto& [text, position, height] : captions) {
        left = std::min(left, position.x);
        top = std::min(top, position.y);
        right = std::max(right, position.x + font.MeasureText(text, height / font.Height()).x + Shadow);
        bottom = std::max(bottom, position.y + height + Shadow);
    }
    // Rounding goes outwards, so partly covered pixels count: a span from 10.4 to 50.2 gives a
    // start of 10 and a width of 51 - 10 = 41.
    const int x = static_cast<int>(std::floor(left));
    const int y = static_cast<int>(std::floor(top));
    return {x, y, static_cast<int>(std::ceil(right)) - x, static_cast<int>(std::ceil(bottom)) - y};
}

void AddCaptions(Support::PrimitiveBuffer& buffer, const Support::PrimitiveFont& font, const RenderingContext& context,
                 std::span<const Caption> captions) {
    for (const auto& [text, position, height] : captions)
        AddCaption(buffer, font, context, text, position, height);
}

void AddCaption(Support::PrimitiveBuffer& buffer, const Support::PrimitiveFont& font, const RenderingContext& context,
                const String& text, const Vector2f& position, float height) {
    const float scale = height / font.Height();
    Support::PrimitiveBuffer::DrawState state = GetPixelState(context);
    // The shadow is queued first, so that the light text lies over it.
    state.Color = {0, 0, 0};
    font.DrawText(buffer, state, text, position + Vector2f(1, 1), scale);
    state.Color = {235, 235, 235};
    font.DrawText(buffer, state, text, position, scale);
}

Support::PrimitiveBuffer::DrawState GetPixelState(const RenderingContext& context) {
    return {.Projection = PixelProjection(context.Viewport.Width, context.Viewport.Height)};
}

} // namespace UI::Gx
