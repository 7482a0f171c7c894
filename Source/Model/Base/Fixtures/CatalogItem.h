#pragma once

#include "Model/Base/Fixtures/LibraryItem.h"
#include "Model/Base/Project/ProjectItem.h"

namespace Model::Base {

/// What a filter and a gobo share: the texts under which a maker lists it.
class CatalogItem : public ProjectItem, public LibraryItem {
public:
    DocumentProperty<String> Make;
    DocumentProperty<String> Code;
    DocumentProperty<String> Name;
    DocumentProperty<String> PartNo;
    DocumentProperty<String> Origin;

    /// The first of `Code`, `Name` and `Origin` that has text, or else `PartNo`.
    String GetShortName() const;

    /// Those of `Code`, `Name` and `Origin` that have text, or else `PartNo`.
    String GetFullName() const;

protected:
    struct TextIds {
        PropertyId Make, Code, Name, PartNo, Origin;
    };

    CatalogItem(Project* project, NodeKind kind, const TextIds& ids);

    /// A null text counts as empty.
    bool HasSameTexts(const CatalogItem& other) const;

    /// All but the identifier, into an item that is still being built.
    void CopyCatalogPart(const CatalogItem& source);

    // The identifier, the library part and the texts, with which the stored forms begin.
    void ReadCatalogPart(StreamReader& reader);
    void ReadCatalogPart(StreamingContext& context, const BlockTree& element);
    void WriteCatalogPart(StreamWriter& writer, std::uint32_t recognizedScheme) const;
    void WriteCatalogPart(StreamingContext& context, BlockTree& element, std::uint32_t recognizedScheme) const;
};

} // namespace Model::Base
