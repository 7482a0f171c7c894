#pragma once

#include "Core/Types/Color.h"
#include "Core/Vocabulary.h"

namespace UI::Gx {

class CommandRecorder;
class RenderResources;
struct Program;

/// The programs that draw a mesh in one colour or with one id. Get them with `RenderResources::Shared`.
struct FlatPrograms {
    explicit FlatPrograms(RenderResources& resources);

    const Program* Plain;         ///< Triangles or thin lines in the draw colour.
    const Program* WideLine;      ///< Triangles of `WideLineLayout` in the draw colour and the line width.
    const Program* Pick;          ///< Writes the id of `CommandRecorder::SetObjectId`.
    const Program* RectanglePick; ///< Marks the texel of `CommandRecorder::SetObjectIdTexel`.
};

/// Sets the fragment constants to a colour, decoded from sRGB.
void SetDrawColor(CommandRecorder& recorder, Color color, std::uint8_t alpha = 255);

/// Sets the vertex constants to a line width in pixels.
void SetLineWidth(CommandRecorder& recorder, float width);

} // namespace UI::Gx
