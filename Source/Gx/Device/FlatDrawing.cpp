/*
 * Pairs a few vertex and fragment shaders for drawing flat meshes, and records the constants that
 * go with them: a linear colour in the fragment slot and a width in the vertex slot. As the slots
 * are separate, setting one leaves the other as it was.
 */
#include "Gx/Device/FlatDrawing.h"

#include "Core/Types/ColorSpaces.h"
#include "Gx/Device/CommandRecorder.h"
#include "Gx/Device/RenderResources.h"

namespace UI::Gx {

FlatPrograms::FlatPrograms(RenderResources& resources)
    : Plain(resources.Shaders().Get("ViewportCADVS", "ViewportCADFS")),
      WideLine(resources.Shaders().Get("ViewportColorLineVS", "ViewportCADFS")),
      Pick(resources.Shaders().Get("ViewportCADVS", "ViewportSelectionFS")),
      RectanglePick(resources.Shaders().Get("ViewportCADVS", "ViewportMultiSelectionFS")) {}

void SetDrawColor(CommandRecorder& recorder, Color color, std::uint8_t alpha) {
    // A wireframe frame sets a colour for every body.
    static const auto Decoded = [] {
        std::array<float, 256> table;
        // Runs once, on the first call. Alpha is no sRGB code and is only divided below, so 51
        // becomes 0.2.
        for (std::size_t code = 0; code < table.size(); ++code)
            table[code] = Core::Types::SrgbToLinear(code / 255.0f);
        return table;
    }();
    recorder.SetConstants(ConstantSlots::Fragment,
                          Vector4f{Decoded[color.Red], Decoded[color.Green], Decoded[color.Blue], alpha / 255.0f});
}

void SetLineWidth(CommandRecorder& recorder, float width) {
    recorder.SetConstants(ConstantSlots::Vertex, width);
}

} // namespace UI::Gx
