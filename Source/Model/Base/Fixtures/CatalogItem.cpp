/*
 * Handles the five descriptive texts of a catalogue entry through one table of member pointers,
 * which comparing, copying, reading and writing walk in the same order. The stream form has no
 * keys and depends on that order, while the tree form looks the texts up by key. In both, the
 * identifier and the library part come before the texts.
 */
#include "Model/Base/Fixtures/CatalogItem.h"

#include <algorithm>

namespace Model::Base {

namespace {

// A row ties a member to its key in the tree form. Reordering or inserting rows shifts the stream
// layout, and changing a key loses the text in trees already stored.
struct CatalogText {
    DocumentProperty<String> CatalogItem::*Property;
    const char* Key;
};

/// In their stored order.
constexpr CatalogText CatalogTexts[] = {{&CatalogItem::Make, "Make"},
                                        {&CatalogItem::Code, "Code"},
                                        {&CatalogItem::Name, "Name"},
                                        {&CatalogItem::PartNo, "PartNo"},
                                        {&CatalogItem::Origin, "Origin"}};

// Gives the texts in order of preference without the empty ones. A code "A1", an empty name and an
// origin "B" leave {"A1", "B"}, hence the short name "A1" and the full name "A1 B".
std::vector<String> NamingTextsOf(const CatalogItem& item) {
    std::vector<String> texts = {item.Code.Get(), item.Name.Get(), item.Origin.Get()};
    std::erase_if(texts, [](const String& text) { return text.IsEmpty(); });
    return texts;
}

} // namespace

CatalogItem::CatalogItem(Project* project, NodeKind kind, const TextIds& ids)
    : ProjectItem(project, kind),
      Make(*this, ids.Make),
      Code(*this, ids.Code),
      Name(*this, ids.Name),
      PartNo(*this, ids.PartNo),
      Origin(*this, ids.Origin) {}

String CatalogItem::GetShortName() const {
    const auto texts = NamingTextsOf(*this);
    return texts.empty() ? PartNo.Get() : texts.front();
}

String CatalogItem::GetFullName() const {
    const auto texts = NamingTextsOf(*this);
    return texts.empty() ? PartNo.Get() : String::Join(" ", texts);
}

bool CatalogItem::HasSameTexts(const CatalogItem& other) const {
    return std::ranges::all_of(CatalogTexts, [&](const CatalogText& text) {
        return (this->*text.Property).Get().View() == (other.*text.Property).Get().View();
    });
}

void CatalogItem::CopyCatalogPart(const CatalogItem& source) {
    CopyLibraryPart(source);
    for (const CatalogText& text : CatalogTexts)
        (this->*text.Property).Store((source.*text.Property).Get());
}

// Has to consume exactly what the stream writer below puts out, in the same order, since a field
// read out of turn would misplace everything after it.
void CatalogItem::ReadCatalogPart(StreamReader& reader) {
    SetIdentifier(reader.ReadUuid());
    ReadLibraryPart(reader);
    for (const CatalogText& text : CatalogTexts)
        (this->*text.Property).Load(reader);
}

void CatalogItem::WriteCatalogPart(StreamWriter& writer, std::uint32_t recognizedScheme) const {
    writer.Write(GetIdentifier());
    WriteLibraryPart(writer, recognizedScheme);
    for (const CatalogText& text : CatalogTexts)
        (this->*text.Property).Save(writer);
}

void CatalogItem::ReadCatalogPart(StreamingContext& context, const BlockTree& element) {
    // An element without an identifier leaves the item with the one it already has.
    if (const auto identifier = element.Find<Uuid>(context, "Identifier"))
        SetIdentifier(*identifier);
    ReadLibraryPart(context, element);
    for (const CatalogText& text : CatalogTexts)
        (this->*text.Property).Load(context, element, text.Key);
}

void CatalogItem::WriteCatalogPart(StreamingContext& context, BlockTree& element,
                                   std::uint32_t recognizedScheme) const {
    element.Put(context, "Identifier", GetIdentifier());
    WriteLibraryPart(context, element, recognizedScheme);
    for (const CatalogText& text : CatalogTexts)
        (this->*text.Property).Save(context, element, text.Key);
}

} // namespace Model::Base
