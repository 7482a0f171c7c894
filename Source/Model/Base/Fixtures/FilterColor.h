#pragma once

#include "Core/IO/BlockTree.h"
#include "Core/Types/Color.h"
#include "Core/Types/XyyColor.h"

namespace Model::Base {

/// The light that comes through a filter from a white source. A `Y` of 1 is all of the light. It starts clear.
struct FilterColor final : Core::Types::XyyColor, BlockTree::Streamable {
    static constexpr float DaylightTemperature = 6504;
    static constexpr XyyColor Clear{0.95047f / 3.0393f, 1.0f / 3.0393f, 1};

    /// Of that source, in kelvin.
    float ReferenceTemperature = DaylightTemperature;

    FilterColor() : XyyColor(Clear) {}
    explicit FilterColor(const XyyColor& color, float referenceTemperature = DaylightTemperature)
        : XyyColor(color), ReferenceTemperature(referenceTemperature) {}

    /// The form of old files, which holds in daylight. `ToSrgb` ignores the reference temperature.
    static FilterColor FromSrgb(Color color);
    Color ToSrgb() const;

    /// How the filter looks on a screen.
    Color GetDisplayColor() const;

    /// What comes through from a source of that many kelvin, in ACEScg.
    Vector3f GetTransmittedColor(float sourceTemperature) const;

    // Every stored form is the four floats.
    bool Save(StreamingContext& context, BlockTree& node) const override;
    bool Load(StreamingContext& context, const BlockTree& node) override;
    void ReadStream(StreamReader& reader);
    void WriteStream(StreamWriter& writer) const;

    bool operator==(const FilterColor& other) const {
        return XyyColor::operator==(other) && ReferenceTemperature == other.ReferenceTemperature;
    }
};

} // namespace Model::Base
