/*
 * Converts a filter's colour between its stored xyY form, sRGB and ACEScg. The colour is measured
 * under a white of its reference temperature, so the display and transmission paths first adapt it
 * to the white they need, and then convert. The plain sRGB conversions skip that adaptation.
 */
#include "Model/Base/Fixtures/FilterColor.h"

#include "Core/IO/StreamReader.h"
#include "Core/IO/StreamWriter.h"
#include "Core/Types/ColorSpaces.h"

#include <array>

namespace Model::Base {

namespace {

using StoredFilterColor = std::array<float, 4>;

Vector3f WhiteOfTemperature(float kelvin) {
    return Core::Types::XyyColor::FromColorTemperature(kelvin).ToXyz();
}

/// The filtered light as XYZ, had the source been `white`.
Vector3f AdaptedTo(const FilterColor& color, const Vector3f& white) {
    // The vector stands on the left, and the matrix leads from the reference white to the
    // requested one. When both whites are the same, the colour passes through practically
    // unchanged.
    return color.ToXyz() * Core::Types::BradfordAdaptationMatrix(WhiteOfTemperature(color.ReferenceTemperature), white);
}

Color ScreenColorOf(const Vector3f& xyz) {
    const Vector3f rgb = Core::Types::XyzToSrgb(xyz);
    return Color::FromUnit(rgb.x, rgb.y, rgb.z);
}

} // namespace

FilterColor FilterColor::FromSrgb(Color color) {
    return FilterColor(FromXyz(Core::Types::SrgbToXyz(Core::Types::ToUnitRgb(color))));
}

Color FilterColor::ToSrgb() const {
    return ScreenColorOf(ToXyz());
}

Color FilterColor::GetDisplayColor() const {
    return ScreenColorOf(AdaptedTo(*this, Core::Types::D65White));
}

Vector3f FilterColor::GetTransmittedColor(float sourceTemperature) const {
    const Vector3f rgb = Core::Types::XyzToAcesCg(AdaptedTo(*this, WhiteOfTemperature(sourceTemperature)));
    // Saturated colours can fall outside ACEScg and give negative components. They are raised to
    // zero first, so (-0.1, 0.5, 0.2) enters the saturation step as (0, 0.5, 0.2).
    return Core::Types::AcesRrtSaturation(Max(rgb, Vector3f()));
}

bool FilterColor::Save(StreamingContext&, BlockTree& node) const {
    const StoredFilterColor stored = {x, y, Y, ReferenceTemperature};
    node.SetData(Core::IO::BytesOf(stored));
    return true;
}

bool FilterColor::Load(StreamingContext&, const BlockTree& node) {
    // Four floats make 16 bytes. Data of another size is refused before `front` reads it, and the
    // present colour stays as it was.
    if (node.Data().size() != sizeof(StoredFilterColor))
        return false;
    const StoredFilterColor stored = node.DataAs<StoredFilterColor>().front();
    *this = FilterColor({stored[0], stored[1], stored[2]}, stored[3]);
    return true;
}

void FilterColor::ReadStream(StreamReader& reader) {
    reader.ReadFields(x, y, Y, ReferenceTemperature);
}

void FilterColor::WriteStream(StreamWriter& writer) const {
    writer.WriteFields(x, y, Y, ReferenceTemperature);
}

} // namespace Model::Base
