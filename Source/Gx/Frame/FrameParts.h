#pragma once

#include "Core/Types/Composite/Vector2i.h"
#include "Primitives/PixelRectangle.h"

#include <vector>

namespace UI::Gx {

/// One part of a lit frame that is drawn a part at a time, in pixels of the whole frame.
struct FramePart {
    Support::PixelRectangle Area;  ///< What the part draws: its share and a margin around it, within the frame.
    Support::PixelRectangle Share; ///< What the part gives to the picture.
};

/// Where parts start. The ambient occlusion and the haze draw at a half and at up to an eighth of the frame's size,
/// and spread their samples over three by three texels, so a part that starts on a multiple of this lies on their grid.
inline constexpr int FramePartAlignment = 24;

/// How far beyond a part's share it must shade, so that its light there is the whole frame's: the reach of the frost
/// blur, which grows with the frame's height, and of the haze. The ambient occlusion, the glow and the exposure come
/// from the whole frame.
int GetFramePartMargin(int frameHeight);

/// Splits a frame into up to `columns` x `rows` shares and gives each its area, which are all of one size and reach
/// `margin` beyond the share wherever the frame does. None for a frame of an odd width or height, whose halves would
/// not meet the whole frame's texels.
std::vector<FramePart> SplitFrame(const Vector2i& size, int columns, int rows, int margin);

} // namespace UI::Gx
