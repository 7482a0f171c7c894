#pragma once

#include "Core/Types/Composite/Vector2i.h"
#include "Core/Vocabulary.h"
#include "Primitives/PixelRectangle.h"

#include <vector>

namespace UI::Gx {

/// One tile of a lit frame that is drawn a tile at a time, in pixels of the whole frame.
struct FrameTile {
    Support::PixelRectangle Padded; ///< What the tile draws: its bounds and a margin around them, within the frame.
    Support::PixelRectangle Bounds; ///< What the tile gives to the picture.
};

/// Where tiles start. The ambient occlusion and the haze draw at a half and at up to an eighth of the frame's size,
/// and spread their samples over three by three texels, so a tile that starts on a multiple of this lies on their grid.
inline constexpr int FrameTileAlignment = 24;

/// How far beyond a tile's bounds it must shade, so that its light there is the whole frame's: the reach of the frost
/// blur, which grows with the frame's height, and of the haze. The ambient occlusion, the bloom and the exposure come
/// from the whole frame.
int GetFrameTileMargin(int frameHeight);

/// How far beyond a tile's bounds its haze must be drawn, in pixels, for a haze target of the frame's size over
/// `divisor`: the samples spread over three by three texels, and the filters reach a few pixels further.
int GetHazeReach(int divisor);

/// Splits a frame into up to `columns` x `rows` tiles and pads each, so that all are of one size and reach `margin`
/// beyond their bounds wherever the frame does. None for a frame of an odd width or height, whose halves would
/// not meet the whole frame's texels.
std::vector<FrameTile> SplitFrame(const Vector2i& size, int columns, int rows, int margin);

} // namespace UI::Gx
