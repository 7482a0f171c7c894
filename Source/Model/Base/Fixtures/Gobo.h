#pragma once

#include "Model/Base/Fixtures/CatalogItem.h"

#include <span>

namespace Model::Base {

class ImageStoredImage;

/// A pattern that a fixture projects, or a prism. The copies of a gobo share its identifier, and a change of the make,
/// name, type or image of one reaches all in the project and gives them a new identifier.
class Gobo final : public CatalogItem {
public:
    /// The numbers are stored; those without a name draw nothing.
    enum class Types : std::int32_t {
        Pattern = 0,
        AnimationDisc = 1,
        Prism2 = 12,
        Prism3 = 13,
        Prism4 = 14,
        Prism5WithCenter = 15,
        Prism6WithCenter = 16,
        Prism7WithCenter = 17,
        Prism8 = 18,
        Prism9WithCenter = 19,
        LinearPrism5OneSided = 20,
        Prism6 = 21,
        LinearPrism5 = 22,
        LinearPrism6 = 23,
    };

    /// Where a prism puts one of its images.
    struct Facet {
        float Offset = 0; ///< From the axis of the beam.
        float Angle = 0;  ///< Radians.
    };

    struct FacetTable {
        float Scale = 1; ///< How many times wider the whole projection is than one image.
        std::span<const Facet> Facets;
    };

    static constexpr NodeKind Kind = 0x110000;
    static constexpr PropertyId MakeId = 0x110001;
    static constexpr PropertyId CodeId = 0x110002;
    static constexpr PropertyId NameId = 0x110003;
    static constexpr PropertyId PartNoId = 0x110004;
    static constexpr PropertyId OriginId = 0x110005;
    static constexpr PropertyId TypeId = 0x110006;
    static constexpr PropertyId ImageId = 0x110007;
    static constexpr PropertyId TagsId = 0x110008;

    explicit Gobo(Project* project) : CatalogItem(project, Kind, {MakeId, CodeId, NameId, PartNoId, OriginId}) {}

    DocumentProperty<Types> Type{*this, TypeId};
    DocumentProperty<Ref<ImageStoredImage>> Image{*this, ImageId}; ///< May be null.
    DocumentProperty<String> Tags{*this, TagsId};

    static constexpr bool IsPrism(Types type) { return type >= Types::Prism2 && type <= Types::LinearPrism6; }

    /// No facets and a scale of 1 for what is no prism. Any thread may ask.
    static FacetTable GetFacetTable(Types type);

    /// The copy keeps the identifier, and has its image in the store of `project`.
    std::unique_ptr<Gobo> Clone(Project* project) const;

    void NotifyChanged(PropertyId id, ChangeFlags flags) override;

    static std::unique_ptr<Gobo> ReadStream(StreamingContext& context, StreamReader& reader, Project* project);
    void WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const;

    /// Null without an error for an element of another class.
    static std::unique_ptr<Gobo> ReadBlockTree(StreamingContext& context, const BlockTree& element, Project* project);
    BlockTree* WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const;

private:
    void CopyProperty(const Gobo& source, PropertyId id);

    bool m_isSynchronizing = false; ///< Set while the gobo takes over the change of another copy.
};

} // namespace Model::Base
