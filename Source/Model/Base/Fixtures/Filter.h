#pragma once

#include "Model/Base/Fixtures/CatalogItem.h"
#include "Model/Base/Fixtures/FilterColor.h"

namespace Model::Base {

/// A gel or a glass: a measured colour, and perhaps a frost.
class Filter final : public CatalogItem {
public:
    static constexpr NodeKind Kind = 0x100000;
    static constexpr PropertyId MakeId = 0x100001;
    static constexpr PropertyId CodeId = 0x100002;
    static constexpr PropertyId NameId = 0x100003;
    static constexpr PropertyId PartNoId = 0x100004;
    static constexpr PropertyId OriginId = 0x100006;
    static constexpr PropertyId ColorId = 0x100007;
    static constexpr PropertyId HorizontalFrostId = 0x100008;
    static constexpr PropertyId VerticalFrostId = 0x100009;

    explicit Filter(Project* project) : CatalogItem(project, Kind, {MakeId, CodeId, NameId, PartNoId, OriginId}) {}

    DocumentProperty<float> HorizontalFrost{*this, HorizontalFrostId};
    DocumentProperty<float> VerticalFrost{*this, VerticalFrostId};

    const FilterColor& GetColor() const { return m_color.Get(); }

    /// Cannot be undone.
    void SetColor(const FilterColor& color) { m_color.Set(color, WithoutUndo); }

    Color GetDisplayColor() const { return GetColor().GetDisplayColor(); }

    /// What comes through from a source of that many kelvin, in ACEScg.
    Vector3f GetTransmittedColor(float sourceTemperature) const {
        return GetColor().GetTransmittedColor(sourceTemperature);
    }

    /// Compares the texts, the frosts and the colour, but not its reference temperature.
    bool Equals(const Filter& other) const;

    /// The copy has an identifier of its own.
    std::unique_ptr<Filter> Clone(Project* project) const;

    static std::unique_ptr<Filter> ReadStream(StreamingContext& context, StreamReader& reader, Project* project);
    void WriteStream(StreamingContext& context, StreamWriter& writer) const;

    /// Null without an error for an element of another class.
    static std::unique_ptr<Filter> ReadBlockTree(StreamingContext& context, const BlockTree& element, Project* project);
    BlockTree* WriteBlockTree(StreamingContext& context, BlockTree& parent) const;

private:
    DocumentProperty<FilterColor> m_color{*this, ColorId};
};

} // namespace Model::Base
