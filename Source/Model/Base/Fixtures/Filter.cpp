/*
 * Compares, copies and stores a filter, whose colour exists in two forms: a measured one with a
 * reference temperature, and an older sRGB one. In streams the file version picks the form, and in
 * trees the scheme revision does. The readers turn the older form into a measured colour, so the
 * rest of the class deals with one kind. Texts and identifier go through the catalogue part, which
 * comes first in both layouts.
 */
#include "Model/Base/Fixtures/Filter.h"

namespace Model::Base {

namespace {

constexpr const char* FilterElementName = "Filter";
constexpr FileVersion FirstWithMeasuredFilterColor = 230000006;

/// The newest layout, and the first whose elements hold a measured colour.
constexpr std::uint32_t MeasuredFilterScheme = 2;

} // namespace

// The references are typed as the base colour on purpose: this selects the base comparison, which
// leaves the reference temperature out. With `FilterColor` on both sides, two filters that differ
// just in that temperature would no longer be equal.
bool Filter::Equals(const Filter& other) const {
    const Core::Types::XyyColor& color = GetColor();
    const Core::Types::XyyColor& otherColor = other.GetColor();
    return HasSameTexts(other) && color == otherColor && HorizontalFrost.Get() == other.HorizontalFrost.Get() &&
           VerticalFrost.Get() == other.VerticalFrost.Get();
}

std::unique_ptr<Filter> Filter::Clone(Project* project) const {
    auto clone = std::make_unique<Filter>(project);
    clone->CopyCatalogPart(*this);
    clone->m_color.Store(GetColor());
    clone->HorizontalFrost.Store(HorizontalFrost.Get());
    clone->VerticalFrost.Store(VerticalFrost.Get());
    return clone;
}

std::unique_ptr<Filter> Filter::ReadStream(StreamingContext& context, StreamReader& reader, Project* project) {
    auto filter = std::make_unique<Filter>(project);
    filter->ReadCatalogPart(reader);

    FilterColor color;
    // The two forms differ in layout, so this test must match the one in `WriteStream`. A wrong
    // branch would also misalign the frosts that follow.
    if (context.Version() >= FirstWithMeasuredFilterColor)
        color.ReadStream(reader);
    else
        color = FilterColor::FromSrgb(reader.ReadColor());
    filter->m_color.Store(color);

    LoadAll(reader, filter->HorizontalFrost, filter->VerticalFrost);
    return UnlessFailed(std::move(filter), context, reader);
}

void Filter::WriteStream(StreamingContext& context, StreamWriter& writer) const {
    WriteCatalogPart(writer, MeasuredFilterScheme);
    if (context.Version() >= FirstWithMeasuredFilterColor)
        GetColor().WriteStream(writer);
    else
        writer.WriteColor(GetColor().ToSrgb());
    SaveAll(writer, HorizontalFrost, VerticalFrost);
}

std::unique_ptr<Filter> Filter::ReadBlockTree(StreamingContext& context, const BlockTree& element, Project* project) {
    if (element.Name() != FilterElementName)
        return nullptr;
    auto filter = std::make_unique<Filter>(project);
    filter->ReadCatalogPart(context, element);

    FilterColor color;
    // The catalogue part has to be read before the revision is consulted here. Revision 2 takes
    // the measured values and revision 1 falls back to "Color"; if that is missing too, the colour
    // stays clear.
    if (filter->LibrarySchemeRevision >= MeasuredFilterScheme) {
        element.GetXyyColor(context, "XyyColor", color);
        element.Get(context, "XyyColorRefTemp", color.ReferenceTemperature);
    } else if (const auto srgb = element.Find<Color>(context, "Color")) {
        color = FilterColor::FromSrgb(*srgb);
    }
    filter->m_color.Store(color);

    filter->HorizontalFrost.Load(context, element, "HorizontalFrost");
    filter->VerticalFrost.Load(context, element, "VerticalFrost");
    return UnlessFailed(std::move(filter), context);
}

BlockTree* Filter::WriteBlockTree(StreamingContext& context, BlockTree& parent) const {
    BlockTree& element = parent.AddChild(FilterElementName);
    WriteCatalogPart(context, element, MeasuredFilterScheme);
    // Written at every revision, as it is the one colour that an element below revision 2 carries.
    // It is adapted to the display white, unlike the sRGB form in streams.
    element.Put(context, "Color", GetDisplayColor());
    if (LibrarySchemeRevision >= MeasuredFilterScheme) {
        const FilterColor& color = GetColor();
        element.PutVector3f(context, "XyyColor", {color.x, color.y, color.Y});
        element.Put(context, "XyyColorRefTemp", color.ReferenceTemperature);
    }
    HorizontalFrost.Save(context, element, "HorizontalFrost");
    VerticalFrost.Save(context, element, "VerticalFrost");
    return UnlessFailed(element, context);
}

} // namespace Model::Base
