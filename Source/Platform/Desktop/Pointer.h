#pragma once

#include "Platform/Desktop/Input.h"

#include <optional>
#include <span>

/// The mouse pointer. Main thread only.
namespace Platform::Desktop::Pointer {

/// In screen coordinates.
Point Position();

/// Puts the pointer somewhere else. Moves that were on their way before are not reported.
void Warp(Point screenPosition);

/// Whether a move to this position was overtaken by a warp.
bool IsStale(Point screenPosition);

/// Shows one cursor over all of the program's windows, or gives each its own back.
void Override(std::optional<Cursor> cursor);

/// Supplies the picture, a PNG file that outlives the session, of a cursor that desktops do not bring along.
void Define(Cursor cursor, std::span<const std::uint8_t> png, Point hotSpot);

} // namespace Platform::Desktop::Pointer
