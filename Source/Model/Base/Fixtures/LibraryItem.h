#pragma once

#include "Core/Vocabulary.h"

namespace Model::Base {

/// Where in the library an item came from. None of it is announced or undone.
struct LibraryItem {
    Uuid LibraryIdentifier;
    std::uint32_t LibraryRevision = 0;
    /// Of the item's own layout, and the newest such layout that the program which saved it knew.
    std::uint32_t LibrarySchemeRevision = 0;
    std::uint32_t LibrarySchemeRevisionRecognizedAtSave = 0;

protected:
    void CopyLibraryPart(const LibraryItem& source) { *this = source; }

    // The writers store `recognizedScheme`, whatever has been read.
    void ReadLibraryPart(StreamReader& reader);
    void ReadLibraryPart(StreamingContext& context, const BlockTree& element);
    void WriteLibraryPart(StreamWriter& writer, std::uint32_t recognizedScheme) const;
    void WriteLibraryPart(StreamingContext& context, BlockTree& element, std::uint32_t recognizedScheme) const;
};

} // namespace Model::Base
