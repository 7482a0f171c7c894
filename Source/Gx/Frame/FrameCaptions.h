#pragma once

#include "Core/Types/Composite/Vector2i.h"
#include "Gx/Bodies/CameraParameters.h"
#include "Primitives/PrimitiveFont.h"
#include "Primitives/RenderingContext.h"

// What is laid over a finished frame. All is queued in pixels, for a recorder whose view is the identity.
namespace UI::Gx {

/// The black bars around the picture of a camera with a fixed aspect ratio.
void AddLetterbox(Support::PrimitiveBuffer& buffer, const RenderingContext& context, const CameraParameters& camera);

struct FrameStatistics {
    std::optional<float> Seconds;
    Vector2i RenderSize;
    bool HasTooMuchSmoke = false;
};

/// How fast and how finely a lit view is drawn, in its top right corner.
void AddQualityInformation(Support::PrimitiveBuffer& buffer, const Support::PrimitiveFont& font,
                           const RenderingContext& context, const CameraParameters& camera,
                           const FrameStatistics& statistics);

/// A line of white text that can be read on any picture. `height` is in pixels.
void AddCaption(Support::PrimitiveBuffer& buffer, const Support::PrimitiveFont& font, const RenderingContext& context,
                const String& text, const Vector2f& position, float height);

/// Opaque white.
Support::PrimitiveBuffer::DrawState GetPixelState(const RenderingContext& context);

} // namespace UI::Gx
