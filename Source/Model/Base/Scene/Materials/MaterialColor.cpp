/*
 * Turns a material's stored colour into a render colour or a display colour, and reads and writes
 * it in streams of several versions. Both conversions undo the integer scale first and then branch
 * on the mode: sRGB goes through an encoded triple from 0 to 1, Lab through XYZ. A stream from
 * before the colour mode holds a plain colour, so writing one clips to sRGB and drops the mode and
 * the name.
 */
#include "Model/Base/Scene/Materials/MaterialColor.h"

#include "Core/IO/StreamReader.h"
#include "Core/IO/StreamWriter.h"
#include "Core/IO/StreamingContext.h"
#include "Core/Types/ColorSpaces.h"

namespace Model::Base {

namespace {

constexpr FileVersion FirstWithColorMode = 2019000004;
constexpr FileVersion FirstWithColorName = 2019000011;

Vector3f GetComponents(const MaterialColor& color) {
    const auto [first, second, third] = color.Components;
    return {static_cast<float>(first), static_cast<float>(second), static_cast<float>(third)};
}

/// From 0 to 1.
Vector3f GetEncodedSrgb(const MaterialColor& color) {
    // One division undoes both the scale and the 0 to 255 range: a stored 127500 gives 127500 /
    // 255000 = 0.5.
    const Vector3f encoded = GetComponents(color) / (255 * MaterialColor::ComponentScale);
    return Min(Max(encoded, {0, 0, 0}), {1, 1, 1});
}

Vector3f GetXyzOfLab(const MaterialColor& color) {
    const Vector3f lab = GetComponents(color) / MaterialColor::ComponentScale;
    return Core::Types::LabToXyz(lab.x, lab.y, lab.z);
}

} // namespace

MaterialColor MaterialColor::FromColor(const Color& color) {
    return {.Components = {color.Red * ComponentScale, color.Green * ComponentScale, color.Blue * ComponentScale}};
}

Vector3f MaterialColor::ToACEScg() const {
    switch (Mode) {
    case Modes::Srgb: return Core::Types::XyzToAcesCg(Core::Types::SrgbToXyz(GetEncodedSrgb(*this)));
    case Modes::Lab:
    case Modes::CatalogueLab: return Core::Types::XyzToAcesCg(GetXyzOfLab(*this));
    }
    // Reached by a mode outside the enum, which `ReadStream` can deliver because it does not check
    // the number it reads.
    return {};
}

Color MaterialColor::ToColor() const {
    Vector3f encoded;
    switch (Mode) {
    case Modes::Srgb: encoded = GetEncodedSrgb(*this); break;
    case Modes::Lab:
    case Modes::CatalogueLab: encoded = Core::Types::XyzToSrgb(GetXyzOfLab(*this)); break;
    }
    return Color::FromUnit(encoded.x, encoded.y, encoded.z);
}

MaterialColor MaterialColor::ReadStream(const StreamingContext& context, StreamReader& reader) {
    if (context.Version() < FirstWithColorMode)
        return FromColor(reader.ReadColor());

    MaterialColor color;
    reader.Read(color.Mode);
    if (context.Version() >= FirstWithColorName)
        reader.Read(color.Name);
    // The layout is positional: mode, then the name where the version has it, then the components.
    // `WriteStream` must keep the same order and the same version tests.
    reader.Read(color.Components);
    return color;
}

void MaterialColor::WriteStream(const StreamingContext& context, StreamWriter& writer) const {
    if (context.Version() < FirstWithColorMode)
        return writer.WriteColor(ToColor());

    writer.Write(Mode);
    if (context.Version() >= FirstWithColorName)
        writer.Write(Name);
    writer.Write(Components);
}

} // namespace Model::Base
