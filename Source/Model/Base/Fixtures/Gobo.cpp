/*
 * Holds the image layouts of prisms, and copies, synchronizes, saves and loads gobos. The layouts
 * are constant tables that GetFacetTable picks by type alone. A change of a shared property runs
 * from NotifyChanged through SynchronizeCopies to CopyProperty, while m_isSynchronizing stops the
 * copies from passing it on. Images are tied to the ImageStore of a project, so cloning and
 * loading have to name that store.
 */
#include "Model/Base/Fixtures/Gobo.h"

#include "Core/Types/Angles.h"
#include "Model/Base/Bodies/ImageStore.h"
#include "Model/Base/Bodies/ImageStoredImage.h"
#include "Model/Base/Fixtures/CopySynchronization.h"
#include "Model/Base/Project/ProjectSerializationContext.h"

#include <array>
#include <numbers>

namespace Model::Base {

namespace {

constexpr const char* GoboElementName = "Gobo";
constexpr std::uint32_t RecognizedGoboScheme = 1;

// FacetRing calculates with these values: they add one element to the array and shift the ring by
// one.
enum CenterImage : std::size_t { WithoutCenter = 0, WithCenter = 1 };

/// `Count` images at equal angles, after the one in the middle if there is one.
template <std::size_t Count, CenterImage Center>
constexpr auto FacetRing(float radius) {
    // The facets start at zero, so with a center image the first one stays on the axis. A ring of
    // four gets 0, 90, 180 and 270 degrees, in radians.
    std::array<Gobo::Facet, Center + Count> facets{};
    for (std::size_t index = 0; index < Count; ++index)
        facets[Center + index] = {radius, static_cast<float>(2 * std::numbers::pi * double(index) / Count)};
    return facets;
}

namespace Prisms {

using Core::Types::Pi;

constexpr auto Two = FacetRing<2, WithoutCenter>(0.35f);
constexpr auto Three = FacetRing<3, WithoutCenter>(0.25f);
constexpr auto Four = FacetRing<4, WithoutCenter>(0.32f);
constexpr auto Six = FacetRing<6, WithoutCenter>(0.45f);
constexpr auto Eight = FacetRing<8, WithoutCenter>(0.55f);
constexpr auto CenterAndFour = FacetRing<4, WithCenter>(0.33f);
constexpr auto CenterAndFive = FacetRing<5, WithCenter>(0.3f);
constexpr auto CenterAndSix = FacetRing<6, WithCenter>(0.3f);
constexpr auto CenterAndEight = FacetRing<8, WithCenter>(0.3f);
// The images all lie at the same angle, so the row runs from the axis to one side only.
constexpr Gobo::Facet OneSidedRow[] = {{0, Pi}, {0.5f, Pi}, {1, Pi}, {1.5f, Pi}, {2, Pi}};
constexpr Gobo::Facet RowOfFive[] = {{1.4f, 0}, {0.7f, 0}, {0, 0}, {0.7f, Pi}, {1.4f, Pi}};
// The spacing is 0.7 as in the row of five, but an even number leaves no image on the axis: the
// nearest lie 0.35 to either side.
constexpr Gobo::Facet RowOfSix[] = {{1.75f, 0}, {1.05f, 0}, {0.35f, 0}, {0.35f, Pi}, {1.05f, Pi}, {1.75f, Pi}};

} // namespace Prisms

} // namespace

Gobo::FacetTable Gobo::GetFacetTable(Types type) {
    constexpr float FiveThirds = 1.6666666f;
    // The number in a type's name includes the center image, so Prism5WithCenter takes a ring of
    // four. With offsets in widths of one image, the scale is 1 plus twice the largest offset, as
    // in 1 + 2 * 0.35 = 1.7 for Prism2; the entries with FiveThirds lie slightly above their 1.6.
    // The spans view constants, so they stay valid after the return.
    switch (type) {
    case Types::Prism2: return {1.7f, Prisms::Two};
    case Types::Prism3: return {1.5f, Prisms::Three};
    case Types::Prism4: return {1.64f, Prisms::Four};
    case Types::Prism5WithCenter: return {1.66f, Prisms::CenterAndFour};
    case Types::Prism6WithCenter: return {FiveThirds, Prisms::CenterAndFive};
    case Types::Prism7WithCenter: return {FiveThirds, Prisms::CenterAndSix};
    case Types::Prism8: return {2.1f, Prisms::Eight};
    case Types::Prism9WithCenter: return {FiveThirds, Prisms::CenterAndEight};
    case Types::LinearPrism5OneSided: return {5.0f, Prisms::OneSidedRow};
    case Types::Prism6: return {1.9f, Prisms::Six};
    case Types::LinearPrism5: return {3.8f, Prisms::RowOfFive};
    case Types::LinearPrism6: return {4.5f, Prisms::RowOfSix};
    default: return {};
    }
}

std::unique_ptr<Gobo> Gobo::Clone(Project* project) const {
    auto clone = std::make_unique<Gobo>(project);
    clone->SetIdentifier(GetIdentifier());
    clone->CopyCatalogPart(*this);
    clone->Type.Store(Type.Get());
    clone->Image.Store(ImageStoredImage::Rebind(Image.Get(), ImageStore::Of(project)));
    clone->Tags.Store(Tags.Get());
    return clone;
}

void Gobo::NotifyChanged(PropertyId id, ChangeFlags flags) {
    // Code, PartNo, Origin and Tags are not shared, so they may differ between copies.
    const bool isShared = id == MakeId || id == NameId || id == TypeId || id == ImageId;
    if (isShared && IsAttached() && GetProject() && !m_isSynchronizing && !flags.FromUndo)
        SynchronizeCopies(*this, &Gobo::m_isSynchronizing, [&](Gobo& copy) { copy.CopyProperty(*this, id); });
    CatalogItem::NotifyChanged(id, flags);
}

void Gobo::CopyProperty(const Gobo& source, PropertyId id) {
    switch (id) {
    case MakeId: Make.Set(source.Make.Get(), WithUndo); break;
    case NameId: Name.Set(source.Name.Get(), WithUndo); break;
    case TypeId: Type.Set(source.Type.Get(), WithUndo); break;
    // The copies are in the same project and so use the same store, which is why the reference
    // needs no Rebind as in Clone.
    case ImageId: Image.Set(source.Image.Get(), WithUndo); break;
    }
}

std::unique_ptr<Gobo> Gobo::ReadStream(StreamingContext& context, StreamReader& reader, Project* project) {
    auto gobo = std::make_unique<Gobo>(project);
    gobo->ReadCatalogPart(reader);
    gobo->Type.Load(reader);
    // A flag tells whether an image follows, since the tags come next in either case.
    if (reader.Read<bool>())
        gobo->Image.Store(ImageStoredImage::ReadStream(ImageStore::Of(project), context, reader));
    gobo->Tags.Load(reader);
    return UnlessFailed(std::move(gobo), context, reader);
}

void Gobo::WriteStream(ProjectSerializationContext& context, StreamWriter& writer) const {
    WriteCatalogPart(writer, RecognizedGoboScheme);
    Type.Save(writer);
    writer.Write(static_cast<bool>(Image.Get()));
    if (Image.Get())
        ImageStoredImage::WriteStream(*Image.Get(), context, writer);
    Tags.Save(writer);
}

std::unique_ptr<Gobo> Gobo::ReadBlockTree(StreamingContext& context, const BlockTree& element, Project* project) {
    if (element.Name() != GoboElementName)
        return nullptr;
    auto gobo = std::make_unique<Gobo>(project);
    gobo->ReadCatalogPart(context, element);
    gobo->Type.Load(context, element, "Type");
    if (const BlockTree* image = element.FindChild("Image"))
        gobo->Image.Store(ImageStoredImage::ReadBlockTree(ImageStore::Of(project), context, *image));
    gobo->Tags.Load(context, element, "Tags");
    return UnlessFailed(std::move(gobo), context);
}

BlockTree* Gobo::WriteBlockTree(ProjectSerializationContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild(GoboElementName);
    WriteCatalogPart(context, element, RecognizedGoboScheme);
    Type.Save(context, element, "Type");
    // The failure of an image has to be in the context before UnlessFailed looks at it.
    if (Image.Get() && !ImageStoredImage::WriteBlockTree(*Image.Get(), context, element, "Image"))
        context.SetError();
    Tags.Save(context, element, "Tags");
    return UnlessFailed(element, context);
}

} // namespace Model::Base
