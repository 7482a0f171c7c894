#pragma once

#include "Core/Types/Composite/Vector2i.h"
#include "Gx/Bodies/CameraParameters.h"
#include "Primitives/PrimitiveFont.h"
#include "Primitives/RenderingContext.h"

#include <span>
#include <vector>

// What is laid over a finished frame. All is queued in pixels, for a recorder whose view is the identity.
namespace UI::Gx {

/// The black bars around the picture of a camera with a fixed aspect ratio.
void AddLetterbox(Support::PrimitiveBuffer& buffer, const RenderingContext& context, const CameraParameters& camera);

struct FrameStatistics {
    std::optional<float> Seconds;
    Vector2i RenderSize;
    bool HasTooMuchSmoke = false;
};

/// A line of text over the frame: where its top left corner lies, and how high it is, in pixels.
struct Caption {
    String Text;
    Vector2f Position;
    float Height = 0;
};

/// How fast and how finely a lit view is drawn: lines for its top right corner.
std::vector<Caption> GetQualityInformation(const Support::PrimitiveFont& font, const RenderingContext& context,
                                           const CameraParameters& camera, const FrameStatistics& statistics);

/// The pixels that the captions and their shadows cover. Empty for none.
Support::PixelRectangle GetCaptionArea(const Support::PrimitiveFont& font, std::span<const Caption> captions);

void AddCaptions(Support::PrimitiveBuffer& buffer, const Support::PrimitiveFont& font, const RenderingContext& context,
                 std::span<const Caption> captions);

/// A line of white text that can be read on any picture. `height` is in pixels.
void AddCaption(Support::PrimitiveBuffer& buffer, const Support::PrimitiveFont& font, const RenderingContext& context,
                const String& text, const Vector2f& position, float height);

/// Opaque white.
Support::PrimitiveBuffer::DrawState GetPixelState(const RenderingContext& context);

} // namespace UI::Gx
