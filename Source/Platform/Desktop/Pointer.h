#pragma once

#include "Platform/Desktop/Input.h"

#include <optional>
#include <span>

/// The mouse pointer. Main thread only.
namespace Platform::Desktop::Pointer {

/// In screen coordinates.
Point Position();

/// Puts the pointer somewhere else, and ends a hold. Moves that were on their way before are not reported.
void Warp(Point screenPosition);

/// Whether a move to this position was overtaken by a warp.
bool IsStale(Point screenPosition);

/// Keeps the pointer within `step` pixels of `anchor` (screen) until `Release`, by pushing it back in whole steps; an
/// anchor near the screen's edge is first moved inwards, so that moves towards the edge go on too. Meanwhile the
/// positions of its events, on the screen and in windows, go on as if it had never been pushed, however fast it moves.
/// A second hold replaces the first.
void Hold(Point anchor, int step);
void Release();

/// Makes the positions of an event whole while the pointer is held, since the display carries only 16 bits of them.
void Unwrap(MouseInput& input);

/// Shows one cursor over all of the program's windows, or gives each its own back.
void Override(std::optional<Cursor> cursor);

/// Supplies the picture, a PNG file that outlives the session, of a cursor that desktops do not bring along.
void Define(Cursor cursor, std::span<const std::uint8_t> png, Point hotSpot);

} // namespace Platform::Desktop::Pointer
